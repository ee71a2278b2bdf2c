#pragma once

namespace tw {

// Registers the menu and HUD components (and the label translator) for scene data.
void RegisterScreenComponents();

}  // namespace tw
