#pragma once

#include <string>

namespace tw {

// One row of "weapon_list": a weapon skin, its sheet, skill and sounds.
class WeaponConfig {
  public:
    int id = 0;
    int type = 0;       // a WEAPON_CATALOG value
    int skill = 0;      // a SKILL_TYPE value; 0 or less: no skill
    std::string image;  // sprite and knife template base name ("_s", "_l": small, large icon)
    int adunlock = 0;   // rewarded-ad views that unlock an AD weapon
    std::string desc;   // translation key of the name
    int audio = 0;      // AUDIO_SFX played on a miss
    float score = 0;
};

}  // namespace tw
