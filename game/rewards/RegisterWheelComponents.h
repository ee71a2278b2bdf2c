#pragma once

namespace tw {

// Registers the prize wheels with the component registry.
void RegisterWheelComponents();

}  // namespace tw
