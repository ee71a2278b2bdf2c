#pragma once

#include <cstring>
#include <map>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/app/frame/EVENT_TYPE.h"
#include "game/app/frame/EventArg.h"
#include "game/app/frame/EventTrace.h"
#include "game/app/frame/ParamEvent.h"

namespace tw {

// The process-wide event bus: synchronous delivery in registration order, handlers identified
// by (receiver, method).
class EventManager : public engine::Component {
  public:
    std::map<EVENT_TYPE, ParamEvent> eventDictionary;

    // The bus: the one EventManager of the loaded scenes, looked up on first use.
    static EventManager* instance();

    template <typename R>
    static void StartListening(EVENT_TYPE eventName, R* receiver,
                               void (R::*method)(const EventArg&)) {
        auto* bus = instance();
        if (!bus) return;
        bus->Add(
            eventName, MakeKey(receiver, method),
            [receiver, method](const EventArg& a) { (receiver->*method)(a); }, receiver);
    }
    template <typename R>
    static void StartListening(EVENT_TYPE eventName, R* receiver, void (R::*method)()) {
        auto* bus = instance();
        if (!bus) return;
        bus->Add(
            eventName, MakeKey(receiver, method),
            [receiver, method](const EventArg&) { (receiver->*method)(); }, receiver);
    }
    template <typename R, typename M>
    static void StopListening(EVENT_TYPE eventName, R* receiver, M method) {
        // While shutting down the bus may be gone already; never look it up here.
        auto* bus = eventManager.Get();
        if (!bus) return;
        auto it = bus->eventDictionary.find(eventName);
        if (it != bus->eventDictionary.end()) it->second.Remove(MakeKey(receiver, method));
    }
    static void TriggerEvent(EVENT_TYPE eventName, const EventArg& arg = {});

    // Receivers the native ad bridge may address to this object; they only log.
    void AdStatusListen(const std::string& data);
    void OnVideoAdReward(const std::string& data);

    void Init();
    void OnDestroy() override;

    // Forgets the looked-up bus (tests that build several worlds).
    static void ResetInstance() { eventManager.Reset(); }

  private:
    template <typename R, typename M>
    static ParamEvent::Key MakeKey(R* receiver, M method) {
        static_assert(sizeof(M) <= sizeof(ParamEvent::Key{}.method));
        ParamEvent::Key k;
        k.receiver = receiver;
        std::memcpy(k.method, &method, sizeof(M));
        return k;
    }
    template <typename R>
    void Add(EVENT_TYPE e, const ParamEvent::Key& key, std::function<void(const EventArg&)> fn,
             R* receiver) {
        std::weak_ptr<char> life;
        bool hasLife = false;
        if constexpr (std::is_base_of_v<engine::Object, R>) {
            life = receiver->LifeToken();
            hasLife = true;
        }
        eventDictionary[e].Add(key, std::move(fn), std::move(life), hasLife);
    }

    static engine::Ref<EventManager> eventManager;
};

}  // namespace tw
