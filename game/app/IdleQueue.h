#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tw {

// The idle copies of a pool, oldest first, in a ring kept between uses: taking copies and
// giving them back in play allocates nothing (a deque takes a new block every few dozen turns);
// only holding more copies than ever before makes room.
class IdleQueue {
  public:
    using Item = engine::Ref<engine::GameObject>;

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Item& front() { return ring_[head_]; }
    // The i-th oldest.
    Item& operator[](std::size_t i) { return ring_[(head_ + i) % ring_.size()]; }

    void reserve(std::size_t n) {
        if (n > ring_.size()) Regrow(n);
    }
    void pop_front() {
        ring_[head_].Reset();
        head_ = (head_ + 1) % ring_.size();
        --count_;
    }
    template <typename T>
    void emplace_back(T&& item) {
        if (count_ == ring_.size()) Regrow(ring_.empty() ? 8 : 2 * ring_.size());
        ring_[(head_ + count_) % ring_.size()] = Item(std::forward<T>(item));
        ++count_;
    }
    void clear() {
        for (auto& item : ring_) item.Reset();
        head_ = count_ = 0;
    }

  private:
    void Regrow(std::size_t n) {
        std::vector<Item> bigger(n);
        for (std::size_t i = 0; i < count_; ++i) bigger[i] = std::move((*this)[i]);
        ring_.swap(bigger);
        head_ = 0;
    }

    std::vector<Item> ring_;
    std::size_t head_ = 0, count_ = 0;
};

}  // namespace tw
