#pragma once

namespace engine {

// Adds every UI component type and its data fields to the component registry (once per
// process; calling again is harmless).
void RegisterUIComponents();

}  // namespace engine
