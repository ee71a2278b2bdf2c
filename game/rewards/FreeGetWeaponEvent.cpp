/*
 * Keeps its three objects out of sight by switching them off on waking, in each update and on
 * disable, whatever turns them on between.
 */
#include "game/rewards/FreeGetWeaponEvent.h"

namespace tw {

void FreeGetWeaponEvent::Awake() {
    hint_ = gameObject().Find("FreeGetWeaponHint");
    image_ = gameObject().Find("FreeGetWeaponImage");
    HideAll();
}

void FreeGetWeaponEvent::Update() {
    HideAll();
}

void FreeGetWeaponEvent::OnDisable() {
    HideAll();
}

void FreeGetWeaponEvent::HideAll() {
    for (auto* go : {hint_.Get(), image_.Get(), tutorial.Get()})
        if (go && go->ActiveSelf()) go->SetActive(false);
}

}  // namespace tw
