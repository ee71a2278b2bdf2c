/*
 * Runs a round of play. Events start, pause, continue and end it; Update passes presses to the
 * knife manager while gameStatus is START; hits raise the score and misses cost lives until the
 * pieces or the lives run out. The start, fail and continue delays capture playRun, which giving
 * up and quitting raise, so a callback from an abandoned run sees another number and does nothing.
 * The flags fail and continueGame tell the next start whether to wipe the score or keep the board.
 * Labels and effects are pooled and must be given back once.
 */
#include "game/play/GameManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"
#include "game/app/Managers.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/AttachHook.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/play/BonusLevel.h"
#include "game/play/FRUIT_TYPE.h"
#include "game/play/FinalCutEffect.h"
#include "game/play/Fruit.h"
#include "game/play/GameUI.h"
#include "game/play/Juicer.h"
#include "game/play/KeepInView.h"
#include "game/play/Knife.h"
#include "game/play/KnifeManager.h"
#include "game/play/Piece.h"
#include "game/play/PieceManager.h"
#include "game/play/PlayConfig.h"
#include "game/play/ScoreHelper.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillUI.h"

namespace tw {

namespace {
constexpr int kSfxScore = 14;
constexpr float kLabelRise = 2.f;

// The HUD's score and hearts: score labels rising from a fruit stop under them.
constexpr const char* kHudRows[] = {"Canvas/BasePanel/Panel/GameMenuPanel/ScoreText",
                                    "Canvas/BasePanel/Panel/GameMenuPanel/Hearts"};

// The lowest edge of the shown HUD rows in world units, and world units per layout unit;
// false when none is shown.
bool HudFloor(float& floor, float& unit) {
    bool found = false;
    for (const char* path : kHudRows) {
        engine::GameObject* go = engine::Runtime::Current().Find(path);
        auto* rect =
            go && go->ActiveInHierarchy() ? go->GetComponent<engine::RectTransform>() : nullptr;
        // A row without height has no usable edge and would divide by zero below. When no row
        // qualifies, floor and unit are left untouched.
        if (!rect || rect->Height() <= 0) continue;
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        floor = found ? std::min(floor, corners[0].y) : corners[0].y;
        // World height over layout height: a row 1.2 units tall in the world and 120 in layout
        // gives 0.01, which turns a font size into world units.
        unit = (corners[1].y - corners[0].y) / rect->Height();
        found = true;
    }
    return found;
}

engine::Text* LabelText(engine::GameObject& go) {
    if (auto* t = go.GetComponent<engine::Text>()) return t;
    return go.GetComponentInChildren<engine::Text>(true);
}

void Despawn(engine::Ref<engine::GameObject>& held) {
    if (engine::GameObject* go = held.Get())
        PrefabPoolManager::Singleton().DespawnObject(go, PREFAB_TYPE::EFFECT);
    // Cleared even when the object is already gone, so a second call with the same handle does
    // nothing.
    held.Reset();
}
}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

std::unique_ptr<KnifeManager> GameManager::MakeKnifeManager() {
    return std::make_unique<KnifeManager>();
}

std::unique_ptr<Skill> GameManager::MakeSkill() {
    return std::make_unique<Skill>(*this);
}

void GameManager::Awake() {
    Global::Singleton().gameManager = this;
    pieceManager = gameObject().GetComponent<PieceManager>();
    score = FakeInt(0);
    life = FakeInt(0);
    knifeManager = MakeKnifeManager();
    if (engine::GameObject* b = engine::Runtime::Current().Find("bonusLevel"))
        bonusLevel = b->GetComponent<BonusLevel>();
    // The search by type covers a bonus level that the lookup by name doesn't find.
    if (!bonusLevel)
        if (auto* b = engine::Runtime::Current().FindObjectOfType<BonusLevel>(true)) bonusLevel = b;
    ResetLife();
    PreloadEffects();
    AttachHook<GameManager>::Run(gameObject());
}

void GameManager::Start() {
    PlayConfig::ReportRecordStartTime(0);
    PlayConfig::ReportEnterMainMenu();
    PreloadEffects();
    // Effects and score labels are put under these while they play: room for them up front.
    if (PieceManager* pm = pieceManager.Get())
        if (engine::GameObject* root = pm->pieceRoot.Get()) root->ReserveChildren(kEffectRoom);
    if (engine::GameObject* canvas = engine::Runtime::Current().Find("Canvas"))
        canvas->ReserveChildren(kEffectRoom);
}

void GameManager::PreloadEffects() {
    auto& pools = PrefabPoolManager::Singleton();
    // The range matches the types for which Fruit::PlayCutEffect plays a splash. Taking one and
    // returning it creates the pool now rather than at the first cut.
    for (int type = 0; type <= 16; ++type) {
        const std::string& effect = PlayConfig::FruitEffect(type);
        if (effect.empty()) continue;
        if (engine::GameObject* go = pools.SpawnObject(effect, PREFAB_TYPE::EFFECT, 5))
            pools.DespawnObject(go, PREFAB_TYPE::EFFECT);
    }
}

// The counterpart of OnDisable. The knife manager made in Awake is kept and initialised again,
// while the skill is built anew on each enable.
void GameManager::OnEnable() {
    Global::Singleton().gameManager = this;
    InitEvents();
    if (knifeManager) knifeManager->Init(*this);
    skill = MakeSkill();
}

void GameManager::OnDisable() {
    RemoveEvents();
    if (skill) skill->OnRemove();
    if (knifeManager) knifeManager->OnRemove();
}

void GameManager::InitEvents() {
    EventManager::StartListening(EVENT_TYPE::OnGameStart, this, &GameManager::OnStartGame);
    EventManager::StartListening(EVENT_TYPE::OnGameContinue, this,
                                 &GameManager::OnGameContinueSlot);
    EventManager::StartListening(EVENT_TYPE::OnGameGiveUp, this, &GameManager::OnGameGiveUp);
    EventManager::StartListening(EVENT_TYPE::OnGamePause, this, &GameManager::OnGamePause);
    EventManager::StartListening(EVENT_TYPE::OnGameResume, this, &GameManager::OnGameResume);
    EventManager::StartListening(EVENT_TYPE::OnGameQuit, this, &GameManager::OnGameQuit);
}

// Must mirror InitEvents entry for entry: a listener left behind would still be called after the
// manager is disabled.
void GameManager::RemoveEvents() {
    EventManager::StopListening(EVENT_TYPE::OnGameStart, this, &GameManager::OnStartGame);
    EventManager::StopListening(EVENT_TYPE::OnGameContinue, this, &GameManager::OnGameContinueSlot);
    EventManager::StopListening(EVENT_TYPE::OnGameGiveUp, this, &GameManager::OnGameGiveUp);
    EventManager::StopListening(EVENT_TYPE::OnGamePause, this, &GameManager::OnGamePause);
    EventManager::StopListening(EVENT_TYPE::OnGameResume, this, &GameManager::OnGameResume);
    EventManager::StopListening(EVENT_TYPE::OnGameQuit, this, &GameManager::OnGameQuit);
}

bool GameManager::IsBonus() const {
    BonusLevel* b = bonusLevel.Get();
    return b && b->IsBonus();
}

void GameManager::AddScore(int add) {
    score.Add(add);
    // Listeners get the new total, not the points just added.
    EventManager::TriggerEvent(EVENT_TYPE::OnLevelScoreChange, EventArg(score.GetValue()));
}

void GameManager::ResetLife() {
    life.SetValue(PlayConfig::GameLife());
}

void GameManager::OnStartGame() {
    // Set by giving up or by quitting before a win. After a win it stays false, so score, lives
    // and skill energy carry over into the next level.
    if (fail) {
        score.SetValue(0);
        fail = false;
        if (skill) skill->ClearEnergy();
        ResetLife();
        EventManager::TriggerEvent(EVENT_TYPE::OnGameLifeRecharge);
    }
    if (auto* b = bottom.Get()) b->SetActive(true);
    if (PieceManager* pm = pieceManager.Get())
        if (auto* root = pm->pieceRoot.Get()) root->SetActive(true);
    ResetGame(true);
}

void GameManager::ResetGame(bool createKnife) {
    touchLock = false;
    PieceManager* pm = pieceManager.Get();
    // Used up here, so the start after this one sets up a fresh board. A continued game keeps its
    // pieces, juices and progress.
    if (continueGame) {
        continueGame = false;
        if (pm) pm->ContinueGame();
    } else {
        gameStatus = GAME_STATUS::WAIT_TO_START;
        if (pm) pm->Init();
        if (Juicer* j = juicer.Get()) {
            j->ClearJuices();
            j->InitPiece();
        }
        EventManager::TriggerEvent(EVENT_TYPE::OnLevelProgressChange, EventArg(0.f));
        EventManager::TriggerEvent(EVENT_TYPE::OnStatsStartPiece, EventArg(1));
        engine::Ref<GameManager> self(this);
        // The run number is copied when the delay starts; if the player quits before it ends,
        // playRun has moved on and the stale callback leaves the new state alone.
        engine::Tweens::DelayedCall(kStartDelay, [self, run = playRun] {
            GameManager* gm = self.Get();
            if (!gm || gm->playRun != run) return;
            gm->gameStatus = GAME_STATUS::START;
            // A bonus level is opened for taps too, but its pieces aren't started from here.
            if (!gm->IsBonus())
                if (PieceManager* p = gm->pieceManager.Get()) p->StartGame();
            gm->ShowTutorial();
            PlayConfig::ReportEnterGame();
        });
        gameStatus = GAME_STATUS::START;
        // The knife is created with the status at START, which then drops back to waiting, so taps
        // are refused until the delayed call above opens play.
        if (createKnife && knifeManager) knifeManager->CreateKnife();
        gameStatus = GAME_STATUS::WAIT_TO_START;
    }
    EventManager::TriggerEvent(EVENT_TYPE::OnLevelScoreChange, EventArg(score.GetValue()));
}

bool GameManager::CanTap() const {
    if (touchLock || gameStatus != GAME_STATUS::START) return false;
    engine::EventSystem* es = engine::EventSystem::Current();
    // A selected UI element means the press belongs to the interface, not to the knife. Without an
    // event system no tap is accepted.
    return es && !es->CurrentSelected();
}

void GameManager::Tap() {
    if (CanTap() && knifeManager) knifeManager->OnClick();
}

void GameManager::Update() {
    // Presses reach play from the input module, or from the pointer fed to the UI directly
    // (scripted runs and tests); either counts once a frame.
    auto& rt = engine::Runtime::Current();
    auto* input = rt.FindModule<engine::Input>();
    auto* ui = rt.FindModule<engine::UIModule>();
    // Both sources are folded into one flag, so a press reported by each of them still throws a
    // single tap.
    bool pressed = (input && input->PressedThisFrame()) || (ui && ui->LastPointer().pressed);
    if (pressed) Tap();
}

void GameManager::OnKnifeHit(Knife* knife, engine::Transform* fruit) {
    if (!IsBonus()) {
        // The combo already counts this fruit, so one knife cutting three fruits earns 1 + 2 + 3 =
        // 6 points.
        AddScore(knife ? knife->combo : 0);
        ShowScore(knife, fruit);
        if (PieceManager* pm = pieceManager.Get())
            EventManager::TriggerEvent(EVENT_TYPE::OnLevelProgressChange,
                                       EventArg(pm->GetProgress()));
    }
    // Has to come before the hint is hidden: it shows its messages just while the hint is still
    // active, which also limits them to the first hit.
    ShowSecondTutorial();
    if (auto* t = tutorial.Get()) t->SetActive(false);
}

engine::GameObject* GameManager::SpawnLabel(engine::GameObject* parent) {
    engine::GameObject* go =
        PrefabPoolManager::Singleton().SpawnObject("score", PREFAB_TYPE::EFFECT);
    if (!go) return nullptr;
    // A label from the pool may still carry tweens from its last use, which would go on moving or
    // fading it. The fade targets the Text component and not the object, so it is killed
    // separately.
    engine::Tweens::Kill(&go->transform.gameObject());
    if (engine::Text* t = LabelText(*go)) engine::Tweens::Kill(t);
    go->SetParent(parent);
    return go;
}

void GameManager::ShowScore(Knife* knife, engine::Transform* fruit) {
    if (!knife || !fruit) return;
    PieceManager* pm = pieceManager.Get();
    FinalCutEffect::ShowEffect(knife, fruit, pm ? pm->GetCurrentPiece() : nullptr);
    engine::GameObject* go = SpawnLabel(engine::Runtime::Current().Find("Canvas"));
    if (!go) return;
    int combo = knife->combo;
    // Flat at first, so the label unfolds vertically when the tween brings its scale to 1.
    go->transform.SetLocalScale({1, 0, 0});
    go->transform.SetPosition(fruit->Position());
    engine::Text* text = LabelText(*go);
    if (text) {
        text->text = "+" + std::to_string(combo);
        text->color = ScoreHelper::GetColor(combo);
        text->fontSize = ScoreHelper::GetFontSize(combo);
        // Set after the colour, which would overwrite it. Combos 1 and 2 stay faint, while 3 and
        // above are fully opaque.
        text->color.a = combo < 3 ? 0.3f : 1.f;
    }
    float rise = kLabelRise;
    float floor = 0, unit = 0;
    if (text && HudFloor(floor, unit)) {
        // The label's top stays under the score however high the fruit was.
        const float half = static_cast<float>(text->fontSize) * unit * 0.6f;
        engine::Vector3 at = go->transform.Position();
        at.y = std::min(at.y, floor - half);
        go->transform.SetPosition(at);
        // The rise is cut to the room left under the HUD. With a floor of 4 and a half height of
        // 0.3, a fruit at 2.5 lets the label rise 1.2 instead of 2; a fruit at 5 puts it at 3.7
        // with no rise at all.
        rise = std::clamp(floor - half - at.y, 0.f, kLabelRise);
    }
    engine::Tweens::Scale(*go, 1.f, 0.3f).SetEase(engine::Ease::OutBack);
    engine::Tweens::MoveY(*go, rise, 1.2f).SetRelative();
    engine::Ref<engine::GameObject> label(go);
    auto giveBack = [label] {
        if (auto* g = label.Get())
            PrefabPoolManager::Singleton().DespawnObject(g, PREFAB_TYPE::EFFECT);
    };
    if (text) {
        engine::Text* t = text;
        // Waits 0.8 seconds and fades for 0.4, so it ends together with the 1.2 second rise and
        // can hand the label back at that moment. The branch without text waits the same 1.2
        // seconds.
        engine::Tweens::To([t] { return t->color.a; }, [t](float a) { t->color.a = a; }, 0.f, 0.4f,
                           t)
            .SetDelay(0.8f)
            .OnComplete(giveBack);
    } else {
        engine::Tweens::DelayedCall(1.2f, giveBack);
    }
    PlayConfig::PlaySFX(kSfxScore);
}

void GameManager::OnKnifeMiss() {
    // A knife that misses after the last life is gone, or after the win, costs nothing, because
    // the status has left START by then.
    if (gameStatus != GAME_STATUS::START || IsBonus()) return;
    if (life.GetValue() > 0) life.Add(-1);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameLifeChange, EventArg(life.GetValue()));
    if (GameUI* ui = gameUI.Get()) ui->ShowDead();
    if (life.GetValue() > 0) return;
    // Changed at once, although the board is cleared after the delay, so taps and further misses
    // are refused in between.
    gameStatus = GAME_STATUS::FAIL;
    PlayConfig::ReportFirstKnifeMiss();
    engine::Ref<GameManager> self(this);
    engine::Tweens::DelayedCall(kFailDelay, [self, run = playRun] {
        GameManager* gm = self.Get();
        if (!gm || gm->playRun != run) return;
        gm->ClearGameBoard();
        PieceManager* pm = gm->pieceManager.Get();
        Piece* piece = pm ? pm->GetCurrentPiece() : nullptr;
        // Built from the fruits still uncut, before the piece manager hears of the failure: four
        // left gives "miss4".
        gm->failedReason = "miss" + std::to_string(piece ? piece->GetFruitRemainCount() : 0);
        if (pm) pm->OnGameFailed();
        EventManager::TriggerEvent(EVENT_TYPE::OnGameFailed,
                                   EventArg(pm ? pm->GetPieceIndex() + 1 : 1));
    });
}

