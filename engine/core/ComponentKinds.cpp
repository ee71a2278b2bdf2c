/*
 * Keeps one record per concrete component class, at a fixed address, and numbers the classes that
 * lookups ask about.
 */
#include "engine/core/ComponentKinds.h"

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

ComponentKinds& ComponentKinds::Of(const std::type_info& concrete) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentKinds>> records;
    std::lock_guard lock(mutex);
    // The map holds pointers, so growing it never moves a record that components already point to.
    auto& record = records[std::type_index(concrete)];
    if (!record) record = std::make_unique<ComponentKinds>();
    return *record;
}

int ComponentKinds::NextSlot() {
    static std::atomic<int> next{0};
    const int n = next.fetch_add(1);
    return n < kSlots ? n : -1;
}

}  // namespace engine
