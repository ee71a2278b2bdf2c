/*
 * Takes a fruit from its first sway to its cut. Swaying is a chain of rotate tweens that restarts
 * itself; a trigger contact goes through OnContact to OnCut, which shuts the fruit down, tells its
 * Piece, plays the effects and raises OnFruitCut, before OnContact credits the knife and the
 * GameManager. The shared guard is isRemoved: while it is set, contacts, new sways and arrivals
 * are ignored. MoveToPosition starts a separate flight that Update steps and a timeout backs up,
 * both ending in OnFruitReachBossTarget.
 */
#include "game/play/Fruit.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/app/PrefabPool.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/EventManager.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"
#include "game/play/CutAnimation.h"
#include "game/play/FruitParts.h"
#include "game/play/GameManager.h"
#include "game/play/Knife.h"
#include "game/play/Piece.h"
#include "game/play/PlayConfig.h"
#include "game/skills/SkillBase.h"

namespace tw {

namespace {
engine::Random& Rand() {
    return RandomSource::Get();
}
}  // namespace

void Fruit::Awake() {
    TakeParts();
    RefreshSprite();
    InitRotate();
}

void Fruit::TakeParts() {
    // Emptied first so that taking the parts again doesn't list a collider twice.
    circleCollider.clear();
    std::vector<engine::CircleCollider2D*> found;
    gameObject().GetComponents(found);
    for (auto* c : found) circleCollider.emplace_back(c);
    spriteRender = gameObject().GetComponent<engine::SpriteRenderer>();
}

// Undoes what an earlier use left behind: the dot that OnCut showed is hidden again and the scale
// returns to the type's own. It needs the renderer found by TakeParts, so Awake calls that first.
void Fruit::RefreshSprite() {
    if (auto* sr = spriteRender.Get()) sr->sortingOrder = 1;
    if (engine::GameObject* d = gameObject().Find("dot")) {
        d->transform.SetLocalScale({1, 1, 1});
        if (auto* sr = d->GetComponent<engine::SpriteRenderer>()) {
            sr->color = engine::Color::White();
            dot = sr;
        }
        d->SetActive(false);
    }
    float s = PlayConfig::FruitScale(static_cast<int>(type));
    transform().SetLocalScale({s, s, 1});
}

void Fruit::InitRotate() {
    if (Rand().Range(0, 100) < 50) rotate_direction = -1;
    rotate_loop = rotate_count = Rand().Range(2, 4);
    engine::Ref<Fruit> self(this);
    // Linked: a copy parked inactive in its pool holds its sway (and draws no random numbers)
    // until it is shown again.
    rotateTween = engine::Tweens::DelayedCall(Rand().Range(0.f, 0.4f), [self] {
                      if (Fruit* f = self.Get()) f->RotateAnimation();
                  }).SetLink(gameObject());
}

void Fruit::RotateAnimation() {
    if (isRemoved) return;
    engine::Tween t;
    // While the counter lasts, the fruit swings to a fixed tilt, alternating sides; at zero it
    // makes one full turn and the counter refills. A rotate_count of 2 gives swing, swing, spin,
    // then the same again.
    if (rotate_loop != 0) {
        float a = static_cast<float>(Rand().Range(30, 60));
        float duration = Rand().Range(0.8f, 2.f);
        float delay = Rand().Range(0.1f, 0.3f);
        t = engine::Tweens::Rotate(gameObject(), {0, 0, rotate_direction * a}, duration,
                                   engine::RotateMode::FastBeyond360)
                .SetDelay(delay);
        rotate_loop -= 1;
    } else {
        float duration = Rand().Range(1.f, 1.4f);
        float delay = Rand().Range(0.1f, 0.3f);
        t = engine::Tweens::Rotate(gameObject(), {0, 0, rotate_direction * 360.f}, duration,
                                   engine::RotateMode::LocalAxisAdd)
                .SetDelay(delay);
        rotate_loop = rotate_count;
    }
    rotate_direction = -rotate_direction;
    engine::Ref<Fruit> self(this);
    t.SetEase(engine::Ease::OutQuad).SetLink(gameObject()).OnComplete([self] {
        if (Fruit* f = self.Get()) f->RotateAnimation();
    });
}

// The angle is measured from the y axis towards x, hence atan2(x, y) rather than the usual order:
// (0, 2) gives 0, (2, 0) gives pi/2 and (0, -2) gives pi. The x == 0 branch pins the centre to 0
// and straight down to +pi, whatever the sign of a zero x.
void Fruit::CalculatR() {
    engine::Vector3 p = transform().LocalPosition();
    r = std::sqrt(p.x * p.x + p.y * p.y);
    if (p.x == 0)
        angle = p.y >= 0 ? 0.f : static_cast<float>(M_PI);
    else
        angle = std::atan2(p.x, p.y);
}

void Fruit::ResetFruit() {
    isSecond = false;
    isRemoved = false;
    SetCircleColliderEnable(true);
    if (auto* sr = spriteRender.Get()) sr->SetEnabled(true);
    RefreshSprite();
}

// Clears just the removed flag; colliders, picture and isSecond stay as they are, unlike in
// ResetFruit.
void Fruit::SecondCreateReset() {
    isRemoved = false;
}

void Fruit::SetCircleColliderEnable(bool enable) {
    for (auto& c : circleCollider)
        if (auto* col = c.Get()) col->SetEnabled(enable);
}

bool Fruit::PictureShown() const {
    auto* sr = spriteRender.Get();
    return sr && sr->Enabled();
}

bool Fruit::IsBoss() const {
    return PlayConfig::FruitIsBoss(static_cast<int>(type));
}

std::string Fruit::GetBossCreateFruitName() const {
    return PlayConfig::FruitBossCreate(static_cast<int>(type));
}

void Fruit::OnTriggerEnter2D(engine::Collider2D& other) {
    OnContact(other.gameObject());
}

void Fruit::OnContact(engine::GameObject& other) {
    // A fruit can carry several trigger colliders, so one knife may enter more than once; the
    // first contact sets isRemoved and later ones stop here. removeLock refuses contacts without
    // marking the fruit as removed.
    if (isRemoved || removeLock) return;
    Knife* knife = other.GetComponent<Knife>();
    if (!knife) {
        knife = FruitParts::BulletKnife(other);
        if (knife && knife->skill) knife->skill->hit = true;
    }
    // The fruit is cut whatever touched it; a knife is needed just for the score. Cutting comes
    // first so that OnKnifeHit sees the fruit already marked removed, and a combo that includes
    // it: a knife's second fruit arrives there with 2.
    OnCut();
    if (knife) {
        knife->hit = true;
        knife->combo += 1;
        if (GameManager* gm = Global::Singleton().gameManager.Get())
            gm->OnKnifeHit(knife, &transform());
    }
}

void Fruit::KillBossTimeOutTween() {
    bossTimeOutTween.Kill();
    bossTimeOutTween = {};
}

void Fruit::OnCut() {
    KillBossTimeOutTween();
    // Set before the Piece and the listeners are told, so a contact or arrival they cause is
    // turned away.
    isRemoved = true;
    SetCircleColliderEnable(false);
    if (auto* sr = spriteRender.Get()) sr->SetEnabled(false);
    rotateTween.Kill();
    // Also stops tweens that others run on this object, such as the scaling GameManager starts
    // when a game is continued.
    engine::Tweens::Kill(&gameObject());
    bossMoveSpeed = 0;
    if (Piece* p = piece.Get()) p->OnFruitCut(*this);
    if (!IsBoss()) {
        if (!isSecond)
            if (auto* d = dot.Get()) d->gameObject().SetActive(true);
        PlayCutAnimation();
    }
    PlayCutEffect();
    EventManager::TriggerEvent(EVENT_TYPE::OnFruitCut, EventArg(this));
    CheckIsCoin();
    // The delay keeps the fruit in place while OnContact, still running, passes its transform on
    // for the score label.
    if (isSecond) {
        engine::Ref<Fruit> self(this);
        engine::Tweens::DelayedCall(0.1f, [self] {
            if (Fruit* f = self.Get()) f->ReturnToPool();
        });
    }
}

void Fruit::ReturnToPool() {
    // Sitting under the pool root means it was already given back; a second despawn would put one
    // object in the pool twice.
    if (gameObject().Parent() == &PrefabPool::GetPoolRoot(false)) return;
    bossMoveSpeed = 0;
    KillBossTimeOutTween();
    PrefabPoolManager::Singleton().DespawnObject(&gameObject(), PREFAB_TYPE::FRUIT);
}

void Fruit::CheckIsCoin() {
    if (type != FRUIT_TYPE::COIN) return;
    if (SaveManager* save = Managers::Save()) save->ChangeCoin(1, "unknown");
    PlayConfig::CoinProdution(1, transform().Position());
}

namespace {
// Effects hang two levels above the fruit, so they don't follow its own parent; a fruit without a
// parent gives null.
engine::GameObject* Grandparent(engine::GameObject& go) {
    engine::GameObject* p = go.Parent();
    return p ? p->Parent() : nullptr;
}
}  // namespace

void Fruit::PlayCutAnimation() {
    // NUMBER and COIN lie above 16 and have no halves; PlayCutEffect stops at the same limit.
    if (static_cast<int>(type) > 16) return;
    std::string name = PlayConfig::FruitName(static_cast<int>(type));
    if (name.empty()) return;
    engine::GameObject* go =
        PrefabPoolManager::Singleton().SpawnObject(name, PREFAB_TYPE::ANIMATION);
    if (!go) return;
    go->SetParent(Grandparent(gameObject()));
    go->transform.SetLocalScale({1, 1, 1});
    go->transform.SetPosition(transform().Position());
    if (auto* anim = go->GetComponent<CutAnimation>()) anim->Play(type);
}

void Fruit::PlayCutEffect() {
    int t = static_cast<int>(type);
    if (t > 16) return;
    const std::string& name = PlayConfig::FruitEffect(t);
    if (!name.empty()) {
        if (engine::GameObject* go =
                PrefabPoolManager::Singleton().SpawnObject(name, PREFAB_TYPE::EFFECT)) {
            go->SetParent(Grandparent(gameObject()));
            engine::Vector3 p = transform().Position();
            go->transform.SetPosition({p.x, p.y, -1});
            if (FruitParts::PlayParticles(*go)) {
                engine::Ref<engine::GameObject> fx(go);
                engine::Tweens::DelayedCall(1.f, [fx] {
                    if (auto* e = fx.Get())
                        PrefabPoolManager::Singleton().DespawnObject(e, PREFAB_TYPE::EFFECT);
                });
            }
        }
    }
    PlayConfig::PlaySFX(PlayConfig::FruitAudio(t));
    PlayConfig::VibrateFruitCut();
}

// At speed 15 the flight can cover 45 units before the 3 second timeout ends it. Calling again
// swaps the target and restarts the timeout.
void Fruit::MoveToPosition(engine::Transform& target) {
    bossTarget = &target.gameObject();
    bossMoveSpeed = 15;
    KillBossTimeOutTween();
    engine::Ref<Fruit> self(this);
    bossTimeOutTween = engine::Tweens::DelayedCall(3.f, [self] {
        if (Fruit* f = self.Get()) f->OnFruitReachBossTarget();
    });
}

void Fruit::Update() {
    if (bossMoveSpeed <= 0) return;
    engine::GameObject* target = bossTarget.Get();
    if (!target) {
        OnFruitReachBossTarget();
        return;
    }
    engine::Vector3 to = target->transform.Position();
    engine::Vector3 from = transform().Position();
    engine::Vector3 d = to - from;
    float dist = d.Magnitude();
    float step = bossMoveSpeed * engine::Time::deltaTime();
    // The last step lands on the target instead of passing it, and a distance of zero never
    // reaches the division. With a step of 0.3 and 3 units to go, the fruit moves a tenth of the
    // way.
    engine::Vector3 next = dist <= step ? to : from + d * (step / dist);
    transform().SetPosition(next);
    if ((to - next).Magnitude() < 0.3f) {
        // Snapped first, so the polar position taken on arrival is the placeholder's own.
        transform().SetPosition(to);
        OnFruitReachBossTarget();
    }
}

// Reached on arrival, on a lost target or on timeout; whichever is first stops the movement and
// the timer, so the others don't follow. A fruit whose picture is hidden isn't handed to the Piece
// but marked removed, with its colliders off.
void Fruit::OnFruitReachBossTarget() {
    if (isRemoved) return;
    bossMoveSpeed = 0;
    KillBossTimeOutTween();
    if (PictureShown()) {
        if (Piece* p = piece.Get()) p->OnFruitMoveToSecondPos(*this);
    } else {
        isRemoved = true;
        SetCircleColliderEnable(false);
    }
}

}  // namespace tw