void GameManager::CheckGameWin() {
    if (gameStatus != GAME_STATUS::START) return;
    PieceManager* pm = pieceManager.Get();
    if (!pm) return;
    // Knives are cleared as soon as the current piece is finished, before the piece manager is
    // asked to move on.
    if (pm->CheckCurrentPieceFinished() && knifeManager) knifeManager->ClearKnifies();
    if (pm->CheckNextPiece()) {
        // Leaving START here makes later calls return at the top, so the win is scheduled once.
        gameStatus = GAME_STATUS::WIN;
        engine::Ref<GameManager> self(this);
        // Not tied to playRun, unlike the fail delay: OnGameQuit leaves a WIN status standing, and
        // the level just won is still saved.
        engine::Tweens::DelayedCall(kWinDelay, [self] {
            GameManager* gm = self.Get();
            if (!gm) return;
            gm->SaveGame();
            gm->ClearGameBoard();
            EventManager::TriggerEvent(EVENT_TYPE::OnGameFinishLevel);
        });
    }
}

void GameManager::OnGameContinue(const EventArg&) {
    continueGame = true;
    PieceManager* pm = pieceManager.Get();
    Piece* piece = pm ? pm->GetCurrentPiece() : nullptr;
    int n = 0;
    if (piece) {
        // Holds the piece while its fruits are scaled up; the delayed call below releases it.
        piece->pause = true;
        auto& pools = PrefabPoolManager::Singleton();
        for (Fruit* f : piece->GetAllFruits()) {
            if (f->IsRemove()) continue;
            // Counts uncut fruits and not positions in the list, so removed ones leave no gap in
            // the staggered start.
            int k = n++;
            engine::GameObject* fx = pools.SpawnObject("tobig", PREFAB_TYPE::EFFECT);
            if (fx) {
                fx->SetParent(f->gameObject().Parent());
                fx->transform.SetPosition(f->transform().Position());
                fx->SetActive(false);
            }
            // The size a fruit settles at for the rest of the piece. A type scale of 1 gives 1.3,
            // after a peak of 1.9; a watermelon of the same scale settles at 1.2.
            float b = PlayConfig::FruitScale(static_cast<int>(f->type)) +
                      (f->type == FRUIT_TYPE::WATERMELON ? 0.2f : 0.3f);
            engine::Ref<engine::GameObject> effect(fx);
            engine::GameObject& fruitGo = f->gameObject();
            // Fruits start a tenth of a second apart: the first after 0.9 seconds, the third after
            // 1.1. The effect appears with the growth and stays one second beyond it.
            engine::Tweens::NewSequence()
                .AppendInterval(0.9f + 0.1f * k)
                .AppendCallback([effect] {
                    if (auto* e = effect.Get()) e->SetActive(true);
                })
                .Append(engine::Tweens::Scale(fruitGo, {b + 0.6f, b + 0.6f, 1}, 0.3f))
                .Append(engine::Tweens::Scale(fruitGo, {b, b, 1}, 0.15f))
                .AppendInterval(1.f)
                .AppendCallback([effect] {
                    if (auto* e = effect.Get())
                        PrefabPoolManager::Singleton().DespawnObject(e, PREFAB_TYPE::EFFECT);
                })
                .SetTarget(&fruitGo);
        }
    }
    gameStatus = GAME_STATUS::PAUSED;
    engine::Ref<GameManager> self(this);
    engine::Ref<Piece> held(piece);
    // Grows with the fruit count so that the last one is done first: with four fruits, its scaling
    // ends at 1.2 + 0.45 = 1.65 seconds and play resumes at 1.9.
    engine::Tweens::DelayedCall(1.5f + 0.1f * n, [self, held, run = playRun] {
        GameManager* gm = self.Get();
        if (!gm || gm->playRun != run) return;
        if (Piece* p = held.Get()) p->pause = false;
        gm->gameStatus = GAME_STATUS::START;
        if (gm->knifeManager) gm->knifeManager->CreateKnife();
        // Needs the START status set just above, or it would return at once. It settles a piece
        // that has no uncut fruit left when play resumes.
        gm->CheckGameWin();
        EventManager::TriggerEvent(EVENT_TYPE::OnGameLifeRecharge);
    });
    // Lives are refilled immediately, while the recharge event waits until play resumes.
    ResetLife();
}

