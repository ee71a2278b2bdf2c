#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

// Our stand-in for a skeletal animation player: named keyframe clips (from data) that move,
// turn, scale, fade, swap sprites on and show/hide the parts below this object, on numbered
// tracks (higher tracks apply last), at a time scale. Keys are relative to each part's setup
// pose, taken when the skeleton is first created. With playOnEnable it starts a clip
// (animationName, or the first) whenever it is shown.
class SkeletonAnimation : public Component {
  public:
    SkeletonData animations;
    float timeScale = 1;
    std::string animationName;  // played on enable; empty = the first clip
    bool playOnEnable = true;

    // Starts a clip on a track from its beginning; false (logged) when there is no such clip.
    bool SetAnimation(int track, const std::string& name, bool loop);
    // Stops every track; parts keep the pose they have.
    void ClearTracks();
    void ClearTrack(int track);

    // The clip playing on a track ("" when none) and its time in seconds.
    std::string CurrentAnimation(int track = 0) const;
    float TrackTime(int track = 0) const;
    // A non-looping clip that reached its end (its last pose stays).
    bool IsComplete(int track = 0) const;

    // Shows or hides every renderer below (sprites, UI graphics, particles).
    void SetRendererEnabled(bool enabled);
    bool RendererEnabled() const { return rendererEnabled_; }
    // Draw order among the parts: moves a part (a child path) to a sibling index, so that
    // with equal sorting orders index 0 draws first; or sets its renderers' sorting order.
    bool SetDrawOrder(const std::string& part, int siblingIndex);
    bool SetPartSortingOrder(const std::string& part, int sortingOrder);

    // Samples every track at its time now (after a time or data change).
    void Apply();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    struct Setup {
        Ref<GameObject> go;
        std::string part;
        Vector3 position, scale;
        Quaternion rotation;
        float alpha = 1;
    };
    struct Track {
        int clip = -1;
        float time = 0;
        bool loop = false;
        bool complete = false;
    };
    Setup* SetupOf(const std::string& part);
    GameObject* FindPart(const std::string& part) const;
    void Sample(const SkeletonData::Clip& clip, float time);

    std::vector<Track> tracks_;
    std::vector<Setup> setups_;
    bool rendererEnabled_ = true;
};

}  // namespace engine
