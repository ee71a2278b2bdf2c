/*
 * Shows the drawn weapons before a challenge game and then hands them over as its lives. Enabling
 * the screen makes sure the save holds a hand, has the home screen refresh its weapon images and
 * flies those same images in from the icon. Starting sends them on to the life icons of the game
 * screen, and a delayed call then raises the start event. The images belong to the home screen, so
 * both animations first kill the tweens still running on them.
 */
#include "game/challenge/ChallengeWeaponPrepare.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/challenge/ChallengeUIGame.h"
#include "game/challenge/ChallengeUIHome.h"
#include "game/challenge/ChallengeUIManager.h"
#include "game/challenge/ChallengeUITool.h"
#include "game/data/SaveManager.h"
#include "game/play/PlayConfig.h"

namespace tw {

// Null when the manager or its home reference is gone, so callers test the result before use.
ChallengeUIHome* ChallengeWeaponPrepare::Home() const {
    ChallengeUIManager* m = uiManager.Get();
    return m ? m->uiHome.Get() : nullptr;
}

void ChallengeWeaponPrepare::OnEnable() {
    starting = false;
    SaveManager* save = Managers::Save();
    ChallengeUIHome* home = Home();
    // A hand is due when none is saved or the clear flag is 1. The flag is reset before saving, so
    // it does not force another draw the next time the screen opens.
    if (save && (save->playerData.challenge_weapons.empty() ||
                 save->playerData.challenge_weapon_clear == 1)) {
        save->playerData.challenge_weapon_clear = 0;
        ChallengeUIHome::DrawHand(*save);
        save->SaveData();
    }
    if (home) home->RefreshWeapons();
    FlyIn();
    if (ChallengeUIManager* m = uiManager.Get()) m->ShowGold(true);
}

void ChallengeWeaponPrepare::FlyIn() {
    ChallengeUIHome* home = Home();
    engine::GameObject* from = icon.Get();
    if (!home || !from) return;
    for (int i = 0; i < ChallengeUIHome::kSlots; ++i) {
        engine::UIImage* img = ChallengeUITool::At(home->weaponImages, static_cast<std::size_t>(i));
        if (!img) continue;
        engine::GameObject& go = img->gameObject();
        engine::Tweens::Kill(go.transform);
        go.transform.SetLocalScale({0, 0, 0});
        go.transform.SetPosition(from->transform.Position());
        // Slots start 0.1 s apart: index 0 at 0.5 s, index 1 at 0.6 s, and each lands 0.2 s after
        // its start.
        const float delay = 0.5f + 0.1f * static_cast<float>(i);
        engine::Tweens::Move(go, home->weaponPos[i], 0.2f)
            .SetDelay(delay)
            .SetEase(engine::Ease::OutQuad);
        engine::Tweens::Scale(go, 1.f, 0.2f).SetDelay(delay).SetEase(engine::Ease::OutQuad);
    }
}

void ChallengeWeaponPrepare::OnClickChangeWeapon() {
    if (ChallengeUIHome* home = Home()) home->OnClickChangeWeapon();
}

void ChallengeWeaponPrepare::OnClickBack() {
    ChallengeUIManager* m = uiManager.Get();
    ChallengeUIHome* home = Home();
    if (m && !starting) m->PanelSwitch(&gameObject(), home ? &home->gameObject() : nullptr);
}

void ChallengeWeaponPrepare::OnStartGame() {
    ChallengeUIManager* m = uiManager.Get();
    ChallengeUIHome* home = Home();
    ChallengeUIGame* game = m ? m->uiGame.Get() : nullptr;
    PlayerData* player = PlayConfig::Player();
    if (starting || !home || !game || !player || player->challenge_weapons.empty()) return;
    // Blocks a second start and the back button until OnEnable clears it. It is set only after the
    // checks, so a refused start leaves the screen usable.
    starting = true;
    const int n = static_cast<int>(player->challenge_weapons.size());
    game->gameObject().SetActive(true);
    ChallengeUITool::Show(game->scoreObj, false);
    game->LayoutLives(n);
    for (int b = 0; b < n && b < ChallengeUIHome::kSlots; ++b) {
        engine::UIImage* img = ChallengeUITool::At(home->weaponImages, static_cast<std::size_t>(b));
        engine::GameObject* life =
            b < static_cast<int>(game->objLifes.size()) ? game->objLifes[b].Get() : nullptr;
        if (!img || !life) continue;
        engine::GameObject& go = img->gameObject();
        const float t = 0.1f * static_cast<float>(b);
        engine::Tweens::Kill(go.transform);
        engine::Tweens::Move(go, life->transform.Position(), 0.2f)
            .SetDelay(t)
            .SetEase(engine::Ease::OutQuad);
        engine::Ref<engine::GameObject> held(&go), lifeRef(life);
        const engine::Vector3 slot = home->weaponPos[b];
        // Shrinking waits for the 0.2 s move to end. The image returns to its slot only at scale
        // 0, so the jump back is not seen.
        engine::Tweens::Scale(go, 0.f, 0.2f)
            .SetDelay(t + 0.2f)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([held, lifeRef, slot] {
                if (auto* g = held.Get()) g->transform.SetPosition(slot);
                if (auto* l = lifeRef.Get())
                    if (auto* alive = l->Find("alive")) alive->SetActive(true);
            });
    }
    ChallengeUITool::Custom("Challenge_Start", "weapon_count", n);
    engine::Ref<ChallengeUIGame> gameRef(game);
    // The last of n weapons starts at 0.1 * (n - 1) s and takes 0.4 s. With 3 weapons the flight
    // ends at 0.6 s and this runs at 0.7 s. The event is raised even if the game screen has died
    // meanwhile.
    engine::Tweens::DelayedCall(static_cast<float>(n) * 0.1f + 0.4f, [gameRef] {
        if (ChallengeUIGame* g = gameRef.Get()) {
            ChallengeUITool::Show(g->scoreObj, true);
            if (!g->objLifes.empty())
                if (auto* first = g->objLifes.front().Get())
                    if (auto* now = first->Find("now")) now->SetActive(true);
        }
        EventManager::TriggerEvent(EVENT_TYPE::OnChallengeBackStartGame);
    });
}

}  // namespace tw
