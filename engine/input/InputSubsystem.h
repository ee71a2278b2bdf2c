#pragma once

#include <string>

#include "engine/input/ScriptPlayer.h"
#include "engine/render/PlatformSubsystem.h"

namespace engine {

class Input;

// Feeds the runtime's Input from the platform: mouse (one finger), touch fingers, keys and
// text entry from SDL events, and, with --script FILE, the script's taps and keys before
// each frame. A script that cannot be read stops the run with exit code 2 before the first
// frame, the fault (file:line) on standard error.
//
//   app.AddSubsystem(std::make_unique<engine::InputSubsystem>());
class InputSubsystem : public PlatformSubsystem {
  public:
    std::string_view Name() const override { return "input"; }
    bool Init(Application& app) override;
    void HandleEvent(const SDL_Event& event) override;
    void BeginFrame(double deltaSeconds) override;
    void Shutdown() override;

    // SDL's key name as ours: lower case, "return" as "enter", "ac back" as "back".
    static std::string KeyName(int sdlKeycode);

    bool Scripted() const { return scripted_; }
    const ScriptPlayer& Player() const { return player_; }

  private:
    Application* app_ = nullptr;
    Input* input_ = nullptr;
    ScriptPlayer player_;
    bool scripted_ = false;
};

}  // namespace engine
