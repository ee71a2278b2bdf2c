#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/app/ABFileListJson.h"

namespace tw {

// Keeps the level files in the data folder up to date with the level server: the shipped
// files are copied once, then every file whose hash differs from the server's list is fetched
// and written once its hash matches.
class AbHotFix : public engine::Component {
  public:
    // The level server's base address ending with "/"; empty: no update at all.
    static inline std::string versionFileServerUrl;
    // Store key: 1 once the shipped level files were copied.
    static inline const std::string kCopiedKey = "abcopyed";

    bool checkOnStart = false;  // scene data: run CheckHotFix when the component starts
    bool abChecked = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CheckHotFix();
    void GetFileList();

    // "http://host/path" with a trailing "/" added; empty optional for any other address.
    static std::optional<std::string> NormaliseServerUrl(const std::string& url);

  private:
    void CheckFirstRun();
    void CopyShippedFiles();
    void FinishFirstCopy();
    void CheckFileListHash();
    void DownloadFileList(std::optional<std::string> md5);
    void VerifyFileList();
    void DownloadLevelFile(const ABItem& item);
    double SecondsSinceStart() const;

    int copiesRunning = 0;
};

}  // namespace tw
