/*
 * Holds a reminder ready while the game is away and cancels what is scheduled while it is in
 * front. The delay comes from the main menu's countdown at the moment of leaving. isPause links
 * the callbacks: gaining focus sets it and the next pause uses it up, so repeated pauses without
 * focus between them send once.
 */
#include "game/rewards/LocalNotification.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "game/screens/UIMainMenuButtonEvent.h"

namespace tw {

// A countdown of 90 stays 90, while 0 gives 86400. MainMenuCountdown also returns 0 when it finds
// no runtime or menu, so those cases wait a day too.
std::int64_t LocalNotification::DelaySeconds(std::int64_t countdown) {
    return countdown > 0 ? countdown : kDaySeconds;
}

std::int64_t LocalNotification::MainMenuCountdown() {
    if (!engine::Runtime::HasCurrent()) return 0;
    engine::GameObject* go =
        engine::Runtime::Current().Find("Canvas/BasePanel/Panel/MainMenuPanel");
    const auto* menu = go ? go->GetComponent<UIMainMenuButtonEvent>() : nullptr;
    if (!menu) return 0;
    return std::int64_t{menu->hour} * 3600 + menu->minute * 60 + menu->secound;
}

void LocalNotification::SendNotifications() {
    const std::int64_t now = engine::Platform::GetClock().NowUtcMillis();
    const std::int64_t delay = DelaySeconds(countdownSeconds ? countdownSeconds() : 0);
    badgeNumDic[Notification_Type::DailyLottery] = now + 12 * 3600 * 1000LL;
    badgeNumDic[Notification_Type::levelHint] = now + delay * 1000;
    engine::Log::Write("LocalNotification: free-spin reminder in ", delay, " s");
    dateList.clear();
    for (const auto& [type, due] : badgeNumDic) dateList.push_back(type);
    // The sort is stable, so types due at the same time keep the map's key order.
    std::stable_sort(dateList.begin(), dateList.end(),
                     [this](auto a, auto b) { return badgeNumDic[a] < badgeNumDic[b]; });
    engine::Platform::Notifications().Send(static_cast<double>(delay), kTitle, kText, kRed, kGreen,
                                           kBlue, kIcon);
}

void LocalNotification::ClearAll() {
    engine::Platform::Notifications().CancelAll();
}

void LocalNotification::Start() {
    // The game is in front: a reminder left by the last run must not show now.
    ClearAll();
}

void LocalNotification::OnApplicationFocus(bool focused) {
    if (!focused) return;
    isPause = true;
    ClearAll();
}

void LocalNotification::OnApplicationPause(bool paused) {
    if (!paused || !isPause) return;
    SendNotifications();
    isPause = false;
}

// Clearing first keeps a reminder already sent by a pause from being doubled.
void LocalNotification::OnApplicationQuit() {
    ClearAll();
    SendNotifications();
}

}  // namespace tw
