/*
 * Shows the outcome of a closed ranking period and pays its prize. ShowResult fills the widgets,
 * arms the button and activates the panel, whose OnEnable then pops the contents in. OnClickGet
 * pays according to the stored index, saves, and closes the panel a second later. The collected
 * flag starts out true, so nothing can be claimed before ShowResult has run.
 */
#include "game/challenge/ChallengeUIResult.h"
#include "game/app/Managers.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/challenge/ChallengeConfig.h"
#include "game/challenge/ChallengeUIManager.h"
#include "game/challenge/ChallengeUITool.h"
#include "game/data/SaveManager.h"
#include "game/play/PlayConfig.h"
#include "game/screens/UIGoldPanel.h"
#include "game/services/AnotherAdManager.h"

namespace tw {

void ChallengeUIResult::ShowResult(const ChallengeToptenManager::PeriodResult& result) {
    const int i = result.index;
    index.SetValue(i);
    collected = false;
    PlayerData* player = PlayConfig::Player();
    ChallengeUITool::SetText(name, player ? player->playername : result.row.name);
    ChallengeUITool::SetText(team, "TEAM " + std::to_string(result.group));
    if (engine::UIImage* icon = prizeIcon.Get())
        icon->sprite = ChallengeConfig::GetPrizeType(i) ? iconDiamond : iconCoin;
    // The index counts from zero: 0 to 2 show a medal sprite in place of the number, while 3 hides
    // the medal and shows 4.
    const bool medal = i >= 0 && i < 3;
    if (engine::UIImage* img = noImg.Get()) {
        img->gameObject().SetActive(medal);
        if (medal) img->sprite = ChallengeUITool::At(noSprites, static_cast<std::size_t>(i));
    }
    if (engine::Text* t = no.Get()) {
        t->gameObject().SetActive(!medal);
        t->text = std::to_string(i + 1);
    }
    const auto& hand = result.row.weapons;
    for (std::size_t w = 0; w < weapons.size(); ++w)
        if (engine::UIImage* img = ChallengeUITool::At(weapons, static_cast<std::size_t>(w))) {
            // Icons beyond the size of the hand are hidden, so a short hand leaves no stale weapon
            // from an earlier result.
            img->gameObject().SetActive(w < hand.size());
            if (w < hand.size()) ChallengeUITool::SetWeaponIcon(*img, hand[w]);
        }
    ChallengeUITool::SetText(score, std::to_string(result.row.score.GetValue()));
    ChallengeUITool::SetText(prize, std::to_string(ChallengeConfig::GetPrize(i)));
    ChallengeUITool::Show(btnGet, true);
    gameObject().SetActive(true);
}

void ChallengeUIResult::OnEnable() {
    if (ChallengeUIManager* m = uiManager.Get()) m->ShowGold(true);
    int k = 0;
    for (int c = 0; c < gameObject().ChildCount(); ++c) {
        engine::GameObject* child = gameObject().GetChild(c);
        if (child->name == "bg") continue;
        // k advances only for animated children, so skipping the background leaves no gap: the
        // third child to pop in waits 0.2 seconds wherever "bg" stands.
        ChallengeUITool::PopIn(*child, 0.1f * static_cast<float>(k++));
    }
}

void ChallengeUIResult::OnClickGet() {
    // One prize per closed period, however often the button is reached.
    if (collected) return;
    // Set before anything is paid, so a second click during the closing second finds it already
    // true.
    collected = true;
    const int i = index.GetValue();
    const int amount = ChallengeConfig::GetPrize(i);
    ChallengeUIManager* m = uiManager.Get();
    UIGoldPanel* gold = m ? m->goldPanel.Get() : nullptr;
    const engine::Vector3 from =
        prize ? prize->gameObject().transform.Position() : engine::Vector3{};
    if (SaveManager* save = Managers::Save()) {
        if (ChallengeConfig::GetPrizeType(i)) {
            save->ChangeDiamond(amount);
            if (gold) gold->DiamondProdution(amount, from);
        } else {
            save->ChangeCoin(amount, "unknown");
            if (gold) gold->CoinProdution(amount, from);
        }
        // Saved right after the balance changes, before the ad is requested.
        save->SaveData();
    }
    ChallengeUITool::Show(btnGet, false);
    engine::Ref<engine::GameObject> self(&gameObject());
    // The panel may be destroyed within that second, so the call holds a reference and checks it.
    engine::Tweens::DelayedCall(1, [self] {
        if (auto* g = self.Get()) g->SetActive(false);
    });
    if (AnotherAdManager* ads = ChallengeUITool::Ads()) ads->ShowInterstitialAd("ins9", true);
    ChallengeUITool::Custom("Challenge_Rank", "rank", i + 1);
}

}  // namespace tw
