#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

// The named animations of a SkeletonAnimation as read from data: per clip, keyframe channels
// on parts (child paths below the skeleton's object, "" for the object itself).
struct SkeletonData {
    template <typename T>
    using Keys = std::vector<std::pair<float, T>>;

    struct PartTrack {
        std::string part;
        Keys<Vector3> position;  // added to the part's setup position (x, y)
        Keys<float> rotation;    // degrees added to the setup z turn
        Keys<Vector3> scale;     // multiplies the setup scale (x, y)
        Keys<float> alpha;       // multiplies the setup alpha
        Keys<std::string> sprite;
        Keys<bool> active;
    };
    struct Clip {
        std::string name;
        float duration = 0;
        bool loop = false;  // used when the clip plays by itself on enable
        std::vector<PartTrack> tracks;
    };

    std::vector<Clip> clips;

    const Clip* Find(const std::string& name) const;
    int IndexOf(const std::string& name) const;

    // Reads either form (see engine/anim/README.md); throws std::runtime_error naming the
    // faulty clip and key.
    static SkeletonData FromJson(const nlohmann::json& j);
};

}  // namespace engine
