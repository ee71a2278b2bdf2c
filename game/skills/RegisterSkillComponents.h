#pragma once

namespace tw {

// Registers the skill components scene data can name (the skill bar, bullets and bolts).
void RegisterSkillComponents();

}  // namespace tw
