#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reads and parses JSON items on a worker thread before they are asked for, and destroys
// finished trees there: parsing a scene and freeing its tree is half of loading it, and it
// needs nothing of the world. Only clean reads are kept; a missing, unreadable or faulty file
// is left for its reader to read again and report.
class JsonPrefetch {
  public:
    // Queues items ("Scenes/Game") in order, each followed by the files its objects include
    // (as a template or scene reader follows them). An item already queued is skipped.
    static void Start(const std::vector<std::string>& resourcePaths);
    // The tree of an item read ahead from file (the path its resource resolves to now), moved
    // out; waits while the worker is reading it. Nullopt when it was not asked for, was taken
    // already, failed, or has not been started yet (it is then dropped from the queue, since
    // the caller reads it itself).
    static std::optional<nlohmann::json> Take(const std::string& resourcePath,
                                              const std::string& file);
    // Waits until the worker has read everything queued (tests, and a caller about to read
    // all of it at once).
    static void WaitIdle();
    // Leaves a tree Take gave back to the worker to destroy (its memory is the worker's);
    // destroys it here when no worker runs.
    static void Discard(nlohmann::json&& tree);
    // Stops the worker (after the item it is reading) and drops every tree it kept; roots
    // changing make them stale.
    static void Reset();
};

}  // namespace engine
