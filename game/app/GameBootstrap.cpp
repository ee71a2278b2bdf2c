#include "game/app/GameBootstrap.h"

#include <iostream>

#include "engine/anim/RegisterAnimComponents.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/platform/Platform.h"
#include "engine/render/Application.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RegisterUIComponents.h"
#include "game/app/DataValidator.h"
#include "game/app/EventTrace.h"
#include "game/app/RegisterAppComponents.h"
#include "game/play/RegisterJuiceComponents.h"
#include "game/play/RegisterPlayComponents.h"
#include "game/rewards/RegisterRewardComponents.h"
#include "game/screens/RegisterResultComponents.h"
#include "game/screens/RegisterScreenComponents.h"
#include "game/skills/RegisterSkillComponents.h"

namespace tw {

void GameBootstrap::RegisterAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterRenderComponents();
    engine::RegisterUIComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimComponents();
    RegisterAppComponents();
    RegisterPlayComponents();
    RegisterJuiceComponents();
    RegisterScreenComponents();
    RegisterResultComponents();
    RegisterRewardComponents();
    RegisterSkillComponents();
}

void GameBootstrap::Run(engine::Application& app) {
    const auto& opt = app.Options();
    RegisterAllComponents();
    if (opt.validate) {
        app.Stop(RunDataValidation(std::cout));
        return;
    }
    engine::Platform::InstallDesktop(opt.dataDir);
    if (!opt.trace.empty() && !EventTrace::Open(opt.trace)) {
        engine::Log::Write("cannot write the trace file ", opt.trace);
        app.Stop(2);
        return;
    }
    auto& rt = app.GetRuntime();
    engine::SceneLoader::Install(rt);
    if (!rt.LoadSceneNow("Splash")) {
        engine::Log::Line("the start scene \"Splash\" could not be loaded");
        app.Stop(1);
    }
}

}  // namespace tw
