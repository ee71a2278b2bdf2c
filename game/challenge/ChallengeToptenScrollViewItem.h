#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
class Text;
class UIImage;
}  // namespace engine

namespace tw {

class ChallengeToptenManager;
class ChallengeToptenPlayer;

// One row of the ranking list: medal or rank, the name (editable on the player's own row),
// the weapon icons and the score.
class ChallengeToptenScrollViewItem : public engine::Component {
  public:
    engine::Ref<engine::Text> txtNo;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::UIImage> imgNo;
    std::vector<engine::Ref<engine::UIImage>> weapons;
    std::vector<std::string> spriteNo;
    std::string spriteMine;
    std::string spriteNormal;
    std::string bgSpriteMine;
    std::string bgSpriteNormal;
    engine::Ref<engine::GameObject> tipMe;
    engine::Ref<engine::UIImage> bg;
    engine::Ref<engine::UIImage> bgWeapon;
    engine::Ref<engine::UIImage> noscore;
    engine::Ref<engine::InputField> input;
    ChallengeToptenManager* manager = nullptr;

    void Refresh(int index, const ChallengeToptenPlayer& player);
    void OnNameChange();
    bool IsMine() const;
};

}  // namespace tw