void GameManager::OnGameGiveUp() {
    // Cancels a start, fail or continue delay still pending from this run.
    ++playRun;
    fail = true;
    // The score is still intact here; the fail flag has it wiped at the next start.
    if (PlayerData* p = PlayConfig::Player()) p->highscore.SetMax(score.GetValue());
    EventManager::TriggerEvent(EVENT_TYPE::OnLevelProgressChange, EventArg(0.f));
    if (PieceManager* pm = pieceManager.Get()) pm->OnGameFinished();
}

void GameManager::OnGamePause() {
    touchLock = true;
    engine::GameObject* t = tutorial.Get();
    // Remembered just when the hint was visible, so resuming doesn't bring up a hint that wasn't
    // there before the pause. The game status is left alone; touchLock alone blocks the taps.
    if (t && t->ActiveSelf()) {
        t->SetActive(false);
        if (auto* tap = tutorialTap.Get()) tap->SetActive(false);
        tutorialHiddenByPause = true;
    }
}

void GameManager::OnGameResume() {
    touchLock = false;
    if (!tutorialHiddenByPause) return;
    tutorialHiddenByPause = false;
    if (auto* t = tutorial.Get()) t->SetActive(true);
    if (auto* tap = tutorialTap.Get()) tap->SetActive(true);
}

