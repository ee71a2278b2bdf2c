#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/challenge/ChallengeUIBase.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace tw {

// The prize table of the ranking: what each of the five rank tiers pays.
class ChallengeUIPrize : public ChallengeUIBase {
  public:
    std::vector<engine::Ref<engine::UIImage>> icons;
    std::vector<engine::Ref<engine::Text>> prizes;
    std::string imgCoin;
    std::string imgDiamond;

    void OnClickOK();

    void Awake() override;
};

}  // namespace tw
