#pragma once

namespace engine {

// Registers SkeletonAnimation, FlipBook and ParticleSystem for data. Call once at start-up.
void RegisterAnimComponents();

}  // namespace engine
