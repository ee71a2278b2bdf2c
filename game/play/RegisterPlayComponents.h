#pragma once

namespace tw {

// Registers the core play components (controller, launcher, knives, fruits, waves, mode switch)
// for scene and template data.
void RegisterPlayComponents();

}  // namespace tw
