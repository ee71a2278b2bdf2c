#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/screens/UIPanelSwitch.h"

namespace tw {

// One panel of the switcher, found by its name once and kept while it and its switcher live:
// the bots look at the same panels every frame.
class PanelLookup {
  public:
    // The name must outlive the lookup (the bots pass UITool's names).
    explicit PanelLookup(const std::string& name) : name_(&name) {}

    engine::GameObject* Get(const UIPanelSwitch& ps) {
        if (&ps == switch_.Get())
            if (engine::GameObject* go = panel_.Get()) return go;
        switch_ = &ps;
        panel_ = ps.Panel(*name_);
        return panel_.Get();
    }

  private:
    const std::string* name_;
    engine::Ref<const UIPanelSwitch> switch_;
    engine::Ref<engine::GameObject> panel_;
};

}  // namespace tw
