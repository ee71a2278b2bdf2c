#pragma once

namespace tw {

// Registers the bots' components for scene and template data.
void RegisterBotComponents();

}  // namespace tw
