#pragma once

#include <atomic>
#include <cstdint>
#include <typeinfo>

namespace engine {

// What one concrete component class derives from, remembered for the whole class: each class
// that lookups ask about gets a slot, and the answer for a concrete class is found by one
// dynamic_cast and kept, so that GetComponent on the frame path costs a bit test, not a walk
// of the class hierarchy with its type-name comparisons.
class ComponentKinds {
  public:
    static constexpr int kSlots = 128;

    // The record of a concrete class (typeid of a whole object), made on first use.
    static ComponentKinds& Of(const std::type_info& concrete);

    // The slot of a class asked about; -1 once all are taken (lookups then cast every time).
    template <typename T>
    static int SlotOf() {
        static const int slot = NextSlot();
        return slot;
    }

    // 1 derives, 0 does not, -1 not yet known.
    int Derives(int slot) const {
        const std::uint64_t bit = std::uint64_t{1} << (slot & 63);
        if (!(known_[slot >> 6].load(std::memory_order_acquire) & bit)) return -1;
        return (derives_[slot >> 6].load(std::memory_order_relaxed) & bit) ? 1 : 0;
    }
    void Remember(int slot, bool derives) {
        const std::uint64_t bit = std::uint64_t{1} << (slot & 63);
        if (derives) derives_[slot >> 6].fetch_or(bit, std::memory_order_relaxed);
        known_[slot >> 6].fetch_or(bit, std::memory_order_release);
    }

  private:
    static int NextSlot();

    std::atomic<std::uint64_t> known_[kSlots / 64] = {};
    std::atomic<std::uint64_t> derives_[kSlots / 64] = {};
};

}  // namespace engine
