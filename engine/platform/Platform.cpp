/*
 * Holds one process-wide set of platform services and hands them out by reference. An accessor
 * fills its empty slot with a quiet default on first use, while the Set functions put a chosen
 * service there and destroy the one before it. InstallDesktop goes through those same setters,
 * building the folders first because the store, analytics and notifications all take their paths
 * from them. Tick drives the services that need regular time, and ResetToDefaults empties the
 * slots so that the defaults come back on demand.
 */
#include "engine/platform/Platform.h"

#include <unistd.h>

#include <filesystem>

#include "engine/platform/AppIdentity.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/DesktopDeviceInfo.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopShare.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/FileKeyValueStore.h"
#include "engine/platform/Files.h"
#include "engine/platform/FixedClock.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingNotifications.h"
#include "engine/platform/RecordingShare.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SystemClock.h"
#include "engine/platform/TestAdBridge.h"
#include "engine/platform/TestDeviceInfo.h"
#include "engine/platform/TestPurchases.h"

namespace engine {
namespace {

// A null slot means that the service has not been made or installed yet, and Get relies on this to
// decide when to build a default.
struct Services {
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<DeviceInfo> device;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<DataFolders> folders;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<Share> share;
    std::unique_ptr<UrlOpener> url;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<AdBridge> ads;
    std::unique_ptr<Purchases> purchases;
};

// The stand-in user folder belongs to this process and goes when it exits.
struct QuietUserFolder {
    // The process id keeps programs running side by side out of each other's files: a folder name
    // of "game" in process 4321 gives "game-4321" under the temp folder. Only the string is built
    // here.
    std::string path = (std::filesystem::temp_directory_path() /
                        (AppIdentity::Get().folder + "-" + std::to_string(::getpid())))
                           .string();
    // Runs during static destruction at a normal exit. The Services object is constructed before
    // this one, so it is destroyed later, and the services still exist when the folder goes.
    ~QuietUserFolder() { Files::Delete(path); }
};

// The static folder is made once, so default folders built again after ResetToDefaults point to
// the same path, with whatever was written there before.
std::unique_ptr<DataFolders> QuietFolders() {
    static QuietUserFolder folder;
    auto folders = std::make_unique<DataFolders>();
    folders->SetUserDataDir(folder.path);
    return folders;
}

// A function-local static is constructed on the first call, so the slots are ready even when
// another static initialiser asks for a service.
Services& Installed() {
    static Services services;
    return services;
}

// Each accessor makes its default on first use, so an untouched service costs nothing.
template <typename T, typename Make>
T& Get(std::unique_ptr<T>& slot, Make make) {
    // Only an empty slot calls make, so a default does not displace an installed service. Passing
    // null to a Set function therefore brings the default back at the next access.
    if (!slot) slot = make();
    return *slot;
}

}  // namespace

KeyValueStore& Platform::Store() {
    return Get(Installed().store, [] { return std::make_unique<MemoryKeyValueStore>(); });
}
HttpClient& Platform::Http() {
    return Get(Installed().http, [] { return std::make_unique<HttpClient>(); });
}
DeviceInfo& Platform::Device() {
    return Get(Installed().device, [] { return std::make_unique<TestDeviceInfo>(); });
}
Clock& Platform::GetClock() {
    return Get(Installed().clock, [] { return std::make_unique<FixedClock>(); });
}
DataFolders& Platform::Folders() {
    return Get(Installed().folders, &QuietFolders);
}
engine::Analytics& Platform::Analytics() {
    return Get(Installed().analytics, [] { return std::make_unique<RecordingAnalytics>(); });
}
engine::Notifications& Platform::Notifications() {
    return Get(Installed().notifications,
               [] { return std::make_unique<RecordingNotifications>(); });
}
engine::Share& Platform::Share() {
    return Get(Installed().share, [] { return std::make_unique<RecordingShare>(); });
}
UrlOpener& Platform::Url() {
    return Get(Installed().url, [] { return std::make_unique<RecordingUrlOpener>(); });
}
engine::Haptics& Platform::Haptics() {
    return Get(Installed().haptics, [] { return std::make_unique<RecordingHaptics>(); });
}
AdBridge& Platform::Ads() {
    return Get(Installed().ads, [] { return std::make_unique<TestAdBridge>(); });
}

// The move assignment stores the new pointer before it deletes the old service, so a destructor
// that asks for the store already gets the new one. The other setters work the same way.
void Platform::SetStore(std::unique_ptr<KeyValueStore> service) {
    Installed().store = std::move(service);
}
void Platform::SetHttp(std::unique_ptr<HttpClient> service) {
    Installed().http = std::move(service);
}
void Platform::SetDevice(std::unique_ptr<DeviceInfo> service) {
    Installed().device = std::move(service);
}
void Platform::SetClock(std::unique_ptr<Clock> service) {
    Installed().clock = std::move(service);
}
void Platform::SetFolders(std::unique_ptr<DataFolders> service) {
    Installed().folders = std::move(service);
}
// Parameter types are looked up in the scope of Platform, where plain Analytics names the
// accessor, hence the engine:: prefix.
void Platform::SetAnalytics(std::unique_ptr<engine::Analytics> service) {
    Installed().analytics = std::move(service);
}
void Platform::SetNotifications(std::unique_ptr<engine::Notifications> service) {
    Installed().notifications = std::move(service);
}
void Platform::SetShare(std::unique_ptr<engine::Share> service) {
    Installed().share = std::move(service);
}
void Platform::SetUrl(std::unique_ptr<UrlOpener> service) {
    Installed().url = std::move(service);
}
void Platform::SetHaptics(std::unique_ptr<engine::Haptics> service) {
    Installed().haptics = std::move(service);
}
engine::Purchases& Platform::Purchases() {
    return Get(Installed().purchases, [] { return std::make_unique<TestPurchases>(); });
}
void Platform::SetPurchases(std::unique_ptr<engine::Purchases> service) {
    Installed().purchases = std::move(service);
}
void Platform::SetAds(std::unique_ptr<AdBridge> service) {
    Installed().ads = std::move(service);
}

void Platform::Tick(double realDeltaSeconds) {
    // Looks at the slot instead of calling Http(), which would create a client merely to poll it.
    if (Installed().http) Installed().http->Poll();
    // Goes through the accessor, so the first Tick creates the default ad bridge if none is
    // installed.
    Ads().Tick(realDeltaSeconds);
}

void Platform::ResetToDefaults() {
    // Assigning an empty Services destroys the installed services at once; replacements are built
    // only when an accessor next asks.
    Installed() = Services{};
}

// Leaves the Http and Purchases slots alone: a service set earlier stays, and an empty slot gets
// its default on first use.
void Platform::InstallDesktop(const std::string& dataDir) {
    auto folders = std::make_unique<DataFolders>();
    if (!dataDir.empty()) folders->SetUserDataDir(dataDir);
    // Must be read before the move below, which leaves the local pointer null.
    const std::string userDir = folders->UserDataDir();
    SetFolders(std::move(folders));
    // The disk wait of a save is the writer thread's, not the caller's; callers that announce a
    // saved change Flush first.
    auto store = std::make_unique<FileKeyValueStore>(userDir);
    store->SetWriteBehind(true);
    SetStore(std::move(store));
    // Installed before the notifications are built, because their callback calls GetClock, which
    // would fill an empty slot with a FixedClock.
    SetClock(std::make_unique<SystemClock>());
    SetDevice(std::make_unique<DesktopDeviceInfo>());
    SetAnalytics(std::make_unique<DesktopAnalytics>(Files::Join(userDir, "analytics.jsonl")));
    // Reads the clock installed at the time of each Send, so a replaced clock is honoured.
    auto notifications = std::make_unique<DesktopNotifications>(
        Files::Join(userDir, "notifications.json"), [] { return GetClock().NowUtcMillis(); });
    notifications->TakeDue();
    SetNotifications(std::move(notifications));
    SetShare(std::make_unique<DesktopShare>());
    SetUrl(std::make_unique<DesktopUrlOpener>());
    SetHaptics(std::make_unique<DesktopHaptics>());
    auto ads = std::make_unique<TestAdBridge>();
    ads->SetLogging(true);
    SetAds(std::move(ads));
}

}  // namespace engine
