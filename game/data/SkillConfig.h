#pragma once

#include <string>

namespace tw {

// One row of "skill_list": how many hits charge a skill and its parameter.
class SkillConfig {
  public:
    int id = 0;  // a SKILL_TYPE value
    int energy = 0;
    float param1 = 0;
    std::string desc;  // translation key
};

}  // namespace tw
