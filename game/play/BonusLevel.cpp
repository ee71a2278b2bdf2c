/*
 * Runs a timed shower of fruit inside a normal game. The game start event plays a title sequence
 * whose last callback starts two things side by side: a chain of delayed calls that throws one
 * fruit each, and a countdown routine that stops the chain and leads through two delayed steps to
 * the win status, the finish event and the save. The frame update returns fallen fruit to the
 * pool, moves the time bar and shows the tap hint. The pause, resume and quit handlers work on the
 * same loop flag, timer, fruit list and tween handles, so a new timed step needs a handle they can
 * reach.
 */
#include "game/play/BonusLevel.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIModule.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/EventManager.h"
#include "game/data/LevelConfig.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"
#include "game/play/Fruit.h"
#include "game/play/GameManager.h"
#include "game/play/Juicer.h"
#include "game/play/PieceManager.h"
#include "game/play/PlayConfig.h"
#include "game/services/SocialAndStats.h"

namespace tw {

namespace {
using engine::Vector2;
using engine::Vector3;

constexpr const char* kProgressPath = "Canvas/BasePanel/Panel/UILevel/LevelProgressSlider";
constexpr const char* kLevelTextPath = "Canvas/BasePanel/Panel/UILevel/LevelText";
constexpr const char* kBackButtonPath = "Canvas/BasePanel/Panel/GameMenuPanel/GoBackButton";
constexpr const char* kGoldPanelPath = "Canvas/BasePanel/Panel/GoldPanel";
// World height below which a thrown fruit counts as gone and returns to the pool.
constexpr float kFallOutY = -12;
// Added to the start position over the whole bonus time, so the tip runs from 260 to -260 in its
// parent's units.
constexpr float kTipTravel = -520;
constexpr float kTipStart = 260;
// Seconds without a tap before the tap hint appears.
constexpr float kTapHintDelay = 0.8f;
constexpr int kThrownTypes = 11;  // apple to strawberry

// Null is accepted, so callers can pass the result of a lookup directly; the two overloads below
// rely on the same tolerance.
void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void SetShown(const char* path, bool shown) {
    SetShown(engine::Runtime::Current().Find(path), shown);
}

template <typename C>
void SetShown(const engine::Ref<C>& c, bool shown) {
    if (auto* p = c.Get()) p->gameObject().SetActive(shown);
}

// An empty sprite name leaves the juicer as it looks now, so a level without its own juicer sprite
// needs no special case.
void SetJuicerSprite(const std::string& sprite) {
    GameManager* gm = Managers::Game();
    if (!gm || !gm->juicer || sprite.empty()) return;
    if (auto* r = gm->juicer->gameObject().GetComponent<engine::SpriteRenderer>())
        r->SetSprite(sprite);
}

void ClearJuicer() {
    if (GameManager* gm = Managers::Game(); gm && gm->juicer) gm->juicer->ClearJuices();
}

// A press that began this frame with no UI element selected. Presses come from the input
// module, or from the pointer fed to the UI directly (scripted runs and tests).
bool TapBegan() {
    auto& rt = engine::Runtime::Current();
    auto* input = rt.FindModule<engine::Input>();
    auto* ui = rt.FindModule<engine::UIModule>();
    bool pressed = (input && input->PressedThisFrame()) || (ui && ui->LastPointer().pressed);
    if (!pressed) return false;
    engine::EventSystem* es = engine::EventSystem::Current();
    return !(es && es->CurrentSelected());
}

engine::GameObject* TitleObject(const engine::Ref<engine::SkeletonAnimation>& anim) {
    return anim ? &anim->gameObject() : nullptr;
}

// The tracks are cleared first so that a title shown in an earlier game starts over instead of
// continuing from its old state.
void PlayTitle(const engine::Ref<engine::SkeletonAnimation>& anim) {
    if (!anim) return;
    anim->ClearTracks();
    anim->SetAnimation(0, "animation", false);
}

// The body leaves the physics world with the fruit; its component stays disabled on the pooled
// copy, so that the next throw of that copy makes no new one.
void DropFruit(engine::GameObject& go) {
    if (auto* body = go.GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        body->SetEnabled(false);
    }
    PrefabPoolManager::Singleton().DespawnObject(&go, PREFAB_TYPE::FRUIT);
}
}  // namespace

// The higher threshold has to be tested first: 80 cuts pass both tests and must give 0, while 74
// fall through to 1 and 49 to 2.
int BonusLevel::GradeOf(int cuts) {
    if (cuts >= 75) return 0;
    if (cuts >= 50) return 1;
    return 2;
}

int BonusLevel::GetBonusLevel() const {
    return GradeOf(cutCount.GetValue());
}

// A missing player or level configuration counts as no bonus. The answer also turns false once the
// closing steps set bonusPassed, and from then on the handlers that ask here ignore their events.
bool BonusLevel::IsBonus() {
    PlayerData* player = PlayConfig::Player();
    if (!player || player->bonusPassed != 0) return false;
    const LevelConfig* level = PlayConfig::Level(player->level.GetValue());
    return level && level->bonus;
}

// A path that is not found leaves its reference empty, and the later code tests each reference
// before using it.
void BonusLevel::Awake() {
    engine::Runtime& rt = engine::Runtime::Current();
    if (auto* go = rt.Find(kProgressPath)) progressImg = go->GetComponent<engine::Slider>();
    if (auto* go = rt.Find(kLevelTextPath)) progressText = go->GetComponent<engine::Text>();
    CreateLevelImageAndTip();
    cutCount = 0;
}

// Without the progress slider nothing is built, and the time bar, tip and star references stay
// empty. What is built starts hidden.
void BonusLevel::CreateLevelImageAndTip() {
    if (!progressImg) return;
    engine::GameObject* fillArea = nullptr;
    // The bar and tip go beside the slider's own fill, under the fill's parent; the slider itself
    // is the fallback when there is no fill or it has no parent.
    if (progressImg->fillRect) fillArea = progressImg->fillRect->gameObject().Parent();
    if (!fillArea) fillArea = &progressImg->gameObject();

    engine::GameObject& bar = engine::GameObject::Create("bonusTimeBar", fillArea);
    bar.AddComponent<engine::RectTransform>();
    auto& image = bar.AddComponent<engine::UIImage>();
    image.sprite = levelSpriteBonus;
    image.SetNativeSize();
    // The filled type lets Update shorten the bar through fillAmount alone, without resizing it.
    image.type = engine::UIImage::Type::Filled;
    image.fillMethod = engine::UIImage::FillMethod::Horizontal;
    image.fillOrigin = 0;
    bar.transform.SetLocalScale({1, 1, 1});
    bar.transform.SetLocalPosition({-2.6f, 0, 0});
    bar.SetActive(false);
    levelImage = image;

    engine::GameObject& tip = engine::GameObject::Create("bonusTimeTip", fillArea);
    auto& tipRect = tip.AddComponent<engine::RectTransform>();
    auto& tipImage = tip.AddComponent<engine::UIImage>();
    tipImage.sprite = levelSpriteTip;
    tipImage.SetNativeSize();
    tip.transform.SetLocalScale({1, 1, 1});
    tip.transform.SetLocalPosition({0, 0, 0});
    tip.SetActive(false);
    lineTip = tipRect;

    if (auto* star = PrefabPoolManager::Singleton().SpawnObject("linestar", PREFAB_TYPE::EFFECT)) {
        star->SetParent(&progressImg->gameObject(), false);
        star->transform.SetLocalScale({100, 100, 100});
        star->SetActive(false);
        lineEffect = star;
    }
}

// Each registration here needs its exact counterpart in OnDisable. The start event goes through a
// non-virtual wrapper, which calls the virtual OnStartGame so that a derived class can replace it.
void BonusLevel::OnEnable() {
    EventManager::StartListening(EVENT_TYPE::OnGameStart, this, &BonusLevel::OnStartGameEvent);
    EventManager::StartListening(EVENT_TYPE::OnGameQuit, this, &BonusLevel::OnGameQuit);
    EventManager::StartListening(EVENT_TYPE::OnGamePause, this, &BonusLevel::OnGamePause);
    EventManager::StartListening(EVENT_TYPE::OnGameResume, this, &BonusLevel::OnGameResume);
    EventManager::StartListening(EVENT_TYPE::OnFruitCut, this, &BonusLevel::OnFruitCut);
}

void BonusLevel::OnDisable() {
    EventManager::StopListening(EVENT_TYPE::OnGameStart, this, &BonusLevel::OnStartGameEvent);
    EventManager::StopListening(EVENT_TYPE::OnGameQuit, this, &BonusLevel::OnGameQuit);
    EventManager::StopListening(EVENT_TYPE::OnGamePause, this, &BonusLevel::OnGamePause);
    EventManager::StopListening(EVENT_TYPE::OnGameResume, this, &BonusLevel::OnGameResume);
    EventManager::StopListening(EVENT_TYPE::OnFruitCut, this, &BonusLevel::OnFruitCut);
}

void BonusLevel::OnStartGame(const EventArg&) {
    // A challenge game starts with the same event while this level's controller is away: the
    // player's bonus level number must not run a shower under it (it would end that game).
    GameManager* owner = Managers::Game();
    if (owner && owner->bonusLevel.Get() != this) return;
    if (!IsBonus()) {
        SetShown(kBackButtonPath, true);
        SetShown(kGoldPanelPath, true);
        return;
    }

    // A title left from an earlier start would still reach its last callback and start the
    // throwing a second time.
    titleTween.Kill();
    engine::Sequence title = engine::Tweens::NewSequence();
    if (engine::GameObject* titleGo = TitleObject(enterAnimation)) {
        engine::GameObject& go = *titleGo;
        // Tweens still running on the title would fight with the position and scale set next.
        engine::Tweens::Kill(go.transform);
        go.transform.SetPosition({0, 3.3f, 0});
        go.transform.SetLocalScale({1, 1, 1});
        go.SetActive(true);
        PlayTitle(enterAnimation);
        // Without a slider the title shrinks where it stands, because the target equals its start
        // position.
        Vector3 barPos = progressImg ? progressImg->transform().Position() : Vector3(0, 3.3f, 0);
        // The title holds for 1.5 seconds, then flies to the bar for 0.3 seconds. During that
        // flight it swells to 1.5 until 1.65 and shrinks to 0.3 until 1.8, so the bar appearing at
        // 1.78 seems to take its place.
        title.Insert(1.5f, engine::Tweens::Scale(go, 1.5f, 0.15f).SetEase(engine::Ease::InQuad))
            .Insert(1.65f, engine::Tweens::Scale(go, 0.3f, 0.15f).SetEase(engine::Ease::OutQuad))
            .Insert(1.5f, engine::Tweens::Move(go, barPos, 0.3f).SetEase(engine::Ease::InQuad));
    }
    // The callbacks hold a reference rather than the bare pointer, so they can tell that the level
    // is gone and do nothing.
    engine::Ref<BonusLevel> self(this);
    title
        .InsertCallback(1.78f,
                        [self] {
                            BonusLevel* b = self.Get();
                            if (!b) return;
                            if (b->progressText) b->progressText->text = "CRAZY LEVEL";
                            SetShown(b->levelImage, true);
                        })
        .InsertCallback(2.5f, [self] {
            BonusLevel* b = self.Get();
            if (!b) return;
            SetShown(TitleObject(b->enterAnimation), false);
            b->StartLoop();
        });
    // The handle is kept for pause, resume and quit, which have to hold, continue or drop the
    // title.
    titleTween = title.SetTarget(this);

    // The label stays blank until the title reaches the bar and its callback writes the new text.
    if (progressText) progressText->text.clear();
    if (levelImage) levelImage->fillAmount = 1;
    if (lineTip) {
        lineTip->transform().SetLocalPosition({kTipStart, 0, 0});
        lineTip->transform().SetLocalScale({1, 0, 1});
    }
    SetJuicerSprite(juicerSprite);
    SetShown(gameScore, false);
    if (auto* star = lineEffect.Get()) {
        star->SetActive(true);
        // Parked far outside the view, because Update moves the star to the tip only once the
        // throwing has begun.
        star->transform.SetPosition({65535, 65535, 0});
    }
    cutCount = 0;
    // Two counters run side by side: cutCount rises with the cut event and decides the grade,
    // while showCount rises in RefreshCountLabel and is what the label shows, so the label can lag
    // behind.
    showCount = 0;
    SetShown(coinBg.Get(), true);
    SetShown(kBackButtonPath, false);
    SetShown(kGoldPanelPath, false);
    lastClick = 0;
    SetShown(tapAnimation.Get(), false);
    if (coinText) coinText->text = std::to_string(showCount);
}

// The flag must be set before Loop is called, since Loop returns at once without it. A countdown
// still running is stopped so that only one can end the level.
void BonusLevel::StartLoop() {
    loop = true;
    timer = 0;
    pausedThrowing = false;
    Loop();
    if (loopCoroutine) StopRoutine(loopCoroutine);
    loopCoroutine = StartRoutine(GameOver(bonusTime));
}

// Throws one fruit and schedules itself again after 0.06 to 0.16 seconds, so nine seconds give
// roughly 56 to 150 throws. Killing the old call first keeps a single chain going even when Loop
// is called from outside it.
void BonusLevel::Loop() {
    loopTween.Kill();
    if (!loop) return;
    CreateFruitNew();
    float delay = RandomSource::Get().Range(0.06f, 0.16f);
    loopTween = engine::Tweens::DelayedCall(delay, [this] { Loop(); }).SetTarget(this);
}

void BonusLevel::CreateFruitNew() {
    auto& rand = RandomSource::Get();
    int a = rand.Range(0, 100);
    int type = rand.Range(0, kThrownTypes);
    int kind = rand.Range(0, 3);

    auto& pools = PrefabPoolManager::Singleton();
    engine::GameObject* go =
        pools.SpawnObject("fruit_" + PlayConfig::FruitName(type), PREFAB_TYPE::FRUIT);
    // A failed spawn costs only this throw; Loop still schedules the next one.
    if (!go) return;
    go->SetParent(fruitRoot.Get(), false);
    go->transform.SetLocalScale({1, 1, 1});
    // The copy may have been cut in an earlier throw, so its fruit state is reset before it flies
    // again.
    if (auto* fruit = go->GetComponent<Fruit>()) fruit->ResetFruit();

    // A copy that was thrown before still carries the body DropFruit disabled, so it is enabled
    // again; a body is added only to a copy that has none.
    auto* body = go->GetComponent<engine::Rigidbody2D>();
    if (body)
        body->SetEnabled(true);
    else
        body = &go->AddComponent<engine::Rigidbody2D>();
    body->mass = 1.5f;
    body->gravityScale = 4;
    body->SetKinematic(false);
    // Speed left over from earlier use would add to the impulse, so the body starts from rest.
    body->SetVelocity({0, 0});
    FireFruit(*body, a < 50, kind);
    // Update, pause and quit find flying fruit only through this list; one left out would never be
    // returned to the pool by this class.
    fruits.emplace_back(go);
}

// The side fixes the start at x -6 or 6 and the sign of the sideways impulse, which points across
// the screen. The kind picks the height: from 7 or 2 with a moderate upward push, or from -2 with
// a strong one. The impulse is divided by the mass of 1.5, so an upward 19 gives about 12.7 units
// per second.
void BonusLevel::FireFruit(engine::Rigidbody2D& body, bool left, int kind) {
    auto& rand = RandomSource::Get();
    float x = left ? -6.f : 6.f;
    Vector3 start;
    Vector2 impulse;
    switch (kind) {
        case 0:
            start = {x, 7, 0};
            impulse.x = left ? rand.Range(15.f, 25.f) : rand.Range(-15.f, -25.f);
            impulse.y = 16;
            break;
        case 1:
            start = {x, 2, 0};
            impulse.x = static_cast<float>(left ? rand.Range(12, 16) : rand.Range(-12, -16));
            impulse.y = 19;
            break;
        default:
            start = {x, -2, 0};
            impulse.x = static_cast<float>(left ? rand.Range(10, 15) : rand.Range(-10, -15));
            impulse.y = static_cast<float>(rand.Range(30, 50));
            break;
    }
    body.gameObject().transform.SetPosition(start);
    body.AddForce(impulse, engine::ForceMode2D::Impulse);
}

// Waits out the throwing time and then closes the level in two steps: the win status one second
// later, the cleanup and finish event another 2.3 seconds after that. With nine seconds and no
// pause, the finish event comes about 12.3 seconds after the first throw.
engine::Routine BonusLevel::GameOver(float time) {
    co_await engine::WaitSeconds{time};
    loop = false;
    loopTween.Kill();
    SetShown(lineEffect.Get(), false);
    if (SocialAndStats* stats = Managers::Stats()) stats->OnBonusLevelFinish(cutCount.GetValue());
    engine::Ref<BonusLevel> self(this);
    gameOverTween = engine::Tweens::DelayedCall(1, [self] {
        BonusLevel* b = self.Get();
        if (!b) return;
        GameManager* gm = Managers::Game();
        if (gm && gm->juicer) gm->juicer->CreateJuice(false);
        // Leaving the START status also stops the tap hint, which Update would otherwise show
        // again.
        if (gm) gm->SetGameStatus(GAME_STATUS::WIN);
        SetShown(b->lineTip, false);
        SetShown(b->levelImage, false);
        SetShown(b->tapAnimation.Get(), false);
        // The same handle is reused for the second step, so a quit can cancel whichever step is
        // still waiting.
        b->gameOverTween = engine::Tweens::DelayedCall(2.3f, [self] {
            BonusLevel* b2 = self.Get();
            if (!b2) return;
            if (b2->gameScore) {
                b2->gameScore->text.clear();
                b2->gameScore->gameObject().SetActive(true);
            }
            SetJuicerSprite(b2->juicerOriginalSprite);
            if (GameManager* gm2 = Managers::Game()) {
                gm2->ClearGameBoard();
                if (gm2->pieceManager) gm2->pieceManager->OnGameFinished();
            }
            // The event goes out before bonusPassed is set, so during it IsBonus still answers
            // true for this level. The flag in turn is set before the save, so that the saved data
            // contains it.
            EventManager::TriggerEvent(EVENT_TYPE::OnBonusLevelFinish, b2->cutCount.GetValue());
            ClearJuicer();
            if (PlayerData* player = PlayConfig::Player()) player->bonusPassed = 1;
            if (SaveManager* save = Managers::Save()) save->SaveData();
            SetShown(b2->coinBg.Get(), false);
        });
    });
    // The routine ends here while its delayed steps are still pending, so the stale id is dropped
    // and a later pause or quit does not try to stop it.
    loopCoroutine = 0;
}

void BonusLevel::Update() {
    // Going backwards keeps the remaining indexes valid when an entry is erased. Entries whose
    // object no longer exists are removed as well.
    for (int i = static_cast<int>(fruits.size()) - 1; i >= 0; --i) {
        engine::GameObject* go = fruits[i].Get();
        if (go && go->transform.Position().y >= kFallOutY) continue;
        if (go) DropFruit(*go);
        fruits.erase(fruits.begin() + i);
    }

    if (loop) {
        // Time counts only while fruit is being thrown, so a pause freezes the bar and leaves the
        // timer ready for computing the remaining time.
        timer += engine::Time::deltaTime();
        float fill = (bonusTime - timer) / bonusTime;
        if (levelImage) levelImage->fillAmount = fill;
        if (auto* tip = lineTip.Get()) {
            Vector3 p = tip->transform().LocalPosition();
            // At 4.5 of nine seconds the fill is 0.5 and the tip stands at 0.5 * -520 + 260 = 0,
            // the middle of its run.
            p.x = timer / bonusTime * kTipTravel + kTipStart;
            tip->transform().SetLocalPosition(p);
            // The tip grows to full height during the first twentieth of the time: a fill of 0.975
            // gives 0.5, and 0.95 gives 1.
            if (fill >= 0.95f) tip->transform().SetLocalScale({1, (1 - fill) * 20, 1});
            if (auto* star = lineEffect.Get())
                star->transform.SetPosition(tip->transform().Position());
        }
    }

    GameManager* gm = Managers::Game();
    // The hint belongs to running play only; the fruit cleanup and the bar above have to go on in
    // other states too.
    if (!gm || gm->GetGameStatus() != GAME_STATUS::START || !IsBonus()) return;
    // A tap hides the hint and restarts the wait, so the hint returns after 0.8 seconds without
    // another one.
    if (TapBegan()) {
        lastClick = 0;
        SetShown(tapAnimation.Get(), false);
    }
    lastClick += engine::Time::deltaTime();
    if (lastClick >= kTapHintDelay) SetShown(tapAnimation.Get(), true);
}

void BonusLevel::RefreshCountLabel() {
    if (!IsBonus()) return;
    ++showCount;
    if (coinText) coinText->text = std::to_string(showCount);
}

void BonusLevel::OnFruitCut(const EventArg&) {
    if (IsBonus()) cutCount.Add(1);
}

// Freezes or releases the fruits in the air. Objects that have gone are skipped, and a fruit
// without a body still has its tweens handled.
void BonusLevel::PauseOrResumeFruits(bool pause) {
    for (auto& ref : fruits) {
        engine::GameObject* go = ref.Get();
        if (!go) continue;
        auto* fruit = go->GetComponent<Fruit>();
        auto* body = go->GetComponent<engine::Rigidbody2D>();
        if (pause) {
            // The velocity is stored before it is zeroed, since resume has no other source for it.
            if (fruit && body) fruit->lastVelocity = body->Velocity();
            if (body) body->SetVelocity({0, 0});
            engine::Tweens::Pause(go);
            if (fruit) fruit->rotateTween.Pause();
            if (body) body->SetKinematic(true);
        } else {
            // The body has to be dynamic again before it gets its old velocity back, the reverse
            // of the order used for pausing.
            if (body) body->SetKinematic(false);
            if (fruit && body) body->SetVelocity(fruit->lastVelocity);
            engine::Tweens::Play(go);
            if (fruit) fruit->rotateTween.Play();
        }
    }
}

// Stops the throw chain and the countdown outright rather than suspending them; resume rebuilds
// both from the timer. The title sequence is held through its handle, and gameOverTween is left
// running.
void BonusLevel::OnGamePause(const EventArg&) {
    if (!IsBonus()) return;
    // Only throwing in progress is frozen; the title and the closing steps run their course.
    pausedThrowing = loop;
    titleTween.Pause();
    loop = false;
    loopTween.Kill();
    if (loopCoroutine) StopRoutine(loopCoroutine);
    loopCoroutine = 0;
    PauseOrResumeFruits(true);
}

void BonusLevel::OnGameResume(const EventArg&) {
    if (!IsBonus()) return;
    titleTween.Play();
    PauseOrResumeFruits(false);
    // A pause during the title or after the last throw must not start a shower on resume.
    if (!pausedThrowing) return;
    pausedThrowing = false;
    loop = true;
    Loop();
    // The countdown gets only what is left: after a pause at 4 of nine seconds it waits 5 more.
    // The lower bound covers a timer that has already run slightly past the end.
    loopCoroutine = StartRoutine(GameOver(std::max(0.f, bonusTime - timer)));
}

// Undoes the level from whatever stage it has reached. Cancelling the closing tween before its
// last step leaves bonusPassed untouched, so the level still counts as not yet played.
void BonusLevel::OnGameQuit(const EventArg&) {
    if (!IsBonus()) return;
    if (loopCoroutine) StopRoutine(loopCoroutine);
    loopCoroutine = 0;
    gameOverTween.Kill();
    // A quit during the title must not start the throwing afterwards.
    titleTween.Kill();
    loopTween.Kill();
    loop = false;
    pausedThrowing = false;
    SetShown(lineTip, false);
    SetShown(levelImage, false);
    SetShown(lineEffect.Get(), false);
    SetShown(coinBg.Get(), false);
    SetShown(tapAnimation.Get(), false);
    SetShown(TitleObject(enterAnimation), false);
    SetJuicerSprite(juicerOriginalSprite);
    ClearJuicer();
    for (auto& ref : fruits) {
        engine::GameObject* go = ref.Get();
        if (!go) continue;
        if (auto* fruit = go->GetComponent<Fruit>()) fruit->rotateTween.Pause();
        DropFruit(*go);
    }
    // The objects are back in the pool, so keeping the entries would let Update return them a
    // second time.
    fruits.clear();
}

}  // namespace tw
