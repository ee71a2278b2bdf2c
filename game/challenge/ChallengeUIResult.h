#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/challenge/ChallengeToptenManager.h"
#include "game/challenge/ChallengeUIBase.h"
#include "game/data/FakeInt.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace tw {

// The result of a closed ranking period: the player's final place, hand and score, and the
// prize of that place, collected once.
class ChallengeUIResult : public ChallengeUIBase {
  public:
    engine::Ref<engine::Text> team;
    engine::Ref<engine::Text> no;
    engine::Ref<engine::UIImage> noImg;
    engine::Ref<engine::Text> name;
    std::vector<engine::Ref<engine::UIImage>> weapons;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Text> prize;
    std::vector<std::string> noSprites;
    engine::Ref<engine::GameObject> btnGet;
    engine::Ref<engine::UIImage> prizeIcon;
    std::string iconCoin;
    std::string iconDiamond;
    FakeInt index;

    void ShowResult(const ChallengeToptenManager::PeriodResult& result);
    void OnClickGet();

    void OnEnable() override;

  private:
    bool collected = true;
};

}  // namespace tw
