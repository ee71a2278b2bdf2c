/*
 * Shared string keys for the panels, so that callers of UIPanelSwitch name a panel through a
 * constant instead of repeating a literal. Each value equals its identifier, and odd spellings
 * such as Achiment and SingIn are part of the key: changing one without renaming the scene object
 * makes the lookup miss.
 */
#pragma once

#include <string>

namespace tw {

// The names of the normal mode's panels; each panel's scene object carries exactly this name.
class UITool {
  public:
    static inline const std::string MainMenuPanel = "MainMenuPanel";
    static inline const std::string WeaponBarMenuPanel = "WeaponBarMenuPanel";
    static inline const std::string AchimentMenuPanel = "AchimentMenuPanel";
    static inline const std::string LotteryMenuPanel = "LotteryMenuPanel";
    static inline const std::string ContinuedLifeMenuPanel = "ContinuedLifeMenuPanel";
    static inline const std::string DefeatedMenuPanel = "DefeatedMenuPanel";
    // The success screen passes this as the current panel on every way out and also stores it in
    // preSwitchMenuName before the achievement notice.
    static inline const std::string SucceedMenuPanel = "SucceedMenuPanel";
    static inline const std::string GameMenuPanel = "GameMenuPanel";
    static inline const std::string SettingMenuPanel = "SettingMenuPanel";
    static inline const std::string JuiceLotteryMenuPanel = "JuiceLotteryMenuPanel";
    static inline const std::string VipMenuPanel = "VipMenuPanel";
    static inline const std::string SingInMenuPanel = "SingInMenuPanel";
    static inline const std::string UI_Animations = "UI_Animations";
    static inline const std::string NewAchimentShowPanel = "NewAchimentShowPanel";
    static inline const std::string TryWeaponMenuPanel = "TryWeaponMenuPanel";
    static inline const std::string DailyLotteryMenuPanel = "DailyLotteryMenuPanel";
    static inline const std::string GoldAccountMenuPanel = "GoldAccountMenuPanel";
};

}  // namespace tw