void GameManager::OnGameQuit() {
    ++playRun;
    // Quitting after a win keeps the score and energy for the next level; otherwise the run counts
    // as lost and both are dropped.
    if (gameStatus != GAME_STATUS::WIN) {
        fail = true;
        score.SetValue(0);
        if (skill) {
            skill->HideBoard();
            skill->ClearEnergy();
        }
        gameStatus = GAME_STATUS::FAIL;
    }
    // A pause may have set this lock and the hint flag below; both are cleared so that neither
    // carries over into the next run.
    touchLock = false;
    if (PieceManager* pm = pieceManager.Get()) pm->OnGameFinished();
    ClearGameBoard();
    EventManager::TriggerEvent(EVENT_TYPE::OnLevelProgressChange, EventArg(0.f));
    Despawn(tutorialTap);
    tutorialHiddenByPause = false;
}

void GameManager::ClearGameBoard() {
    if (knifeManager) knifeManager->ClearKnifies();
    if (auto* b = bottom.Get()) b->SetActive(false);
    if (auto* t = tutorial.Get()) t->SetActive(false);
    Despawn(tutorialTip);
}

void GameManager::SaveGame() {
    PlayerData* p = PlayConfig::Player();
    if (p) {
        // The player data is brought fully up to date, with juice and level included, before it is
        // written below.
        if (p->bonusPassed == 1) p->bonusPassed = 0;
        if (Juicer* j = juicer.Get()) p->juices.push_back(j->GetJuiceID());
        p->level.Add(1);
    }
    // On disk before the win is announced.
    if (SaveManager* s = Managers::Save()) {
        s->SaveData();
        s->WaitForSaves();
    }
    if (ConfigManager* c = Managers::Config()) c->PreloadLevel(1);
}

