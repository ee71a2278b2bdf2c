/*
 * Writes one JSON line per finished level to the open report file. Open hooks Record onto
 * EventTrace::onEvent, Record filters for the level-finished event, and Write counts the world's
 * objects and the pools' idle copies.
 */
#include "game/app/PoolReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/app/PrefabPool.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/EventTrace.h"

namespace tw {

std::FILE* PoolReport::file_ = nullptr;
long PoolReport::levels_ = 0;

namespace {

// Counts the object itself plus everything below it: a root with two childless children gives 3.
long CountTree(const engine::GameObject& go) {
    long n = 1;
    for (int i = 0; i < go.ChildCount(); ++i) n += CountTree(*go.GetChild(i));
    return n;
}

}  // namespace

bool PoolReport::Open(const std::string& path) {
    // Ends an earlier report first, so that its file handle is not lost.
    Close();
    file_ = std::fopen(path.c_str(), "w");
    levels_ = 0;
    if (file_) EventTrace::onEvent = [](EVENT_TYPE e) { Record(e); };
    return file_ != nullptr;
}

void PoolReport::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    EventTrace::onEvent = nullptr;
}

// Record has already checked file_, so it is used here without a test.
void PoolReport::Write() {
    ++levels_;
    long objects = 0;
    if (engine::Runtime::HasCurrent())
        for (const auto& root : engine::Runtime::Current().Roots()) objects += CountTree(*root);
    nlohmann::ordered_json pools = nlohmann::ordered_json::object();
    if (PrefabPoolManager::Exists()) {
        for (const auto& byName : PrefabPoolManager::Singleton().prefabPools)
            for (const auto& [name, pool] : byName)
                if (pool)
                    pools[name] = {{"idle", pool->m_Queue.size()},
                                   {"cap", pool->m_IsUIPrefab ? PrefabPool::maxUIQueueCount
                                                              : PrefabPool::maxQueueCount}};
    }
    const nlohmann::ordered_json line = {
        {"levels", levels_}, {"objects", objects}, {"pools", std::move(pools)}};
    std::fputs((line.dump() + "\n").c_str(), file_);
    // Flushed after each line, so that a crash later in the run keeps the lines so far.
    std::fflush(file_);
}

}  // namespace tw
