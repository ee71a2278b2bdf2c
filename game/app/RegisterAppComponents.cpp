/*
 * Adds the app's components to the engine's registry under text names, with the handlers and the
 * one field reachable by name. The strings are the lookup keys, so they must stay the same when a
 * C++ member is renamed.
 */
#include "game/app/RegisterAppComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/app/AbHotFix.h"
#include "game/app/ClientApp.h"
#include "game/app/frame/EventManager.h"

namespace tw {

void RegisterAppComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Add<ClientApp>("ClientApp")
        .Handler("AdStatusListen", &ClientApp::AdStatusListen)
        .Handler("OnVideoAdReward", &ClientApp::OnVideoAdReward);
    r.Add<AbHotFix>("AbHotFix")
        .Field("checkOnStart", &AbHotFix::checkOnStart)
        .Handler("CheckHotFix", &AbHotFix::CheckHotFix);
    r.Add<EventManager>("EventManager")
        .Handler("AdStatusListen", &EventManager::AdStatusListen)
        .Handler("OnVideoAdReward", &EventManager::OnVideoAdReward);
}

}  // namespace tw
