/*
 * Keeps an event's handlers in order of registration and calls them. Adds, removals and deliveries
 * each take a tick from one clock, and a delivery compares ticks to decide who takes part. Removal
 * only marks a handler, and Compact erases the marked ones once no delivery is running.
 */
#include "game/app/frame/ParamEvent.h"

#include <algorithm>

namespace tw {

void ParamEvent::Add(const Key& key, std::function<void(const EventArg&)> call,
                     std::weak_ptr<char> life, bool hasLife) {
    Handler h;
    h.key = key;
    h.call = std::move(call);
    h.life = std::move(life);
    h.hasLife = hasLife;
    h.addedAt = clock_++;
    handlers_.push_back(std::move(h));
}

void ParamEvent::Remove(const Key& key) {
    // One registration goes per removal, the earliest live one.
    for (auto& h : handlers_) {
        if (h.removedAt == UINT64_MAX && h.key == key) {
            h.removedAt = clock_++;
            needsCompact_ = true;
            break;
        }
    }
    if (delivering_ == 0) Compact();
}

void ParamEvent::Invoke(const EventArg& arg) {
    // With stamp 5, a handler added at 6 is skipped, while one removed at 6 is still called.
    const std::uint64_t stamp = clock_++;
    ++delivering_;
    // Guard so a throwing handler still leaves the event usable.
    struct Leave {
        ParamEvent& e;
        ~Leave() {
            if (--e.delivering_ == 0 && e.needsCompact_) e.Compact();
        }
    } leave{*this};
    // Handlers may append during the loop; a deque's push_back leaves h valid, whereas erasing
    // would not.
    const size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i) {
        Handler& h = handlers_[i];
        if (h.addedAt >= stamp || h.removedAt <= stamp) continue;
        if (h.hasLife && h.life.expired()) continue;
        auto& fn = h.call;
        fn(arg);
    }
}

int ParamEvent::Count() const {
    int n = 0;
    for (auto& h : handlers_)
        if (h.removedAt == UINT64_MAX) ++n;
    return n;
}

void ParamEvent::Compact() {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [](const Handler& h) { return h.removedAt != UINT64_MAX; }),
                    handlers_.end());
    needsCompact_ = false;
}

}  // namespace tw
