#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class Knife;

// What a fruit needs of the skill and effect parts: the knife behind a bullet, and the
// particles of its splash.
class FruitParts {
  public:
    // The knife whose bullet this object is; null for anything else.
    static Knife* BulletKnife(engine::GameObject& go);
    // Plays the object's particle system; false when it has none.
    static bool PlayParticles(engine::GameObject& go);
};

}  // namespace tw
