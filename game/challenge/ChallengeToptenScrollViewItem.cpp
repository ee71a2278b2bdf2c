/*
 * Shows one ranking row and takes the player's edit of the name. Refresh fills the widgets from
 * the rank and the player, skipping those that are not set. The tip it shows on the player's own
 * row is also the state IsMine reads, so the list can still find the old row after the table has
 * been sorted anew. OnNameChange carries an edited name to the save record and the table.
 */
#include "game/challenge/ChallengeToptenScrollViewItem.h"
#include "game/app/Managers.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/challenge/ChallengeToptenManager.h"
#include "game/challenge/ChallengeToptenPlayer.h"
#include "game/challenge/ChallengeUITool.h"
#include "game/data/SaveManager.h"
#include "game/play/PlayConfig.h"

namespace tw {

bool ChallengeToptenScrollViewItem::IsMine() const {
    return tipMe && tipMe->ActiveSelf();
}

void ChallengeToptenScrollViewItem::Refresh(int index, const ChallengeToptenPlayer& player) {
    // The index counts from 0: 0 to 2 show a medal, 3 shows the text 4.
    const bool medal = index < 3;
    if (engine::UIImage* img = imgNo.Get()) {
        img->gameObject().SetActive(medal);
        if (medal) img->sprite = ChallengeUITool::At(spriteNo, static_cast<std::size_t>(index));
    }
    if (engine::Text* t = txtNo.Get()) {
        t->gameObject().SetActive(!medal);
        t->text = std::to_string(index + 1);
    }
    if (engine::InputField* in = input.Get()) {
        in->SetText(ChallengeToptenPlayer::SanitizeName(player.name));
        in->characterLimit = static_cast<int>(ChallengeToptenPlayer::kMaxNameLength);
        in->SetEditable(player.me);
    }
    const int score = player.score.GetValue();
    ChallengeUITool::SetText(txtScore, std::to_string(score));
    ChallengeUITool::Show(tipMe, player.me);
    const std::string& strip = player.me ? spriteMine : spriteNormal;
    if (engine::UIImage* img = bgWeapon.Get()) {
        img->sprite = strip;
        img->gameObject().SetActive(score > 0);
    }
    if (engine::UIImage* img = noscore.Get()) {
        img->sprite = strip;
        img->gameObject().SetActive(score == 0);
    }
    if (engine::UIImage* img = bg.Get()) img->sprite = player.me ? bgSpriteMine : bgSpriteNormal;
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (engine::UIImage* img = ChallengeUITool::At(weapons, static_cast<std::size_t>(i))) {
            // Slots beyond the hand are switched off, so a reused row keeps no icon of its former
            // player; weapons beyond the slots are not shown.
            const bool shown = i < player.weapons.size();
            img->gameObject().SetActive(shown);
            if (shown) ChallengeUITool::SetWeaponIcon(*img, player.weapons[i]);
        }
}

void ChallengeToptenScrollViewItem::OnNameChange() {
    engine::InputField* in = input.Get();
    SaveManager* save = Managers::Save();
    if (!in || !save || !IsMine()) return;
    const std::string name = ChallengeToptenPlayer::SanitizeName(in->GetText());
    // An emptied field keeps the old name rather than leaving the row blank.
    if (!name.empty()) save->playerData.playername = name;
    // The field gets the name as kept, so dropped characters vanish from view too. The table's
    // copy must follow, since Refresh fills the field from player.name.
    in->SetText(save->playerData.playername);
    if (manager)
        if (ChallengeToptenPlayer* me = manager->Me()) me->name = save->playerData.playername;
    save->SaveData();
}

}  // namespace tw
