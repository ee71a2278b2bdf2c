#pragma once

namespace tw {

// Registers the sign-in calendar's component types with the engine's component registry.
void RegisterSignInComponents();

}  // namespace tw
