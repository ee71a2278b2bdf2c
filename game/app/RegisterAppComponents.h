#pragma once

namespace tw {

// Registers the application frame's components (start-up, event bus) for scene data.
void RegisterAppComponents();

}  // namespace tw
