/*
 * Finds and caches the scene's event bus and delivers raised events to the handlers registered for
 * them. Listening and raising look the bus up on demand; with no runtime or no bus in the scene,
 * they do nothing further.
 */
#include "game/app/frame/EventManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace tw {

engine::Ref<EventManager> EventManager::eventManager;

EventManager* EventManager::instance() {
    if (auto* bus = eventManager.Get()) return bus;
    if (!engine::Runtime::HasCurrent()) return nullptr;
    auto* found = engine::Runtime::Current().FindObjectOfType<EventManager>(true);
    if (!found) {
        engine::Log::Line(
            "There needs to be one active EventManager script on a GameObject in your scene.");
        return nullptr;
    }
    eventManager = found;
    found->Init();
    return found;
}

void EventManager::Init() {}

void EventManager::OnDestroy() {
    // Only the cached bus clears the cache; destroying another EventManager leaves it in place.
    if (eventManager.Get() == this) eventManager.Reset();
}

void EventManager::TriggerEvent(EVENT_TYPE eventName, const EventArg& arg) {
    // Recorded before the lookup, so the trace also holds events raised without a bus or
    // listeners.
    EventTrace::Record(eventName, arg);
    auto* bus = eventManager.Get();
    if (!bus) bus = instance();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventName);
    if (it != bus->eventDictionary.end()) it->second.Invoke(arg);
}

void EventManager::AdStatusListen(const std::string& data) {
    engine::Log::Write("AdStatusListen: ", data);
}

void EventManager::OnVideoAdReward(const std::string& data) {
    engine::Log::Write("OnVideoAdReward: ", data);
}

}  // namespace tw
