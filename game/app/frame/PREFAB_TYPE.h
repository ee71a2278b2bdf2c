#pragma once

namespace tw {

// Pool categories; each loads its templates from one resource folder.
enum class PREFAB_TYPE : int {
    KNIFE = 0,
    ANIMATION = 1,
    FRUIT = 2,
    EFFECT = 3,
    SPRITE = 4,
    NUMBER = 5,
};

}  // namespace tw
