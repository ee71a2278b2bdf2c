/*
 * Plays a wand that stays in place and strikes with bolts kept ready but hidden. A tap shows the
 * little bolt and a charged throw the big one; both go through Strike, which ties the bolt to the
 * wand, hides it after its time and then judges the throw. strikeSerial lets only the newest
 * strike finish. The big bolt also jumps from the first fruit it hits to one more.
 */
#include "game/skills/SkillLegendLightning.h"

#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/app/frame/AUDIO_SFX.h"
#include "game/play/Fruit.h"
#include "game/play/GameManager.h"
#include "game/play/Knife.h"
#include "game/play/Piece.h"
#include "game/play/PieceManager.h"
#include "game/skills/Bullet.h"
#include "game/skills/Skill.h"

namespace tw {

namespace {
constexpr engine::Vector3 kWandTip{0, -4.34f, 0};
constexpr engine::Vector3 kBoltPos{0, 1, 0};
constexpr engine::Vector3 kBigVisualPos{0, 2.7f, 0};
}  // namespace

SkillLegendLightning::SkillLegendLightning(int skillId) : SkillBase(skillId) {
    next_knife_delay = 0.5f;
    skilCreateKnife = true;
    InitEffects();
}

void SkillLegendLightning::InitEffects() {
    // Effects are taken once and kept inactive, so a strike only switches them on. A failed take
    // leaves its reference empty, and later uses check for that.
    auto hidden = [](const char* name, const engine::Vector3& pos) -> engine::GameObject* {
        engine::GameObject* go = TakeEffect(name, nullptr, pos);
        if (go) go->SetActive(false);
        return go;
    };
    effect_spark = hidden("lightning_spark", kWandTip);
    effect_stay = hidden("lightning_stay", kWandTip);
    if (engine::GameObject* go = hidden("lightning_little", kBoltPos))
        bullet_little = go->GetComponent<Bullet>();
    if (engine::GameObject* go = hidden("lightning_big", kBoltPos))
        bullet_big = go->GetComponent<Bullet>();
}

void SkillLegendLightning::OnUnquiped() {
    for (engine::Ref<engine::GameObject>* fx : {&effect_spark, &effect_stay}) {
        if (engine::GameObject* go = fx->Get()) {
            // Hidden effects are switched on again before pooling, so that the next user does not
            // get an inactive object.
            go->SetActive(true);
            ReturnEffect(go);
        }
        fx->Reset();
    }
    for (engine::Ref<Bullet>* bolt : {&bullet_little, &bullet_big}) {
        if (Bullet* b = bolt->Get()) {
            // The callback and the wand link are cleared too, or a reused bolt would still answer
            // for this skill.
            b->hitCallback = nullptr;
            b->knife.Reset();
            b->gameObject().SetActive(true);
            ReturnEffect(&b->gameObject());
        }
        bolt->Reset();
    }
}

bool SkillLegendLightning::OnWeaponCreate(Knife& knife) {
    Skill* holder = Holder();
    // The glow at the wand tip shows only while the holder reports the skill as ready.
    if (holder && holder->CheckSKillReady())
        if (engine::GameObject* go = effect_stay.Get()) go->SetActive(true);
    return SkillBase::OnWeaponCreate(knife);
}

void SkillLegendLightning::OnCreateRevert() {
    SkillBase::OnCreateRevert();
    if (engine::GameObject* go = effect_stay.Get()) go->SetActive(false);
}

// Without a bolt the strike still runs its time and is judged. The bolt gets its wand before it is
// switched on, so a hit at that moment already has an owner.
void SkillLegendLightning::Strike(Knife& wand, Bullet* bolt, float time, bool charge) {
    int serial = ++strikeSerial;
    if (bolt) {
        bolt->knife = &wand;
        bolt->gameObject().SetActive(true);
    }
    if (engine::GameObject* go = effect_spark.Get()) go->SetActive(true);
    engine::Ref<Knife> ref(&wand);
    engine::Ref<Bullet> boltRef(bolt);
    std::weak_ptr<SkillBase> weak = Self();
    engine::Tweens::DelayedCall(time, [ref, boltRef, weak, serial, charge] {
        auto s = std::static_pointer_cast<SkillLegendLightning>(weak.lock());
        // A newer tap's bolt owns the board now; it judges when it ends.
        if (!s || s->strikeSerial != serial) return;
        if (Bullet* b = boltRef.Get()) {
            b->gameObject().SetActive(false);
            b->knife.Reset();
        }
        if (engine::GameObject* go = s->effect_spark.Get()) go->SetActive(false);
        Knife* w = ref.Get();
        // The visuals are already hidden by now, so a removed wand, or one that holds another
        // skill, skips only the judgement.
        if (!w || w->removed || w->skill.get() != s.get()) return;
        w->OnReachEndPos();
        // Only a tap passes charge as true, so the big bolt does not refill the energy it was
        // fired with.
        if (charge && s->hit)
            if (Skill* holder = Holder()) holder->AddEnergy();
    });
}

bool SkillLegendLightning::OnWeaponNormalGo(Knife& wand) {
    onGoFired = false;
    hit = false;
    wand.Reset(true);
    // Strike's delayed check compares this skill with its own, so the wand must hold it before the
    // strike starts.
    wand.skill = Self();
    // A bolt still shown from the previous tap starts afresh, so it cuts where it stands.
    if (Bullet* b = bullet_little.Get()) b->gameObject().SetActive(false);
    PlaySFX(static_cast<int>(AUDIO_SFX::LIGHTNING_WAND));
    Strike(wand, bullet_little.Get(), little_time, true);
    return true;
}

bool SkillLegendLightning::OnWeaponSkillGo(Knife& wand) {
    onGoFired = false;
    hit = false;
    // Cleared for each charged throw, so every big bolt can jump once.
    hitFirst = false;
    wand.Reset(true);
    wand.skill = Self();
    if (Bullet* b = bullet_big.Get()) {
        // Held weakly: the bolt outlives this object in the pool.
        std::weak_ptr<SkillBase> weak = Self();
        b->hitCallback = [weak](engine::Collider2D& c) {
            if (auto s = std::static_pointer_cast<SkillLegendLightning>(weak.lock()))
                s->BigHitFruit(c);
        };
    }
    // The ready glow ends as the charge is spent.
    if (engine::GameObject* go = effect_stay.Get()) go->SetActive(false);
    if (engine::GameObject* big = TakeEffect("Light_big_long", nullptr, kBigVisualPos))
        ReturnEffectLater(big, kBigVisualTime);
    PlaySFX(static_cast<int>(AUDIO_SFX::LIGHTNING_WAND_SKILL));
    Strike(wand, bullet_big.Get(), big_time, false);
    return true;
}

// Cuts one further fruit of the current piece near the struck one and sends a spark across to it.
// The struck fruit is used only as the centre of the search.
void SkillLegendLightning::BigHitFruit(engine::Collider2D& collider) {
    if (hitFirst) return;
    Fruit* struck = collider.gameObject().GetComponent<Fruit>();
    if (!struck) return;
    // Set before the piece is looked up, so the jump is used up by the first fruit even when no
    // neighbour is found.
    hitFirst = true;
    GameManager* gm = Controller();
    PieceManager* pm = gm ? gm->pieceManager.Get() : nullptr;
    Piece* piece = pm ? pm->GetCurrentPiece() : nullptr;
    if (!piece) return;
    engine::Vector3 at = struck->transform().Position();
    for (auto& r : piece->fruits) {
        Fruit* f = r.Get();
        if (!f || f == struck || f->IsRemove()) continue;
        engine::Vector3 p = f->transform().Position();
        // The box is centred on the struck fruit and includes its edges: with the fruit at x 1 and
        // a box x of 2, fruits from -1 to 3 pass.
        if (p.x < at.x - big_search_box.x || p.x > at.x + big_search_box.x ||
            p.y < at.y - big_search_box.y || p.y > at.y + big_search_box.y)
            continue;
        // The cut happens at once; the spark only shows it, flying to the position read before the
        // cut.
        f->OnCut();
        if (engine::GameObject* spark = TakeEffect("lightning_spark", nullptr, {0, 0, 0})) {
            spark->transform.SetPosition(at);
            engine::Ref<engine::GameObject> held(spark);
            engine::Tweens::Move(*spark, p, kChainFlight).OnComplete([held] {
                ReturnEffect(held.Get());
            });
        }
        // One neighbour is enough. It is the first match in list order, not necessarily the
        // nearest.
        return;
    }
}

}  // namespace tw
