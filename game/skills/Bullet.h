#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
}

namespace tw {

class GameManager;
class Knife;

// The invisible hit body of a shot, beam or bolt: a trigger along the line of fire that cuts
// every fruit it touches on behalf of the weapon that fired it.
class Bullet : public engine::Component {
  public:
    engine::Ref<Knife> knife;
    std::function<void(engine::Collider2D&)> hitCallback;
    engine::Ref<GameManager> gameManager;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace tw
