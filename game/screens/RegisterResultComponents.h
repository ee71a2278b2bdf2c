#pragma once

namespace tw {

// Registers the result screens, the coin account, the piggy bank and the ad receiver with the
// component registry, with their scene fields and button handlers.
void RegisterResultComponents();

}  // namespace tw
