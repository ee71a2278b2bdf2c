#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempDir.h"
#include "game/app/AbHotFix.h"
#include "game/app/frame/AbUtils.h"
#include "game/app/frame/EventManager.h"
#include "game/app/frame/ResourceHelper.h"

namespace tw::testing {

// A world for the level-file update: the bus, a store in memory, and a temporary folder with
// "app" as the read-only data and "user" as the writable data. Level files are enabled.
class HotFixWorld {
  public:
    engine::testing::TempDir dir;
    engine::Runtime rt;
    engine::MemoryKeyValueStore* store = nullptr;

    HotFixWorld() {
        engine::Platform::ResetToDefaults();
        auto folders = std::make_unique<engine::DataFolders>();
        folders->SetUserDataDir(dir.File("user"));
        folders->SetAppDataDir(dir.File("app"));
        engine::Platform::SetFolders(std::move(folders));
        auto kv = std::make_unique<engine::MemoryKeyValueStore>();
        store = kv.get();
        engine::Platform::SetStore(std::move(kv));
        EventManager::ResetInstance();
        engine::GameObject::Create("bus").AddComponent<EventManager>();
        ResourceHelper::levelFilesEnabled = true;
    }
    ~HotFixWorld() {
        rt.Quit();
        EventManager::ResetInstance();
        AbHotFix::versionFileServerUrl.clear();
        AbUtils::requestTimeoutSeconds = 10;
        ResourceHelper::levelFilesEnabled = false;
        engine::Platform::ResetToDefaults();
    }
    HotFixWorld(const HotFixWorld&) = delete;
    HotFixWorld& operator=(const HotFixWorld&) = delete;

    std::string LevelPath(const std::string& file) const {
        return AbUtils::LocalLevelFolder() + file;
    }
    void WriteLevel(const std::string& file, const std::string& bytes) const {
        engine::Files::MakeDirs(AbUtils::LocalLevelFolder());
        engine::Files::WriteAtomic(LevelPath(file), bytes);
    }
    std::string ReadLevel(const std::string& file) const {
        return engine::Files::ReadBytes(LevelPath(file)).value_or("<missing>");
    }

    // The name of the first child of the piece the loader gives, or "<none>".
    static std::string PieceMarker(const std::string& piece) {
        engine::GameObject* go = ResourceHelper::LoadPiecePrefab(piece);
        if (!go) return "<none>";
        return go->ChildCount() ? go->GetChild(0)->name : "<no children>";
    }
    // A piece template whose first child's name tells where it came from.
    static std::string PieceJson(const std::string& name, const std::string& marker) {
        return R"({"name": ")" + name + R"(", "children": [{"name": ")" + marker + R"("}]})";
    }
};

}  // namespace tw::testing
