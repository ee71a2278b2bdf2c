/*
 * Records events from the game's bus so that tests can ask what was raised, in which order and
 * when. The constructor subscribes one instance of On for each listed event type, every call
 * appends to one shared list, and Of, Ints and Count filter that list. The destructor undoes the
 * subscriptions.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/app/frame/EventManager.h"

namespace tw::testing {

// One raised bus event as a test listener heard it.
struct Heard {
    EVENT_TYPE type;
    EventArg arg;
    double time;
};

// Listens to the events play raises and keeps them in order.
class Recorder {
  public:
    std::vector<Heard> heard;

    Recorder() {
        // Only the types listed here are recorded. For any other, Of returns an empty list, so a
        // test about a new event needs a line here.
        Listen<EVENT_TYPE::OnLevelScoreChange>();
        Listen<EVENT_TYPE::OnLevelProgressChange>();
        Listen<EVENT_TYPE::OnGameLifeChange>();
        Listen<EVENT_TYPE::OnGameLifeRecharge>();
        Listen<EVENT_TYPE::OnGameFailed>();
        Listen<EVENT_TYPE::OnGameFinishLevel>();
        Listen<EVENT_TYPE::OnBonusLevelFinish>();
        Listen<EVENT_TYPE::OnStatsStartPiece>();
        Listen<EVENT_TYPE::OnStatsFinishPiece>();
        Listen<EVENT_TYPE::OnGameFinishPiece>();
        Listen<EVENT_TYPE::OnFruitCut>();
        Listen<EVENT_TYPE::OnKnifeEnd>();
        Listen<EVENT_TYPE::OnSkillReady>();
    }
    template <EVENT_TYPE E>
    void On(const EventArg& a) {
        // The type comes from the template argument, because the handler receives only the event's
        // argument. A current Runtime is needed for the time.
        heard.push_back({E, a, engine::Runtime::Current().GameTime()});
    }
    // Returns copies, which stay valid after Clear or further events.
    std::vector<Heard> Of(EVENT_TYPE e) const {
        std::vector<Heard> out;
        for (auto& h : heard)
            if (h.type == e) out.push_back(h);
        return out;
    }
    std::vector<int> Ints(EVENT_TYPE e) const {
        std::vector<int> out;
        for (auto& h : Of(e)) out.push_back(h.arg.AsInt());
        return out;
    }
    size_t Count(EVENT_TYPE e) const { return Of(e).size(); }
    void Clear() { heard.clear(); }
    ~Recorder() {
        for (auto& stop : stoppers) stop();
    }

  private:
    template <EVENT_TYPE E>
    void Listen() {
        // The bus and the stopper both hold this object's address, so a Recorder must stay where
        // it was built until it is destroyed.
        EventManager::StartListening(E, this, &Recorder::On<E>);
        stoppers.push_back([this] { EventManager::StopListening(E, this, &Recorder::On<E>); });
    }
    std::vector<std::function<void()>> stoppers;
};

}  // namespace tw::testing
