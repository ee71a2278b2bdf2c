#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/app/frame/EventArg.h"
#include "game/data/FakeInt.h"
#include "game/play/GAME_STATUS.h"

namespace engine {
class Transform;
}

namespace tw {

class BonusLevel;
class GameUI;
class Juicer;
class Knife;
class KnifeManager;
class PieceManager;
class Skill;
class SkillUI;

// Owns play in the normal mode: the state, lives and score of a run, hits and misses, the win
// check, continue, give-up, pause, quit, the first-level hints and the save of a won level.
class GameManager : public engine::Component {
  public:
    GameManager();
    ~GameManager() override;

    static constexpr float kStartDelay = 0.5f;
    static constexpr float kFailDelay = 0.9f;
    static constexpr float kWinDelay = 3.f;
    // Effects and labels that may be playing at once under the pieces and the canvas.
    static constexpr int kEffectRoom = 256;

    engine::Ref<engine::GameObject> knifeRoot;
    engine::Ref<engine::GameObject> bottom;
    engine::Ref<Juicer> juicer;
    engine::Ref<SkillUI> skillUI;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<GameUI> gameUI;
    engine::Ref<engine::GameObject> tutorial;
    std::unique_ptr<Skill> skill;
    engine::Ref<PieceManager> pieceManager;
    std::unique_ptr<KnifeManager> knifeManager;
    std::string failedReason;
    engine::Ref<BonusLevel> bonusLevel;
    FakeInt score;
    GAME_STATUS gameStatus = GAME_STATUS::WAIT_TO_START;
    bool fail = false;
    bool continueGame = false;
    engine::Ref<engine::GameObject> tutorialTap;
    engine::Ref<engine::GameObject> tutorialTip;
    FakeInt life;
    bool touchLock = false;
    // The first level's hint hidden while the pause card is up (it would show over the dim).
    bool tutorialHiddenByPause = false;

    GAME_STATUS GetGameStatus() const { return gameStatus; }
    void SetGameStatus(GAME_STATUS status) { gameStatus = status; }
    int GetScore() const { return score.GetValue(); }
    void AddScore(int add);
    virtual void ResetLife();
    void CheckGameWin();
    void ClearGameBoard();
    virtual void OnKnifeMiss();
    virtual void OnKnifeHit(Knife* knife, engine::Transform* fruit);
    virtual void OnGameContinue(const EventArg& parameter);
    void ShowSecondTutorial();
    // A tap during play, as the per-frame check passes it on.
    bool CanTap() const;
    void Tap();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  protected:
    void ShowScore(Knife* knife, engine::Transform* fruit);
    void OnGameGiveUp();
    void OnGamePause();
    void OnGameResume();
    void OnGameQuit();
    bool IsBonus() const;
    // The launcher and the skill holder this controller plays with; the challenge controller
    // supplies its own.
    virtual std::unique_ptr<KnifeManager> MakeKnifeManager();
    virtual std::unique_ptr<Skill> MakeSkill();
    virtual void OnStartGame();
    virtual void ResetGame(bool createKnife);
    virtual void SaveGame();
    void InitEvents();
    void RemoveEvents();
    // Charges the skill of the weapon with that id to full.
    void AddSkillEnergy(int weaponId);

    // Counts give-ups and quits: the pending start, failure and continue steps of a level the
    // player has left do not run. A won level still saves.
    int playRun = 0;

  private:
    void ShowTutorial();
    void PreloadEffects();
    void OnGameContinueSlot(const EventArg& parameter) { OnGameContinue(parameter); }
    engine::GameObject* SpawnLabel(engine::GameObject* parent);
};

}  // namespace tw
