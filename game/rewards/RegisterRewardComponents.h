#pragma once

namespace tw {

// Registers the achievement, settings, VIP and rating panels with the component registry, with
// their scene fields and button handlers.
void RegisterRewardComponents();

}  // namespace tw
