#pragma once

namespace tw {

// Registers the challenge mode's components with the engine, by their names in scene data.
void RegisterChallengeComponents();

}  // namespace tw
