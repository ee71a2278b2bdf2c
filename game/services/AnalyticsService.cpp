/*
 * Turns game events into calls on an analytics sink. Each event method checks isEnable first, so
 * switching it off drops events rather than queuing them.
 */
#include "game/services/AnalyticsService.h"

#include "engine/platform/Platform.h"

namespace tw {

engine::Analytics& AnalyticsService::Sink() const {
    return sink_ ? *sink_ : engine::Platform::Analytics();
}

void AnalyticsService::OnBegin(const std::string& level) {
    if (isEnable) Sink().Event("level_start", level);
}

void AnalyticsService::OnComplete(const std::string& level) {
    if (isEnable) Sink().Event("level_complete", level);
}

void AnalyticsService::OnFail(const std::string& level, const std::string& param) {
    (void)param;
    if (isEnable) Sink().Event("level_fail", level);
}

// The amount travels as text in a third argument: a change of 50 is sent as "reward", "coin",
// "50", whereas OnPurchase sends its number directly after the event name.
void AnalyticsService::OnReward(int change) {
    if (isEnable) Sink().Event("reward", "coin", std::to_string(change));
}

void AnalyticsService::OnPurchase(int change) {
    if (isEnable) Sink().Event("purchase", std::to_string(change));
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& param) {
    if (isEnable) Sink().Event(name, param);
}

void AnalyticsService::LogEvent(const std::string& name, const Attributes* dict) {
    if (!isEnable) return;
    if (dict)
        Sink().Event(name, *dict);
    else
        Sink().Event(name);
}

}  // namespace tw
