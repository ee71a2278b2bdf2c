/*
 * Switches a component on and off and passes its routine calls to the current runtime, while the
 * owner runs the enable and disable hooks.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() {
    if (Runtime::HasCurrent() && (slot_[0] >= 0 || slot_[1] >= 0 || slot_[2] >= 0))
        Runtime::Current().Unregister(*this);
}

Transform& Component::transform() const {
    return owner_->transform;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->ActiveInHierarchy();
}

// The flag is stored even while the object is hidden, and ApplyActivation reads it at the next
// showing. A component not yet awake is left alone too, so that OnEnable cannot precede Awake.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->ActiveInHierarchy()) return;
    if (enabled && awoken_ && !live_)
        owner_->RunEnable(*this);
    else if (!enabled && live_)
        owner_->RunDisable(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    return Runtime::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    Runtime::Current().StopRoutine(id);
}
void Component::StopAllRoutines() {
    Runtime::Current().StopRoutinesOf(*this);
}

}  // namespace engine
