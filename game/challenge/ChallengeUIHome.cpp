/*
 * Drives the challenge home screen from the saved player data. RefreshWeapons copies the hand and
 * the best score into the widgets; it runs when the screen is enabled, after a redraw and after a
 * defeat. The countdown and the last score sit in two groups that take turns: ShowTimer brings up
 * the first, which Update rewrites while it is active, and OnDefeat swaps in the second. Start
 * goes through the manager's faded PanelSwitch, while the gift and weapon buttons open their
 * panels directly.
 */
#include "game/challenge/ChallengeUIHome.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/challenge/ChallengeToptenManager.h"
#include "game/challenge/ChallengeUIHomeScore.h"
#include "game/challenge/ChallengeUIManager.h"
#include "game/challenge/ChallengeUIPrize.h"
#include "game/challenge/ChallengeUITool.h"
#include "game/challenge/ChallengeWeaponPrepare.h"
#include "game/data/ConfigManager.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"
#include "game/play/GameManager.h"
#include "game/play/GameModeSwitch.h"
#include "game/play/PieceManager.h"
#include "game/play/PlayConfig.h"
#include "game/services/AnotherAdManager.h"

namespace tw {

// Draws without replacement: a picked id is erased from the pool, so it cannot come up twice. With
// three weapons unlocked n is 3 and the hand gets three entries, leaving two slots empty on
// screen. Without a config the pool is empty, and so is the hand.
void ChallengeUIHome::DrawHand(SaveManager& save) {
    std::vector<int> unlocked;
    if (ConfigManager* config = Managers::Config())
        for (const auto& [id, weapon] : config->weaponConfigs)
            if (save.IsWeaponUnlocked(id)) unlocked.push_back(id);
    auto& hand = save.playerData.challenge_weapons;
    hand.clear();
    const int n = std::min<int>(kSlots, static_cast<int>(unlocked.size()));
    for (int i = 0; i < n; ++i) {
        // The result is used directly as an index, so this relies on an exclusive upper bound. The
        // bound shrinks with the pool: with seven ids left the picks run from 0 to 6, after one
        // erase from 0 to 5.
        const int at = RandomSource::Get().Range(0, static_cast<int>(unlocked.size()));
        hand.emplace_back(unlocked[static_cast<std::size_t>(at)]);
        unlocked.erase(unlocked.begin() + at);
    }
}

// Records where the icons sit when the screen wakes. A slot without an image keeps the zero
// vector.
void ChallengeUIHome::Awake() {
    for (int i = 0; i < kSlots; ++i)
        if (engine::UIImage* img = ChallengeUITool::At(weaponImages, static_cast<std::size_t>(i)))
            weaponPos[i] = img->gameObject().transform.Position();
}

void ChallengeUIHome::OnEnable() {
    RefreshWeapons();
    for (auto& img : weaponImages)
        if (engine::UIImage* i = img.Get()) i->gameObject().transform.SetLocalScale({1, 1, 1});
    if (ChallengeUIManager* m = uiManager.Get()) m->ShowGold(true);
}

// Slots below the hand size are filled, the rest show the empty background with icon and skill
// mark hidden: a hand of three fills slots 0 to 2 and clears 3 and 4. Entries beyond kSlots are
// not shown. Without a player all slots are empty and the best score reads 0.
void ChallengeUIHome::RefreshWeapons() {
    PlayerData* player = PlayConfig::Player();
    const int hand = player ? static_cast<int>(player->challenge_weapons.size()) : 0;
    for (int i = 0; i < kSlots; ++i) {
        const bool filled = i < hand;
        // The 0 is a placeholder for an empty slot; the lookups below are guarded by filled, so it
        // is not used as a weapon id.
        const int id =
            filled ? player->challenge_weapons[static_cast<std::size_t>(i)].GetValue() : 0;
        if (engine::UIImage* bg = ChallengeUITool::At(weaponBgImages, static_cast<std::size_t>(i)))
            bg->sprite = filled ? weaponBgNormal : weaponBgNull;
        if (engine::UIImage* img = ChallengeUITool::At(weaponImages, static_cast<std::size_t>(i))) {
            img->gameObject().SetActive(filled);
            if (filled) img->sprite = ChallengeUITool::WeaponImage(id) + "_s";
        }
        if (engine::UIImage* skill =
                ChallengeUITool::At(weaponSkillImages, static_cast<std::size_t>(i)))
            skill->gameObject().SetActive(filled && ChallengeUITool::WeaponHasSkill(id));
    }
    ChallengeUITool::SetText(textHighScore,
                             std::to_string(player ? player->challenge_highscore.GetValue() : 0));
}

void ChallengeUIHome::ShowTimer() {
    ChallengeUITool::Show(timerGroup, true);
    ChallengeUITool::Show(scoreGroup, false);
}

void ChallengeUIHome::Update() {
    if (timerGroup && timerGroup->ActiveSelf())
        ChallengeUITool::SetText(timer, ChallengeUITool::PeriodCountdown());
}

// Called from the manager's OnGameFinish after the best score has been raised, so RefreshWeapons
// already shows a new record here.
void ChallengeUIHome::OnDefeat(int lastScore) {
    ChallengeUITool::Show(timerGroup, false);
    if (ChallengeUIHomeScore* s = score.Get()) {
        s->targetScore = lastScore;
        // OnEnable of the score counter also resets this, but it does not run if the group is
        // already showing, so the count is restarted explicitly.
        s->textChangeTimer = 0;
    }
    ChallengeUITool::Show(scoreGroup, true);
    RefreshWeapons();
    if (ChallengeUIManager* m = uiManager.Get())
        if (ChallengeToptenManager* t = m->toptenManager.Get()) t->OnDefeated();
    if (GameManager* gm = Global::Exists() ? Global::Singleton().gameManager.Get() : nullptr)
        if (PieceManager* pm = gm->pieceManager.Get()) pm->OnGameFinished();
    ChallengeUITool::Custom("Challenge_Finish", "score", lastScore);
}

void ChallengeUIHome::OnClickStart() {
    ChallengeUIManager* m = uiManager.Get();
    ChallengeWeaponPrepare* prep = m ? m->uiWeapon.Get() : nullptr;
    if (m) m->PanelSwitch(&gameObject(), prep ? &prep->gameObject() : nullptr);
}

void ChallengeUIHome::OnClickBack() {
    if (GameModeSwitch* sw = Global::Exists() ? Global::Singleton().modeSwitch.Get() : nullptr)
        sw->ChangeMode(GAME_MODE::NORMAL);
    if (AnotherAdManager* ads = ChallengeUITool::Ads()) ads->ShowInterstitialAd("ins4");
}

void ChallengeUIHome::OnClickGift() {
    if (ChallengeUIManager* m = uiManager.Get())
        if (ChallengeUIPrize* p = m->uiPrize.Get()) p->gameObject().SetActive(true);
    ChallengeUITool::Button("challenge_Gift");
}

void ChallengeUIHome::OnClickWepaon() {
    ChallengeUITool::Show(weaponPanel, true);
    ChallengeUITool::Button("challenge_Weapon");
}

void ChallengeUIHome::OnClickChangeWeapon() {
    SaveManager* save = Managers::Save();
    // The price is checked before the hand is touched, so a player who cannot pay keeps the old
    // one. Exactly 20 coins is enough.
    if (!save || save->GetCoin() < kRedrawCost) return;
    DrawHand(*save);
    RefreshWeapons();
    save->ChangeCoin(-kRedrawCost, "challenge_change_weapon");
    if (ChallengeUIManager* m = uiManager.Get())
        if (ChallengeWeaponPrepare* prep = m->uiWeapon.Get()) prep->FlyIn();
    ChallengeUITool::Custom("Button_challenge_Refresh", "weapon_count",
                            static_cast<int>(save->playerData.challenge_weapons.size()));
}

}  // namespace tw
