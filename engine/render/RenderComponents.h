#pragma once

namespace engine {

// Registers the render module's components (SpriteRenderer, Camera) with the component
// registry, and the template factory that turns a sprite file into an object carrying it.
// Call once at start-up, before any scene or template is read.
void RegisterRenderComponents();

}  // namespace engine
