/*
 * On Awake, makes the object's button clickable and gives its image the cyan sprite, skipping
 * whichever component is absent.
 */
#include "game/rewards/WeaponADBtnState.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

namespace tw {

void WeaponADBtnState::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->SetInteractable(true);
    if (auto* image = gameObject().GetComponent<engine::UIImage>()) image->sprite = "btn_cyan";
}

}  // namespace tw
