/*
 * Brings the local level files in line with a level server. A first run copies the shipped list
 * and its files to the local folder; then the local list's hash is compared with the server's, a
 * differing list is downloaded, and the entries of the local list are checked against the files on
 * disk. The steps run as routines chained through callbacks, sharing the count of running copies
 * and the abChecked flag that keeps a check from starting twice.
 */
#include "game/app/AbHotFix.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Platform.h"
#include "game/app/frame/AbUtils.h"
#include "game/app/frame/EventManager.h"

namespace tw {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    // For "  ab\n" first is 2 and the last kept index is 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<ABFileListJson> ReadFileList(const std::string& path) {
    const auto text = engine::Files::ReadText(path);
    return text ? ABFileListJson::Parse(*text) : std::nullopt;
}

bool IsFileList(const std::string& body) {
    return ABFileListJson::Parse(body).has_value();
}

}  // namespace

// Accepts a web address that paths can be appended to. A query or fragment is refused because an
// appended file name would land inside it, and a host must follow the scheme directly. The result
// ends in one added slash unless the text already had it.
std::optional<std::string> AbHotFix::NormaliseServerUrl(const std::string& url) {
    const bool web = StartsWith(url, "http://") || StartsWith(url, "https://");
    if (!web || url.find_first_of(" ?#\\") != std::string::npos) return std::nullopt;
    for (const char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    const std::string rest = url.substr(url.find("//") + 2);
    if (rest.empty() || rest[0] == '/') return std::nullopt;
    return url.back() == '/' ? url : url + "/";
}

void AbHotFix::Awake() {
    EventManager::StartListening(EVENT_TYPE::OnCheckAbHotfix, this, &AbHotFix::GetFileList);
}

void AbHotFix::Start() {
    if (checkOnStart) CheckHotFix();
}

void AbHotFix::OnDestroy() {
    EventManager::StopListening(EVENT_TYPE::OnCheckAbHotfix, this, &AbHotFix::GetFileList);
}

double AbHotFix::SecondsSinceStart() const {
    return engine::Runtime::Current().RealTime();
}

void AbHotFix::CheckHotFix() {
    if (versionFileServerUrl.empty()) {
        engine::Log::Write("AbHotFix: no level server set; level files are not updated");
        return;
    }
    CheckFirstRun();
}

void AbHotFix::CheckFirstRun() {
    // The stored mark tells a first run from later ones, which go straight to the server check.
    if (engine::Platform::Store().GetInt(kCopiedKey) == 1) {
        GetFileList();
        return;
    }
    engine::Log::Write("Start first copy! ", SecondsSinceStart());
    engine::Files::MakeDirs(AbUtils::LocalLevelFolder());
    StartRoutine(AbUtils::Copy(engine::HttpClient::FileUrl(AbUtils::ShippedFileList()),
                               AbUtils::LocalFileList(),
                               {std::nullopt, AbUtils::kMaxFileListBytes, IsFileList},
                               [this](bool) { CopyShippedFiles(); }));
}

void AbHotFix::CopyShippedFiles() {
    // The copy's success flag isn't consulted; whether a readable list is now in place decides
    // what gets copied.
    const auto list = ReadFileList(AbUtils::LocalFileList());
    std::vector<std::string> files;
    if (list)
        for (const auto& item : list->items)
            if (AbUtils::IsPlainFileName(item.file)) files.push_back(item.file);
    // A build without level files has nothing to wait for; waiting would stop the update for
    // good.
    if (files.empty()) {
        FinishFirstCopy();
        return;
    }
    // Set to the full number before the first copy starts, so a copy that ends early can't bring
    // the count to zero while others are still to be started. With 3 files, the third callback
    // finishes the first run.
    copiesRunning = static_cast<int>(files.size());
    for (const auto& file : files)
        StartRoutine(
            AbUtils::Copy(engine::HttpClient::FileUrl(AbUtils::ShippedLevelFolder() + file),
                          AbUtils::LocalLevelFolder() + file, {}, [this](bool) {
                              // Failed copies count too; otherwise a single failure would hold the
                              // count above zero and the server check would never follow.
                              if (--copiesRunning == 0) FinishFirstCopy();
                          }));
}

void AbHotFix::FinishFirstCopy() {
    engine::Log::Write(copiesRunning, " Files Copy finished! ", SecondsSinceStart());
    // Marked only after the last copy has reported, so a run cut short before this copies again
    // next time.
    engine::Platform::Store().SetInt(kCopiedKey, 1);
    GetFileList();
}

void AbHotFix::GetFileList() {
    if (abChecked || versionFileServerUrl.empty()) return;
    // Set before any request goes out, so a check event that arrives while one is under way
    // returns at once.
    abChecked = true;
    if (engine::Files::Exists(AbUtils::LocalFileList()))
        CheckFileListHash();
    else
        DownloadFileList(std::nullopt);
}

void AbHotFix::CheckFileListHash() {
    StartRoutine(AbUtils::FetchText(
        AbUtils::VersionFileHashServer(versionFileServerUrl), AbUtils::kMaxHashBytes,
        [this](std::optional<std::string> reply) {
            if (!reply) return;
            // The comparison below is exact, so a line break after the hash in the reply would
            // otherwise make equal hashes differ.
            const std::string server = Trimmed(*reply);
            const std::string local = AbUtils::GetFileHash(AbUtils::LocalFileList());
            engine::Log::Write("file hash:", local, " server hash:", server);
            if (server == local) {
                VerifyFileList();
            } else if (AbUtils::IsHashText(server)) {
                DownloadFileList(server);
            } else {
                engine::Log::Write("AbHotFix: the server's list hash is not a hash");
                // The reply can't serve as an expected hash, so the files are checked against the
                // list already on disk.
                VerifyFileList();
            }
        }));
}

void AbHotFix::DownloadFileList(std::optional<std::string> md5) {
    StartRoutine(AbUtils::Copy(AbUtils::VersionFileServer(versionFileServerUrl),
                               AbUtils::LocalFileList(),
                               {std::move(md5), AbUtils::kMaxFileListBytes, IsFileList},
                               [this](bool) { VerifyFileList(); }));
}

void AbHotFix::VerifyFileList() {
    const auto list = ReadFileList(AbUtils::LocalFileList());
    if (!list) return;
    engine::Files::MakeDirs(AbUtils::LocalLevelFolder());
    for (const auto& item : list->items) {
        // Checked before any path is built, since the name becomes part of both a local path and a
        // server address.
        if (!AbUtils::IsPlainFileName(item.file) || !AbUtils::IsHashText(item.md5)) {
            // Quoted as JSON: a hostile name must not forge log lines.
            engine::Log::Write("AbHotFix: refusing the list entry ",
                               nlohmann::json(item.file).dump(
                                   -1, ' ', true, nlohmann::json::error_handler_t::replace));
            continue;
        }
        const std::string path = AbUtils::LocalLevelFolder() + item.file;
        if (!engine::Files::Exists(path)) {
            engine::Log::Write("File not exsits! ", item.file);
        } else {
            const std::string hash = AbUtils::GetFileHash(path);
            // A matching file is left alone; a missing or differing one falls through to the
            // download. The loop doesn't wait for a download before going on to the next entry.
            if (hash == item.md5) continue;
            engine::Log::Write("File ", item.file, " md5 ", hash, " miss match server side ",
                               item.md5);
        }
        DownloadLevelFile(item);
    }
}

void AbHotFix::DownloadLevelFile(const ABItem& item) {
    // Path and hash are copied for the callback because item belongs to the list local to
    // VerifyFileList, which may be gone when the download ends.
    const std::string path = AbUtils::LocalLevelFolder() + item.file;
    const std::string md5 = item.md5;
    StartRoutine(AbUtils::Copy(AbUtils::BuildServerLevelFileFolder(versionFileServerUrl) +
                                   AbUtils::EscapeForUrl(item.file),
                               path, {md5, AbUtils::kMaxLevelFileBytes, {}}, [path, md5](bool) {
                                   engine::Log::Write("Verify again :", AbUtils::GetFileHash(path),
                                                      " server side ", md5);
                               }));
}

}  // namespace tw
