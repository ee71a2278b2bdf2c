/*
 * Chooses the moment of each throw by forecasting it. Update first settles whether the coming
 * throw should hit or miss, then asks WouldCut on every frame whether a knife released now would
 * do so, and taps through the GameManager when the answer fits the plan or the wait has run out.
 * WouldCut replays the knife's rise and the fruits' rotation frame by frame, using the width from
 * KnifeReach, which AimingAutoPlayer uses as well.
 */
#include "game/bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/Ease.h"
#include "game/app/GameOptions.h"
#include "game/app/Global.h"
#include "game/data/RandomSource.h"
#include "game/play/Fruit.h"
#include "game/play/GameManager.h"
#include "game/play/Knife.h"
#include "game/play/KnifeManager.h"
#include "game/play/Piece.h"
#include "game/play/PieceManager.h"

namespace tw {

namespace {
// The forecast advances in steps of a sixtieth of a second, and a piece's currentSpeed is added
// once per step, so that speed is an angle in radians per frame.
constexpr float kFrame = 1.f / 60.f;
// Frames between the decision and the knife's first step of flight.
constexpr int kLeadFrames = 0;
// Safety margins: a planned hit aims well inside the fruit, a planned miss stays well clear,
// so a frame of difference between the forecast and the flight does not turn the outcome.
constexpr float kHitMargin = 0.2f;
constexpr float kMissMargin = 0.15f;

// Asked for every fruit every frame: the components are walked without building a list.
float FruitRadius(const Fruit& f) {
    const engine::GameObject& go = f.gameObject();
    // The largest circle wins, scaled by the larger of the two axes: radius 0.4 at scale (1.5, 1)
    // gives 0.6. A fruit with no circle collider counts as 0.5.
    float r = 0;
    for (int i = 0; i < go.ComponentCount(); ++i)
        if (auto* c = dynamic_cast<engine::CircleCollider2D*>(go.GetComponentAt(i))) {
            engine::Vector3 s = f.transform().LossyScale();
            r = std::max(r, c->radius * std::max(std::fabs(s.x), std::fabs(s.y)));
        }
    return r > 0 ? r : 0.5f;
}

float OffsetLength(const engine::Vector2& o) {
    return std::sqrt(o.x * o.x + o.y * o.y);
}
}  // namespace

float AutoPlayer::KnifeReach(const Knife& k, bool widest) {
    // A flying knife spins, so its shapes sweep a disc; the narrowest reach is the blade's
    // half-width, which it shows at every angle.
    float w = 0;
    if (auto* b = k.boxCollider.Get()) {
        float hx = b->size.x * 0.5f, hy = b->size.y * 0.5f;
        // A centred box of 0.3 by 1.2 reaches 0.15 at its narrowest and about 0.62, its
        // half-diagonal, at its widest. The transform's scale is not included; AimingAutoPlayer
        // multiplies it in itself.
        w = std::max(w, widest ? OffsetLength(b->offset) + std::sqrt(hx * hx + hy * hy) : hx);
    }
    if (auto* c = k.circleCollider.Get())
        w = std::max(w, widest ? OffsetLength(c->offset) + c->radius : c->radius);
    return w > 0 ? w : 0.15f;
}

AutoPlayer* AutoPlayer::AttachIfRequested(engine::GameObject& go) {
    const GameOptions opt = GameOptions::Current();
    if (!opt.autoplay) return nullptr;
    auto& bot = go.AddComponent<AutoPlayer>();
    // Kept within 0 to 1 because it is compared with a random draw. Without the option the default
    // of 1 stays and hits are planned.
    if (opt.autoplaySkill) bot.skill = std::clamp(static_cast<float>(*opt.autoplaySkill), 0.f, 1.f);
    return &bot;
}

bool AutoPlayer::WouldCut(const Knife& knife, const Piece& piece, float reach) {
    if (piece.animations.empty()) return false;
    const engine::Vector3 from = knife.startPos;
    const engine::Vector3 to = knife.originPosEnd;
    // Rounded up so that the end of the flight is covered: a flyTime of 0.24 s is 14.4 frames and
    // becomes 15, with t capped at 1 on the last.
    const int frames = std::max(1, static_cast<int>(std::ceil(knife.flyTime / kFrame)));
    const engine::Transform& frame = piece.transform();
    for (const auto& ref : piece.fruits) {
        const Fruit* f = ref.Get();
        if (!f || f->IsRemove() || f->removeLock) continue;
        const float radius = FruitRadius(*f);
        float angle = f->angle;
        float prevY = from.y;
        for (int i = 1; i <= frames + kLeadFrames; ++i) {
            if (!piece.pause) angle += piece.currentSpeed;
            if (i <= kLeadFrames) continue;
            float t = std::min(1.f, (i - kLeadFrames) * kFrame / knife.flyTime);
            // OutQuad starts fast and slows down: halfway through the time the knife has covered
            // three quarters of the distance.
            float y = from.y + (to.y - from.y) * engine::EaseValue(engine::Ease::OutQuad, t);
            engine::Vector3 p =
                frame.TransformPoint({std::sin(angle) * f->r, std::cos(angle) * f->r, 0});
            bool across = std::fabs(p.x - from.x) < radius + reach;
            // Tests the stretch flown since the previous step, not just the new position, so a
            // fast knife cannot jump over a fruit between two frames. This relies on the flight
            // going upwards, with prevY no greater than y.
            bool along = p.y + radius + reach >= prevY && p.y - radius - reach <= y;
            if (across && along) return true;
            prevY = y;
        }
    }
    return false;
}

void AutoPlayer::Update() {
    GameManager* gm = Global::Singleton().gameManager.Get();
    if (!gm || !gm->CanTap() || !gm->knifeManager) {
        // Only the wait is dropped; a plan already drawn is kept for the next chance to throw.
        waited = 0;
        return;
    }
    Knife* knife = gm->knifeManager->currentKnife.Get();
    PieceManager* pm = gm->pieceManager.Get();
    Piece* piece = pm ? pm->GetCurrentPiece() : nullptr;
    if (!knife || !knife->ready || !piece || !piece->gameObject().ActiveInHierarchy()) return;
    // Drawn once per throw and held until the tap. Drawing on every frame would let a missed draw
    // be replaced a moment later, and skill 0.8 would no longer mean about four good throws in
    // five.
    if (plan == Plan::None) plan = RandomSource::Get().Value() <= skill ? Plan::Hit : Plan::Miss;
    waited += engine::Time::deltaTime();
    // A hit must work with the narrowest reach less a margin, a miss with the widest reach plus
    // one. For reaches of 0.3 and 0.6 the tests use 0.1 and 0.75, and a layout between the two
    // satisfies neither plan.
    bool go = plan == Plan::Hit ? WouldCut(*knife, *piece, KnifeReach(*knife, false) - kHitMargin)
                                : !WouldCut(*knife, *piece, KnifeReach(*knife, true) + kMissMargin);
    go = go || waited >= (plan == Plan::Hit ? maxWait : maxMissWait);
    if (!go) return;
    plan = Plan::None;
    waited = 0;
    gm->Tap();
}

}  // namespace tw