void GameManager::ShowTutorial() {
    PieceManager* pm = pieceManager.Get();
    // The hint belongs to the first piece of level 1.
    if (PlayConfig::CurrentLevel() != 1 || !pm || pm->GetPieceIndex() != 0) return;
    engine::GameObject* t = tutorial.Get();
    if (!t) return;
    t->SetActive(true);
    // The previous label goes back first, since its handle is overwritten below and it would
    // otherwise stay on screen.
    Despawn(tutorialTap);
    engine::GameObject* go = SpawnLabel(canvas.Get());
    if (!go) return;
    go->transform.SetLocalScale({1, 1, 1});
    go->transform.SetPosition(t->transform.Position() + engine::Vector3(0.6f, -2, 0));
    if (engine::Text* text = LabelText(*go))
        text->text = LangManager::Translate("tutorial_tap", "TAP");
    tutorialTap = go;
}

void GameManager::ShowSecondTutorial() {
    engine::GameObject* t = tutorial.Get();
    if (!t || !t->ActiveSelf()) return;
    Despawn(tutorialTap);
    engine::Vector3 at = t->transform.Position();
    if (engine::GameObject* cool = SpawnLabel(canvas.Get())) {
        cool->transform.SetLocalScale({0, 0, 0});
        cool->transform.SetPosition(at + engine::Vector3(-4, 1, 0));
        if (engine::Text* text = LabelText(*cool)) {
            text->text = LangManager::Translate("tutorial_cool", "COOL!");
            text->color = engine::Color::White();
            text->fontSize = 90;
        }
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Scale(*cool, 1.f, 0.2f).SetEase(engine::Ease::InQuad))
            .AppendInterval(1.f)
            .Append(engine::Tweens::Scale(*cool, 0.f, 0.2f).SetEase(engine::Ease::InQuad))
            .SetTarget(cool);
        engine::Ref<engine::GameObject> held(cool);
        // The growing, holding and shrinking above take 0.2 + 1 + 0.2 = 1.4 seconds, so the label
        // is returned as it vanishes. The tip below waits the same 1.4 seconds and so follows it.
        engine::Tweens::DelayedCall(1.4f, [held] {
            if (auto* g = held.Get())
                PrefabPoolManager::Singleton().DespawnObject(g, PREFAB_TYPE::EFFECT);
        });
    }
    Despawn(tutorialTip);
    if (engine::GameObject* tip = SpawnLabel(canvas.Get())) {
        tip->transform.SetLocalScale({0, 0, 0});
        tip->transform.SetPosition(at + engine::Vector3(-4, 0, 0));
        if (auto* rt = tip->GetComponent<engine::RectTransform>()) {
            rt->SetSizeDelta({900, 300});
            // Whole on screen: at the hint's place the box would hang over the left edge.
            engine::GameObject* parent = tip->Parent();
            float scale = parent ? std::fabs(parent->transform.LossyScale().x) : 1.f;
            // Half the box width plus a margin of 40, in world units: at a parent scale of 0.01
            // that is 490 * 0.01 = 4.9.
            KeepInView(*tip, (900.f / 2 + 40) * scale);
        }
        if (engine::Text* text = LabelText(*tip)) {
            text->text = LangManager::Translate("tutorial_tip", "Now slice all fruits!");
            text->color = engine::Color::White();
            text->fontSize = 70;
        }
        engine::Tweens::NewSequence()
            .AppendInterval(1.4f)
            .Append(engine::Tweens::Scale(*tip, 1.f, 0.2f).SetEase(engine::Ease::InQuad))
            .AppendInterval(3.f)
            .Append(engine::Tweens::Scale(*tip, 0.f, 0.2f).SetEase(engine::Ease::InQuad))
            .SetTarget(tip);
        tutorialTip = tip;
        engine::Ref<GameManager> self(this);
        engine::Ref<engine::GameObject> held(tip);
        // The tip's sequence lasts 1.4 + 0.2 + 3 + 0.2 = 4.8 seconds, so it has shrunk away before
        // it is returned.
        engine::Tweens::DelayedCall(5.f, [self, held] {
            GameManager* gm = self.Get();
            // By now the board may have been cleared or another tip shown; the comparison keeps
            // this timer from returning a different tip early.
            if (gm && gm->tutorialTip == held.Get()) Despawn(gm->tutorialTip);
        });
    }
}

void GameManager::AddSkillEnergy(int weaponId) {
    const WeaponConfig* w = PlayConfig::Weapon(weaponId);
    // An unknown weapon, or one without a skill, charges nothing.
    if (!w || w->skill <= 0 || !skill) return;
    const SkillConfig* s = PlayConfig::SkillRecord(w->skill);
    int n = s ? s->energy : 0;
    // Energy goes in one unit per call, so a skill record with energy 3 makes three calls.
    for (int i = 0; i < n; ++i) skill->AddEnergy();
}

}  // namespace tw
