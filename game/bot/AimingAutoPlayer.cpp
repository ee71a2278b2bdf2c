#include "game/bot/AimingAutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/app/Global.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/SkillThrowAim.h"
#include "game/bot/ThrowForecast.h"
#include "game/data/RandomSource.h"
#include "game/play/BonusLevel.h"
#include "game/play/GameManager.h"
#include "game/play/Knife.h"
#include "game/play/KnifeManager.h"
#include "game/play/Piece.h"
#include "game/play/PieceManager.h"

namespace tw {

namespace {
constexpr float kFrame = 1.f / 60.f;
// A planned hit aims a little inside the fruit's edge, as a player aims at its body.
constexpr float kAimMargin = 0.1f;
// In the bonus round a player taps as fast as the knife comes back.
constexpr int kBonusTapFrames = 6;

bool KnifeInFlight(const KnifeManager& km) {
    for (const auto& ref : km.flyingKnifies)
        if (const Knife* k = ref.Get(); k && !k->removed && k->FlightRemaining() >= 0) return true;
    return false;
}

float NormalDraw() {
    auto& rand = RandomSource::Get();
    float u1 = std::max(1e-7f, rand.Value());
    float u2 = rand.Value();
    return std::sqrt(-2.f * std::log(u1)) * std::cos(6.2831853f * u2);
}
}  // namespace

float AimingAutoPlayer::TimingError(float skill) {
    if (skill >= 0.9999f) return 0;
    const float s = std::max(skill, 0.001f);
    // z with P(|N(0,1)| < z) = s, by halving: erf(z / sqrt 2) rises with z.
    double lo = 0, hi = 10;
    for (int i = 0; i < 60; ++i) {
        double mid = (lo + hi) / 2;
        (std::erf(mid / std::sqrt(2.0)) < s ? lo : hi) = mid;
    }
    return kTimingWindow / static_cast<float>((lo + hi) / 2);
}

void AimingAutoPlayer::Update() {
    GameManager* gm = Global::Singleton().gameManager.Get();
    if (!gm || !gm->CanTap() || !gm->knifeManager) {
        tapIn = -1;
        waited = 0;
        return;
    }
    Knife* knife = gm->knifeManager->currentKnife.Get();
    if (!knife || !knife->ready) return;
    if (BonusLevel* bonus = gm->bonusLevel.Get(); bonus && bonus->IsBonus()) {
        if (++lookAgain < kBonusTapFrames) return;
        lookAgain = 0;
        gm->Tap();
        return;
    }
    PieceManager* pm = gm->pieceManager.Get();
    Piece* piece = pm ? pm->GetCurrentPiece() : nullptr;
    if (!piece || !piece->gameObject().ActiveInHierarchy()) return;
    waited += engine::Time::deltaTime();
    if (tapIn < 0) {
        // A knife still in the air may yet cut the fruit one would aim at.
        if (KnifeInFlight(*gm->knifeManager) || lookAgain-- > 0) return;
        const int horizon = static_cast<int>(kHorizon / kFrame);
        // A knife made bigger by its skill reaches further.
        const engine::Vector3 scale = knife->transform().LossyScale();
        const float reach = AutoPlayer::KnifeReach(*knife, false) *
                                std::max(1.f, std::max(std::fabs(scale.x), std::fabs(scale.y))) -
                            kAimMargin;
        const int aim = ThrowForecast::AimFrame(
            ThrowForecast::CutFrames(*knife, *piece, horizon, std::max(0.f, reach),
                                     SkillThrowAim::Lines(*gm, *knife)),
            static_cast<int>(kGoodOpening / kFrame));
        if (aim < 0) {
            lookAgain = 10;
            if (waited < maxWait) return;
            tapIn = 0;
        } else {
            const float error = TimingError(skill) * NormalDraw() / kFrame;
            tapIn = std::max(0, aim + static_cast<int>(std::lround(error)));
        }
    }
    if (tapIn-- > 0) return;
    tapIn = -1;
    lookAgain = 0;
    waited = 0;
    ++throws;
    gm->Tap();
}

}  // namespace tw
