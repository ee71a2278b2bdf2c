#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>

#include "game/app/frame/EventArg.h"

namespace tw {

// The handlers of one bus event, each identified by (receiver, method).
//
// Handlers added or removed while the event is being delivered take effect from the next
// delivery; nested deliveries are allowed. Storage is a deque so delivery never copies.
class ParamEvent {
  public:
    struct Key {
        const void* receiver = nullptr;
        unsigned char method[16] = {};
        bool operator==(const Key& o) const {
            return receiver == o.receiver && std::memcmp(method, o.method, sizeof method) == 0;
        }
    };

    void Add(const Key& key, std::function<void(const EventArg&)> call, std::weak_ptr<char> life,
             bool hasLife);
    void Remove(const Key& key);
    void Invoke(const EventArg& arg);
    int Count() const;

  private:
    struct Handler {
        Key key;
        std::function<void(const EventArg&)> call;
        std::weak_ptr<char> life;
        bool hasLife = false;
        std::uint64_t addedAt = 0;
        std::uint64_t removedAt = UINT64_MAX;
    };
    void Compact();

    std::deque<Handler> handlers_;
    std::uint64_t clock_ = 1;
    int delivering_ = 0;
    bool needsCompact_ = false;
};

}  // namespace tw
