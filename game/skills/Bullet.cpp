/*
 * Takes the current game manager on Awake and passes each trigger contact to hitCallback, if one
 * is set.
 */
#include "game/skills/Bullet.h"

#include "game/app/Global.h"
#include "game/play/GameManager.h"
#include "game/play/Knife.h"

namespace tw {

void Bullet::Awake() {
    gameManager = Global::Singleton().gameManager.Get();
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (hitCallback) hitCallback(other);
}

}  // namespace tw
