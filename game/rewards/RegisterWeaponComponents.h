#pragma once

namespace tw {

// Registers the weapon collection's, the slot machine's and the try-out's components.
void RegisterWeaponComponents();

}  // namespace tw
