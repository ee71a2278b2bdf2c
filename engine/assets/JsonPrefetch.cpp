/*
 * Keeps one background thread that loads json ahead of demand, with its state behind one lock in
 * the object W() returns. Start queues paths; Loop pops one, reads it without the lock, stores the
 * tree in its map entry and queues the includes it found. Take hands that tree to the reader or,
 * by nullopt, leaves the reader to read for itself. An entry stays in the map until Stop, whatever
 * its state, so a path is read ahead at most once between resets.
 */
#include "engine/assets/JsonPrefetch.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/JsonNesting.h"

namespace engine {
namespace {

struct Item {
    enum class State { Queued, Reading, Read, Dropped } state = State::Queued;
    std::string file;
    nlohmann::json tree;
};

// Reads the item's file as the template reader does; false on any fault (left to the reader).
bool ReadItem(const std::string& resourcePath, std::string& file, nlohmann::json& tree) {
    auto resolved = Resources::ResolveFile(resourcePath, {".json"});
    if (!resolved) return false;
    auto bytes = Resources::ReadFile(*resolved);
    if (!bytes) return false;
    try {
        if (!JsonNesting::ParseSane(*bytes, tree)) return false;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    file = std::move(*resolved);
    return true;
}

// The includes an object tree names, in reading order: the object itself, then its children
// (a scene's objects are a list of such trees).
void CollectIncludes(const nlohmann::json& object, std::vector<std::string>& out, int depth) {
    // Includes nested deeper are not read ahead; the reader parses them itself when it reaches
    // them.
    if (!object.is_object() || depth > 64) return;
    if (auto inc = object.find("include"); inc != object.end() && inc->is_string())
        out.push_back(inc->get<std::string>());
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const auto& child : *children) CollectIncludes(child, out, depth + 1);
}

class Worker {
  public:
    ~Worker() { Stop(); }

    void Start(const std::vector<std::string>& paths) {
        std::lock_guard lock(mutex_);
        for (const auto& p : paths) QueueLocked(p);
        // The new thread blocks on the mutex held here, so Loop begins only after stopping_ is
        // cleared and thread_ is assigned. After Stop has joined the old thread, joinable is false
        // and a new one starts.
        if (!thread_.joinable()) {
            stopping_ = false;
            thread_ = std::thread([this] { Loop(); });
        }
        wake_.notify_all();
    }

    std::optional<nlohmann::json> Take(const std::string& resourcePath, const std::string& file) {
        std::unique_lock lock(mutex_);
        auto it = items_.find(resourcePath);
        if (it == items_.end()) return std::nullopt;
        Item& item = it->second;
        // The caller reads the file at once instead of waiting behind the rest of the queue. The
        // path stays in queue_, and Loop skips it on seeing Dropped.
        if (item.state == Item::State::Queued) {
            item.state = Item::State::Dropped;
            return std::nullopt;
        }
        // The wait releases the lock, but item stays a valid reference: unordered_map does not
        // move its elements when the worker inserts includes.
        done_.wait(lock, [&] { return item.state != Item::State::Reading; });
        if (item.state != Item::State::Read || item.file != file) return std::nullopt;
        item.state = Item::State::Dropped;
        return std::move(item.tree);
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return queue_.empty() && !reading_; });
    }

    void Discard(nlohmann::json&& tree) {
        std::unique_lock lock(mutex_);
        // Without a worker the tree would sit in discards_ until a later Start or Stop, so it is
        // freed here, after unlocking.
        if (!thread_.joinable()) {
            lock.unlock();
            nlohmann::json gone(std::move(tree));
            return;
        }
        discards_.push_back(std::move(tree));
        wake_.notify_all();
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            wake_.notify_all();
        }
        // The lock is released before the join, because the worker needs it to finish its item and
        // see stopping_.
        if (thread_.joinable()) thread_.join();
        std::lock_guard lock(mutex_);
        items_.clear();
        queue_.clear();
        discards_.clear();
    }

  private:
    // The caller holds mutex_. try_emplace fails for a path already known, in any state, which
    // keeps it from being queued twice.
    void QueueLocked(const std::string& path) {
        if (items_.try_emplace(path).second) queue_.push_back(path);
    }

    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty() || !discards_.empty(); });
            if (stopping_) {
                queue_.clear();
                done_.notify_all();
                return;
            }
            // Reading first: its reader may be waiting; nobody waits for a tree to go.
            if (queue_.empty()) {
                nlohmann::json gone = std::move(discards_.front());
                discards_.pop_front();
                lock.unlock();
                // Freed without the lock, so Take and Start need not wait for a large tree.
                gone = nullptr;
                lock.lock();
                continue;
            }
            const std::string path = std::move(queue_.front());
            queue_.pop_front();
            Item& item = items_[path];
            if (item.state != Item::State::Queued) {
                done_.notify_all();  // taken by its reader meanwhile; the queue may be empty now
                continue;
            }
            item.state = Item::State::Reading;
            // The item has already left queue_, so WaitIdle needs this flag to know that work goes
            // on.
            reading_ = true;
            lock.unlock();
            std::string file;
            nlohmann::json tree;
            const bool ok = ReadItem(path, file, tree);
            std::vector<std::string> includes;
            if (ok) {
                if (auto objects = tree.find("objects");
                    tree.is_object() && objects != tree.end() && objects->is_array())
                    for (const auto& o : *objects) CollectIncludes(o, includes, 0);
                else
                    CollectIncludes(tree, includes, 0);
            }
            lock.lock();
            reading_ = false;
            item.state = ok ? Item::State::Read : Item::State::Dropped;
            item.file = std::move(file);
            item.tree = std::move(tree);
            // Depth first, as they will be asked for.
            for (auto inc = includes.rbegin(); inc != includes.rend(); ++inc)
                if (items_.try_emplace(*inc).second) queue_.push_front(*inc);
            // The includes went in reversed at the front: for A, B and a waiting X the queue is
            // now A, B, X. They were added under the same lock that cleared reading_, so WaitIdle
            // cannot return in between.
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::unordered_map<std::string, Item> items_;
    std::deque<std::string> queue_;
    std::deque<nlohmann::json> discards_;
    std::thread thread_;
    bool stopping_ = false;
    bool reading_ = false;
};

Worker& W() {
    static Worker worker;
    return worker;
}

}  // namespace

void JsonPrefetch::Start(const std::vector<std::string>& resourcePaths) {
    W().Start(resourcePaths);
}

std::optional<nlohmann::json> JsonPrefetch::Take(const std::string& resourcePath,
                                                 const std::string& file) {
    return W().Take(resourcePath, file);
}

void JsonPrefetch::WaitIdle() {
    W().WaitIdle();
}

void JsonPrefetch::Discard(nlohmann::json&& tree) {
    W().Discard(std::move(tree));
}

void JsonPrefetch::Reset() {
    W().Stop();
}

}  // namespace engine
