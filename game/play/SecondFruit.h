#pragma once

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/Fruit.h"

namespace tw {

// An invisible spare position of a wave, where a boss's split fruit comes to rest.
class SecondFruit : public Fruit {
  public:
    bool used = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Awake() override {}
    void Update() override {}
    void OnTriggerEnter2D(engine::Collider2D&) override {}
    void OnContact(engine::GameObject&) override {}
};

}  // namespace tw
