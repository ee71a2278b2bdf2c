#include <memory>

#include "engine/audio/AudioSubsystem.h"
#include "engine/input/InputSubsystem.h"
#include "engine/render/Application.h"
#include "game/app/GameBootstrap.h"

int main(int argc, char** argv) {
    engine::Application app(argc, argv);
    app.SetTitle("Tangy Whirl");
    app.SetIcon("orange");
    app.AcceptFlags(tw::GameBootstrap::Flags());
    app.DescribeFlags(tw::GameBootstrap::FlagHelp());
    app.HeadlessWith(tw::GameBootstrap::HeadlessFlags());
    app.AddSubsystem(std::make_unique<engine::InputSubsystem>());
    app.AddSubsystem(std::make_unique<engine::AudioSubsystem>());
    return app.Run(tw::GameBootstrap::Run);
}
