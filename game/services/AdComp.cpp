/*
 * Passes ad bridge messages on to the ad manager. Deliver is static, so the bridge can hold it
 * without an object; it goes through the live component if there is one and otherwise calls the
 * manager directly, with the same two method names accepted on both paths.
 */
#include "game/services/AdComp.h"

#include "engine/core/Log.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/services/AnotherAdManager.h"

namespace tw {
// The latest component to awake becomes the receiver, replacing any earlier one.
void AdComp::Awake() {
    instance = this;
}

void AdComp::OnVideoAdReward(const std::string& data) {
    if (AnotherAdManager* m = Managers::Ads()) m->OnVideoAdReward(data);
}

void AdComp::AdStatusListen(const std::string& data) {
    if (AnotherAdManager* m = Managers::Ads()) m->AdStatusListen(data);
}

void AdComp::Deliver(const std::string& method, const std::string& data) {
    AdComp* receiver = instance.Get();
    if (!receiver) {
        // No scene yet (or a test without one): the manager still hears the bridge.
        AnotherAdManager* m = Managers::Ads();
        if (m && method == "OnVideoAdReward")
            m->OnVideoAdReward(data);
        else if (m && method == "AdStatusListen")
            m->AdStatusListen(data);
        else
            engine::Log::Write("AdComp: dropped bridge message ", method, " \"", data, "\"");
        return;
    }
    if (method == "OnVideoAdReward")
        receiver->OnVideoAdReward(data);
    else if (method == "AdStatusListen")
        receiver->AdStatusListen(data);
    else
        engine::Log::Write("AdComp: unknown bridge message ", method, " \"", data, "\"");
}

}  // namespace tw
