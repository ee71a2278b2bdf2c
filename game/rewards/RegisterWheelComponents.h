#pragma once

namespace tw {

// Registers the prize wheels and the sign-in calendar with the component registry.
void RegisterWheelComponents();

}  // namespace tw
