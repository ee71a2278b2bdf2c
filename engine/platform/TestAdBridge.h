#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AdBridge.h"

namespace engine {

// An ad bridge that plays pretend ads, for tests and the desktop. An ad lasts a set number of
// seconds fed through Tick (give it the unscaled frame time); all messages go out from Tick:
//   open:        AdStatusListen "kind#1"
//   completion:  OnVideoAdReward "kind#1#place", then AdStatusListen "kind#2"
//   CloseEarly:  OnVideoAdReward "kind#4#place", then AdStatusListen "kind#4"
// In mode "none" no video is ever ready and ShowAd answers with load failure (status 6); any
// other mode is "ready". A ShowAd while an ad is playing is answered with status 2.
class TestAdBridge : public AdBridge {
  public:
    struct ShowCall {
        int kind = 0;
        std::string place;
        int x = 0, y = 0;
    };

    explicit TestAdBridge(std::string mode = "ready", double adSeconds = 3);

    void InitSdk() override { ++initCount; }
    bool IsVideoReady() const override { return mode != "none"; }
    void ShowAd(int kind, const std::string& place, int x, int y) override;
    // Ends the playing ad of that kind without reward, like CloseEarly.
    void CloseAd(int kind) override;
    void SetReceiver(Receiver r) override { receiver = std::move(r); }

    // Moves the playing ad on and delivers the waiting messages.
    void Tick(double deltaSeconds) override;
    // The player closes the playing ad before its end.
    void CloseEarly();

    void SetMode(std::string m) { mode = std::move(m); }
    const std::string& Mode() const { return mode; }
    void SetAdSeconds(double seconds) { adSeconds = seconds; }
    double AdSeconds() const { return adSeconds; }
    // Writes a log line for each call and message.
    void SetLogging(bool on) { logging = on; }

    bool IsShowing() const { return showing; }
    int ShowingKind() const { return showingKind; }
    const std::string& ShowingPlace() const { return showingPlace; }
    double RemainingSeconds() const { return showing ? remaining : 0; }
    const std::vector<ShowCall>& ShowCalls() const { return showCalls; }
    int InitCount() const { return initCount; }

  private:
    void Post(std::string method, std::string arg);
    void Stop(int status);

    std::string mode;
    double adSeconds;
    bool logging = false;
    Receiver receiver;
    std::vector<std::pair<std::string, std::string>> outbox;
    std::vector<ShowCall> showCalls;
    int initCount = 0;
    bool showing = false;
    int showingKind = 0;
    std::string showingPlace;
    double remaining = 0;
};

}  // namespace engine
