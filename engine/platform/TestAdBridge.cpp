/*
 * Plays pretend ads on a countdown: ShowAd starts it, Tick runs it down and Stop ends it. They
 * only queue messages through Post, and Tick hands these to the receiver after the countdown step,
 * so an ad that runs out reports its end in the same Tick.
 */
#include "engine/platform/TestAdBridge.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Join(int kind, int status) {
    return std::to_string(kind) + "#" + std::to_string(status);
}

}  // namespace

TestAdBridge::TestAdBridge(std::string m, double seconds)
    : mode(std::move(m)), adSeconds(seconds) {}

void TestAdBridge::Post(std::string method, std::string arg) {
    outbox.emplace_back(std::move(method), std::move(arg));
}

void TestAdBridge::ShowAd(int kind, const std::string& place, int x, int y) {
    showCalls.push_back({kind, place, x, y});
    if (logging) Log::Write("AdBridge: showAd ", kind, " ", place);
    // Checked before the playing ad, so mode "none" answers 6 even while one is showing.
    if (!IsVideoReady()) {
        Post("AdStatusListen", Join(kind, 6));
        Post("OnVideoAdReward", Join(kind, 6) + "#" + place);
        return;
    }
    if (showing) {
        Post("OnVideoAdReward", Join(kind, 2) + "#" + place);
        return;
    }
    showing = true;
    showingKind = kind;
    showingPlace = place;
    remaining = adSeconds;
    Post("AdStatusListen", Join(kind, 1));
}

void TestAdBridge::Stop(int status) {
    showing = false;
    Post("OnVideoAdReward", Join(showingKind, status) + "#" + showingPlace);
    // Status 1 already means opened in this message, so completion is sent as 2: kind 5 at "shop"
    // gives "5#1#shop", then "5#2".
    Post("AdStatusListen", Join(showingKind, status == 1 ? 2 : status));
}

void TestAdBridge::CloseEarly() {
    if (showing) Stop(4);
}

void TestAdBridge::CloseAd(int kind) {
    if (showing && kind == showingKind) Stop(4);
}

void TestAdBridge::Tick(double deltaSeconds) {
    if (showing) {
        remaining -= deltaSeconds;
        if (remaining <= 0) Stop(1);
    }
    // Handlers may show another ad; its messages wait for the next Tick.
    auto messages = std::move(outbox);
    outbox.clear();
    for (const auto& [method, arg] : messages) {
        if (logging) Log::Write("AdBridge: ", method, " ", arg);
        if (receiver) receiver(method, arg);
    }
}

}  // namespace engine
