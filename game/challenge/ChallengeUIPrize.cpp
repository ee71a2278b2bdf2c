/*
 * Fills the prize table once on waking, pairing each tier's currency icon and amount from
 * ChallengeConfig with the widgets at the same index, and hides the panel on OK.
 */
#include "game/challenge/ChallengeUIPrize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/challenge/ChallengeConfig.h"
#include "game/challenge/ChallengeUITool.h"

namespace tw {

void ChallengeUIPrize::Awake() {
    for (int i = 0; i < ChallengeConfig::kTiers; ++i) {
        // A tier whose icon or label is missing is skipped.
        if (engine::UIImage* icon = ChallengeUITool::At(icons, static_cast<std::size_t>(i)))
            icon->sprite = ChallengeConfig::diamond[i] ? imgDiamond : imgCoin;
        if (engine::Text* t = ChallengeUITool::At(prizes, static_cast<std::size_t>(i)))
            t->text = std::to_string(ChallengeConfig::prize[i]);
    }
}

void ChallengeUIPrize::OnClickOK() {
    gameObject().SetActive(false);
}

}  // namespace tw
