#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/ui/PointerState.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "game/play/GameManager.h"
#include "game/play/Knife.h"
#include "game/play/KnifeManager.h"
#include "game/play/Piece.h"
#include "game/play/PieceManager.h"
#include "game/skills/Skill.h"
#include "tests/game/EventRecorder.h"
#include "tests/game/GameWorld.h"

namespace tw::testing {

// A headless board on the fixture data: bus, managers, pools and the board scene.
class PlayWorld : public GameWorld {
  public:
    GameManager* gm = nullptr;

    explicit PlayWorld(int gameLife = 1)
        : GameWorld({.roots = {std::string(TW_FIXTURES_DIR) + "/play"}, .pools = true}) {
        config().gameLife = gameLife;
        recorder = std::make_unique<Recorder>();
        engine::SceneLoader::Load(rt, "board");
        gm = rt.Find("game/controller")->GetComponent<GameManager>();
    }

    Recorder& events() { return *recorder; }
    PieceManager& pieces() { return *gm->pieceManager; }
    KnifeManager& launcher() { return *gm->knifeManager; }

    // The level window's entry for the player's level gets these pieces.
    void SetLevel(std::vector<std::string> pieceNames, int level = 1) {
        player().level.SetValue(level);
        config().levelConfigs[level].id = level;
        config().levelConfigs[level].pieces = std::move(pieceNames);
    }
    // A press and release at the centre of the screen within one frame.
    void Tap() {
        engine::PointerState p;
        p.position = {540, 960};
        p.pressed = p.released = true;
        engine::UIModule::Get().FeedPointer(p);
        Step();
    }
    // Raises the game start as the HUD does and waits until play accepts taps.
    void StartGame() {
        EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
        Run(0.6);
    }
    // Lets the knife on the launcher settle, taps, and waits for the flight to end.
    void Throw() {
        Tap();
        Run(0.45);
    }

  private:
    std::unique_ptr<Recorder> recorder;
};

}  // namespace tw::testing
