#pragma once

#include <functional>
#include <string>

namespace engine {

// The native ad bridge. It answers through the receiver, on the main thread, with
// "OnVideoAdReward" and "kind#status#place", and "AdStatusListen" and "kind#status"
// (status 1 = success, which alone earns a reward).
class AdBridge {
  public:
    using Receiver = std::function<void(const std::string& method, const std::string& arg)>;

    virtual ~AdBridge() = default;
    virtual void InitSdk() = 0;
    // A rewarded video can be shown now.
    virtual bool IsVideoReady() const = 0;
    // kind 3 = interstitial, 4 = rewarded video; place names the offer.
    virtual void ShowAd(int kind, const std::string& place, int x, int y) = 0;
    virtual void CloseAd(int kind) = 0;
    virtual void SetReceiver(Receiver receiver) = 0;
    // Called once a frame on the main thread with the unscaled frame time; messages reach the
    // receiver only from here.
    virtual void Tick(double deltaSeconds) {}
};

}  // namespace engine
