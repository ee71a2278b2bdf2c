/*
 * Sets the application identity first, because the window title is read back from it, then adds
 * the input and audio subsystems and passes control to the bootstrap's run function, whose result
 * becomes the exit code.
 */
#include <memory>

#include "engine/audio/AudioSubsystem.h"
#include "engine/input/InputSubsystem.h"
#include "engine/platform/AppIdentity.h"
#include "engine/render/Application.h"
#include "game/app/GameBootstrap.h"

int main(int argc, char** argv) {
    engine::AppIdentity::Set(tw::GameBootstrap::Identity());
    engine::Application app(argc, argv, tw::GameBootstrap::Options());
    app.SetTitle(engine::AppIdentity::Get().displayName);
    app.SetIcon("orange");
    app.AddSubsystem(std::make_unique<engine::InputSubsystem>());
    app.AddSubsystem(std::make_unique<engine::AudioSubsystem>());
    return app.Run(tw::GameBootstrap::Run);
}
