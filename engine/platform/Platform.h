#pragma once

#include <memory>
#include <string>

#include "engine/platform/AdBridge.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Purchases.h"
#include "engine/platform/Share.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

// Where the game finds the platform services. Each accessor returns the installed service;
// until something else is installed they are quiet stand-ins that touch nothing outside the
// process (except Folders, whose user folder is a per-process folder under the system temp
// folder, made only when used):
//   Store()          MemoryKeyValueStore
//   Http()           HttpClient (real; nothing happens until a Get)
//   Device()         TestDeviceInfo ("en-US", network reachable)
//   GetClock()       FixedClock (2024-01-01 00:00 UTC, offset 0)
//   Folders()        DataFolders (temp user folder, the repository's assets)
//   Analytics(), Notifications(), Share(), Url(), Haptics()
//                    Recording* doubles that remember the calls
//   Ads()            TestAdBridge, ready, 3-second ads
//   Purchases()      TestPurchases, granting every purchase without payment
// InstallDesktop installs the real desktop services; Set* installs one service (tests keep a
// pointer to what they install to inspect it). Main thread only; a reference stays valid until
// that service is replaced or ResetToDefaults runs.
class Platform {
  public:
    static KeyValueStore& Store();
    static HttpClient& Http();
    static DeviceInfo& Device();
    static Clock& GetClock();
    static DataFolders& Folders();
    static engine::Analytics& Analytics();
    static engine::Notifications& Notifications();
    static engine::Share& Share();
    static UrlOpener& Url();
    static engine::Haptics& Haptics();
    static AdBridge& Ads();
    static engine::Purchases& Purchases();

    // The desktop services, the user folder being dataDir (the XDG default when empty):
    // FileKeyValueStore (writing behind), SystemClock, DesktopDeviceInfo, analytics.jsonl and
    // notifications.json in the user folder, logged share and haptics, xdg-open for URLs and
    // a logging TestAdBridge; purchases stay the test stand-in, which logs each one.
    static void InstallDesktop(const std::string& dataDir = "");
    // Back to the quiet stand-ins listed above.
    static void ResetToDefaults();

    // Once a frame, with the unscaled frame time: moves HTTP transfers on and lets the ad bridge
    // deliver its messages.
    static void Tick(double realDeltaSeconds);

    static void SetStore(std::unique_ptr<KeyValueStore> service);
    static void SetHttp(std::unique_ptr<HttpClient> service);
    static void SetDevice(std::unique_ptr<DeviceInfo> service);
    static void SetClock(std::unique_ptr<Clock> service);
    static void SetFolders(std::unique_ptr<DataFolders> service);
    static void SetAnalytics(std::unique_ptr<engine::Analytics> service);
    static void SetNotifications(std::unique_ptr<engine::Notifications> service);
    static void SetShare(std::unique_ptr<engine::Share> service);
    static void SetUrl(std::unique_ptr<UrlOpener> service);
    static void SetHaptics(std::unique_ptr<engine::Haptics> service);
    static void SetAds(std::unique_ptr<AdBridge> service);
    static void SetPurchases(std::unique_ptr<engine::Purchases> service);
};

}  // namespace engine
