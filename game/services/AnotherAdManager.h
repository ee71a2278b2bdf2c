#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {
class AdBridge;
class Runtime;
}  // namespace engine

namespace tw {

class ClientApp;

// The game's side of the native ad bridge: shows rewarded videos and paced interstitials,
// tells the player when no video can be had, and turns an earned reward into OnRewardAdFinish.
class AnotherAdManager {
  public:
    using CallBack = std::function<void(int kind, int status)>;

    // The native class every bridge call goes to.
    static inline const std::string Agent = "com.tarnwick.utils.JniService";

    std::map<std::string, CallBack> mCallBacks;
    bool mIsShowingAd = false;
    ClientApp* clientApp = nullptr;
    bool interstitial_lock = false;
    engine::Tween intersitial_lock_tween;
    std::string ad_origin;
    std::vector<std::string> bannerIds;
    std::vector<std::string> interIds;
    std::vector<std::string> videoIds;

    // Connects to the platform's bridge (Platform::Ads) and initialises it. With a runtime
    // current it also makes the message receiver object and moves the bridge on every frame.
    explicit AnotherAdManager(ClientApp* clientApp);
    ~AnotherAdManager();
    AnotherAdManager(const AnotherAdManager&) = delete;
    AnotherAdManager& operator=(const AnotherAdManager&) = delete;

    void ShowRewardedAd(const std::string& origin);
    void ShowInterstitialAd(const std::string& origin, bool noProbabily = false);
    // False (after showing "tip_1" or "tip_2") when no rewarded video can be shown now.
    bool CheckAdAvailable();
    bool IsRewardedAdAvailable();

    void ShowAds(int type, const std::string& placeId, const CallBack& callBack, int px, int py);
    void ShowAdJni(int type, const std::string& placeId, int px, int py);
    bool IsVideoReady();
    void InitSdk();
    void CloseAdJni(int type);

    bool NeedShowInterstitialAd() const;
    bool CanShowInterstitialAd() const;
    void LockIntersitial(float time);
    void HideBanner() {}

    // "kind#status#place"; anything else is ignored.
    void OnVideoAdReward(const std::string& data);
    // "kind#status"; parsed and logged only.
    void AdStatusListen(const std::string& data);

    // Splits "a#b[#c]" into two decimal ints and (when wanted) the place id; false when a part
    // is missing or not a number.
    static bool ParseMessage(const std::string& data, bool withPlace, int& kind, int& status,
                             std::string& place);

    // Game-side hook run after every "showAd" call (the desktop test ad's overlay uses it).
    std::function<void(int kind, const std::string& place)> onShowAd;

  private:
    engine::Runtime* runtime_ = nullptr;
    int tickHook_ = 0;
};

}  // namespace tw
