#pragma once

#include <string>

namespace tw {

// One row of "weapon_catalog": a shop sheet, its draw price and position.
class WeaponCatalog {
  public:
    int id = 0;  // the WEAPON_CATALOG value of the weapons it lists
    std::string type;
    int price = 0;
    std::string desc;  // translation key of the sheet title
    int order = 0;     // 1-based sheet position
};

}  // namespace tw
