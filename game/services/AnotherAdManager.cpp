/*
 * Sends ad requests to the platform bridge and handles its answers. A request passes through
 * ShowAds, which notes the callback under its place and calls the bridge; the answer comes back
 * through AdComp to OnVideoAdReward, which clears the showing flag, runs the callback and triggers
 * the game event. Interstitials pass further gates first: VIP state, saved level and a timed lock.
 * The bridge is ticked from a frame hook that the constructor adds and the destructor removes.
 */
#include "game/services/AnotherAdManager.h"

#include <cerrno>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestAdBridge.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameOptions.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"
#include "game/app/Managers.h"
#include "game/app/frame/AttachHook.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/services/AdComp.h"
#include "game/services/SocialAndStats.h"
#include "game/services/TestAdOverlay.h"
#include "game/services/VipState.h"

namespace tw {
namespace {

constexpr int kInterstitial = 3;
constexpr int kRewardVideo = 4;
constexpr int kCallFailed = 2;

// Accepts text that is a number from start to end, so "4x" fails, and leaves out untouched on
// failure. The range limit keeps the cast from long to int exact.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

bool Reachable() {
    return engine::Platform::Device().IsNetworkReachable();
}

void Analytics(const std::string& name) {
    if (!Global::Exists()) return;
    if (SocialAndStats* s = Global::Singleton().socialAndStats.get()) s->OnCustomEvent(name);
}

void Notice(const std::string& key) {
    if (!Global::Exists()) return;
    Global& g = Global::Singleton();
    g.ShowNotice(g.langManager ? g.langManager->GetTranslation(key) : key);
}

}  // namespace

// Splits "kind#status#place": "4#1#shop" gives 4, 1 and "shop", and any further # stays in the
// place. Without withPlace, "4#1" is enough and the place comes back empty. On false, kind may
// already have been written, so callers must not use the outputs.
bool AnotherAdManager::ParseMessage(const std::string& data, bool withPlace, int& kind, int& status,
                                    std::string& place) {
    const size_t a = data.find('#');
    if (a == std::string::npos) return false;
    const size_t b = data.find('#', a + 1);
    if (withPlace && b == std::string::npos) return false;
    if (!ParseInt(data.substr(0, a), kind)) return false;
    const std::string second =
        b == std::string::npos ? data.substr(a + 1) : data.substr(a + 1, b - a - 1);
    if (!ParseInt(second, status)) return false;
    place = b == std::string::npos ? std::string() : data.substr(b + 1);
    return true;
}

AnotherAdManager::AnotherAdManager(ClientApp* app) : clientApp(app) {
    ad_origin.clear();
    // Unit identifiers of the build; the bridge calls do not pass them.
    bannerIds = {"ca-app-pub-0000000000000000/0000000001"};
    interIds = {"ca-app-pub-0000000000000000/0000000002"};
    videoIds = {"ca-app-pub-0000000000000000/0000000003"};
    mCallBacks.clear();
    if (GameOptions::Current().adsOff)
        if (auto* test = dynamic_cast<engine::TestAdBridge*>(&engine::Platform::Ads()))
            test->SetMode("none");
    // Registered before InitSdk, so the bridge has a receiver from the start. Deliver copes with
    // there being no AdComp yet.
    engine::Platform::Ads().SetReceiver(&AdComp::Deliver);
    if (engine::Runtime::HasCurrent()) {
        runtime_ = &engine::Runtime::Current();
        // The bridge only speaks from Platform::Tick; nothing else in the frame calls it.
        tickHook_ = runtime_->AddPhaseHook(engine::FramePhase::Update, -100, [] {
            engine::Platform::Tick(engine::Runtime::Current().RealDeltaTime());
        });
        engine::GameObject& receiver = engine::GameObject::Create("AdComp");
        runtime_->DontDestroyOnLoad(receiver);
        receiver.AddComponent<AdComp>();
        AttachHook<AdComp>::Run(receiver);
        onShowAd = [](int kind, const std::string& place) { TestAdOverlay::ShowFor(kind, place); };
    }
    InitSdk();
}

// The hook belongs to the runtime that issued it, so it is removed only while that one is still
// current. The tween's callback captures this and must not outlive the manager.
AnotherAdManager::~AnotherAdManager() {
    if (tickHook_ && engine::Runtime::HasCurrent() && &engine::Runtime::Current() == runtime_)
        runtime_->RemovePhaseHook(tickHook_);
    intersitial_lock_tween.Kill();
}

void AnotherAdManager::InitSdk() {
    engine::Platform::Ads().InitSdk();
}

bool AnotherAdManager::IsVideoReady() {
    return engine::Platform::Ads().IsVideoReady();
}

bool AnotherAdManager::IsRewardedAdAvailable() {
    return IsVideoReady();
}

void AnotherAdManager::CloseAdJni(int type) {
    engine::Platform::Ads().CloseAd(type);
}

void AnotherAdManager::ShowAdJni(int type, const std::string& placeId, int px, int py) {
    engine::Platform::Ads().ShowAd(type, placeId, px, py);
    if (onShowAd) onShowAd(type, placeId);
}

// Reports the first obstacle to the player, network before readiness. ShowRewardedAd does not make
// this check itself.
bool AnotherAdManager::CheckAdAvailable() {
    if (!Reachable()) {
        Notice("tip_1");
        return false;
    }
    if (!IsVideoReady()) {
        Notice("tip_2");
        return false;
    }
    return true;
}

void AnotherAdManager::ShowRewardedAd(const std::string& origin) {
    engine::Log::Line("Request show reward ad.");
    ad_origin = origin;
    Analytics(Reachable() ? "RequestRewardedAd" : "RequestRewardedAd_NoNetwork");
    ShowAds(kRewardVideo, origin, nullptr, 0, 0);
}

void AnotherAdManager::ShowAds(int type, const std::string& placeId, const CallBack& callBack,
                               int px, int py) {
    engine::Log::Line("Start Show Ads @");
    // A request with a callback is turned away while a reward video is showing, and its callback
    // hears kCallFailed at once.
    if (callBack && mIsShowingAd) {
        engine::Log::Line("Ad is playing! @");
        callBack(type, kCallFailed);
        return;
    }
    // The flag and the callback are stored before the bridge is called, so an answer that arrives
    // during the call already finds them.
    if (type == kRewardVideo) mIsShowingAd = true;
    if (callBack) mCallBacks["AD_" + placeId] = callBack;
    ShowAdJni(type, placeId, px, py);
}

bool AnotherAdManager::NeedShowInterstitialAd() const {
    return !VipState::Vip();
}

bool AnotherAdManager::CanShowInterstitialAd() const {
    if (interstitial_lock) return false;
    SaveManager* save = Managers::Save();
    return save && save->playerData.level.GetValue() > 2;
}

void AnotherAdManager::LockIntersitial(float time) {
    interstitial_lock = true;
    // An older timer would lift the new lock early: locked for 30 s at 0 and again at 20, it would
    // open at 30 instead of 50.
    intersitial_lock_tween.Kill();
    // Real time: neither game speed nor a pause stretches the block.
    intersitial_lock_tween = engine::Tweens::DelayedCall(
        time, [this] { interstitial_lock = false; }, true);
}

// noProbabily skips the lock and level checks but not the VIP one. The lock starts with the
// request, whether or not an ad appears, and lasts 30 s when there is no config.
void AnotherAdManager::ShowInterstitialAd(const std::string& origin, bool noProbabily) {
    ad_origin = origin;
    if (!NeedShowInterstitialAd()) return;
    if (!noProbabily && !CanShowInterstitialAd()) return;
    int delay = 30;
    if (ConfigManager* cm = Managers::Config()) delay = cm->interstitialDelay;
    LockIntersitial(static_cast<float>(delay));
    Analytics(Reachable() ? "RequestIntersitialAd" : "RequestIntersitialAd_NoNetwork");
    ShowAds(kInterstitial, origin, nullptr, 0, 0);
}

void AnotherAdManager::OnVideoAdReward(const std::string& data) {
    int kind = 0, status = 0;
    std::string place;
    if (!ParseMessage(data, true, kind, status, place)) {
        engine::Log::Write("OnVideoAdReward: ignored a malformed message \"", data, "\"");
        return;
    }
    if (kind < 1 || kind > 6) {
        engine::Log::Write("OnVideoAdReward: ignored an unknown ad kind \"", data, "\"");
        return;
    }
    // Kinds 1, 2 and 5 are just logged; 3, 4 and 6 end a showing.
    if (kind != 1 && kind != 2 && kind != 5) {
        mIsShowingAd = false;
        auto it = mCallBacks.find("AD_" + place);
        if (it != mCallBacks.end()) {
            // Moved out and erased before it runs, so a callback that requests an ad for the same
            // place can register anew without losing that entry.
            CallBack cb = std::move(it->second);
            mCallBacks.erase(it);
            if (cb) cb(kind, status);
        }
        // Status 1 triggers the finish event for each kind that gets here. "4#0#shop" triggers the
        // closed event, while "3#0#shop" triggers neither.
        if (status == 1) EventManager::TriggerEvent(EVENT_TYPE::OnRewardAdFinish);
        // A video that ends without its reward lets the offering screen carry on.
        else if (kind == kRewardVideo)
            EventManager::TriggerEvent(EVENT_TYPE::OnRewardAdClosed);
    }
    engine::Log::Write("OnVideoAdReward:", place, "  ", status);
}

// Checks the message's form and logs it; no ad state changes here.
void AnotherAdManager::AdStatusListen(const std::string& data) {
    int kind = 0, status = 0;
    std::string place;
    if (!ParseMessage(data, false, kind, status, place)) {
        engine::Log::Write("AdStatusListen: ignored a malformed message \"", data, "\"");
        return;
    }
    engine::Log::Write("AdStatusListen: ", data);
}

}  // namespace tw
