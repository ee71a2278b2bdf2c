/*
 * Plays keyframed clips on the object and its named parts, with several tracks running at once.
 * SetAnimation puts a clip on a track, Update advances the track times, and Apply samples the
 * clips onto the parts. Position, rotation, scale and alpha keys are relative to a setup pose that
 * SetupOf records once per part, so repeated sampling does not accumulate. That pose has to be
 * recorded before a clip first moves the part, which is why Awake does it.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIImage.h"

namespace engine {

namespace {

template <typename T>
T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

// Linear between keys, held before the first and after the last.
template <typename T>
T SampleLinear(const SkeletonData::Keys<T>& keys, float time) {
    // The key list must not be empty; Sample checks this before calling. With keys 0 at 0 s and 10
    // at 1 s, a time of 0.25 s gives 2.5.
    if (time <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time < keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            float t = span > 0 ? (time - keys[i - 1].first) / span : 1.f;
            return Lerp(keys[i - 1].second, keys[i].second, t);
        }
    }
    return keys.back().second;
}

// The value of the last key at or before the time (the first key's before it).
template <typename T>
const T& SampleStep(const SkeletonData::Keys<T>& keys, float time) {
    // The scan does not stop early, so among keys sharing a time the last one wins. The small
    // slack accepts a time that rounding left just short of its key.
    const T* v = &keys.front().second;
    for (auto& k : keys)
        if (k.first <= time + 1e-6f) v = &k.second;
    return *v;
}

float AlphaOf(GameObject& go) {
    if (auto* s = go.GetComponent<SpriteRenderer>()) return s->color.a;
    if (auto* g = go.GetComponent<Graphic>()) return g->Alpha();
    // An object with nothing to tint counts as opaque, which leaves alpha keys unscaled.
    return 1;
}

void SetAlpha(GameObject& go, float a) {
    if (auto* s = go.GetComponent<SpriteRenderer>()) s->color.a = a;
    if (auto* g = go.GetComponent<Graphic>()) g->SetAlpha(a);
}

void SetSpriteOn(GameObject& go, const std::string& name) {
    if (auto* s = go.GetComponent<SpriteRenderer>()) s->SetSprite(name);
    if (auto* img = go.GetComponent<UIImage>()) img->sprite = name;
}

}  // namespace

void SkeletonAnimation::Awake() {
    // The setup pose: every keyed part as it stands when the skeleton is created.
    for (auto& clip : animations.clips)
        for (auto& t : clip.tracks) SetupOf(t.part);
}

void SkeletonAnimation::OnEnable() {
    if (!playOnEnable || animations.clips.empty()) return;
    // Without a name the first clip plays; an unknown name starts nothing.
    const SkeletonData::Clip* clip =
        animationName.empty() ? &animations.clips.front() : animations.Find(animationName);
    if (clip) SetAnimation(0, clip->name, clip->loop);
}

GameObject* SkeletonAnimation::FindPart(const std::string& part) const {
    return part.empty() ? &gameObject() : gameObject().Find(part);
}

// Returns the recorded pose of a part, recording it on first request. A part that was not found is
// remembered too, so it is logged once and gives null from then on, even if an object of that name
// is added later.
SkeletonAnimation::Setup* SkeletonAnimation::SetupOf(const std::string& part) {
    for (auto& s : setups_)
        if (s.part == part) return s.go ? &s : nullptr;
    Setup s;
    s.part = part;
    if (GameObject* go = FindPart(part)) {
        s.go = go;
        s.position = go->transform.LocalPosition();
        s.rotation = go->transform.LocalRotation();
        s.scale = go->transform.LocalScale();
        s.alpha = AlphaOf(*go);
    } else {
        Log::Write("SkeletonAnimation '", gameObject().name, "': no part '", part, "'");
    }
    setups_.push_back(s);
    return setups_.back().go ? &setups_.back() : nullptr;
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    int index = animations.IndexOf(name);
    if (index < 0) {
        Log::Write("SkeletonAnimation '", gameObject().name, "': no animation '", name, "'");
        return false;
    }
    if (track < 0) track = 0;
    // Tracks are slots addressed by index: asking for track 2 on an empty list makes three.
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    tracks_[track] = {index, 0, loop, false};
    // Poses the parts at time 0 right away instead of waiting for the next Update.
    Apply();
    return true;
}

// The parts keep the pose last sampled; nothing here puts the setup pose back.
void SkeletonAnimation::ClearTracks() {
    tracks_.clear();
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track >= 0 && track < static_cast<int>(tracks_.size())) tracks_[track] = {};
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || tracks_[track].clip < 0)
        return "";
    return animations.clips[tracks_[track].clip].name;
}

float SkeletonAnimation::TrackTime(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return 0;
    return tracks_[track].time;
}

bool SkeletonAnimation::IsComplete(int track) const {
    return track >= 0 && track < static_cast<int>(tracks_.size()) && tracks_[track].complete;
}

void SkeletonAnimation::Update() {
    float dt = Time::deltaTime() * timeScale;
    bool any = false;
    for (auto& t : tracks_) {
        if (t.clip < 0 || t.complete) continue;
        any = true;
        float duration = animations.clips[t.clip].duration;
        t.time += dt;
        // A clip without length holds time 0 and, unless looping, is complete after one update.
        if (duration <= 0) {
            t.time = 0;
            t.complete = !t.loop;
        } else if (t.loop) {
            // With a duration of 1 s, 1.25 wraps to 0.25. Under a negative timeScale fmod keeps
            // the sign, so -0.15 needs the added duration to become 0.85.
            t.time = std::fmod(t.time, duration);
            if (t.time < 0) t.time += duration;
        } else if (t.time >= duration) {
            // Clamping to the end lets the Apply below show the exact final pose before the track
            // stops advancing.
            t.time = duration;
            t.complete = true;
        }
    }
    if (any) Apply();
}

// Tracks are applied in index order, so where two of them key the same property of a part, the
// higher track wins. Completed tracks are sampled again as well and keep their say.
void SkeletonAnimation::Apply() {
    for (auto& t : tracks_)
        if (t.clip >= 0 && t.clip < static_cast<int>(animations.clips.size()))
            Sample(animations.clips[t.clip], t.time);
}

void SkeletonAnimation::Sample(const SkeletonData::Clip& clip, float time) {
    for (auto& t : clip.tracks) {
        Setup* s = SetupOf(t.part);
        if (!s) continue;
        // The part may have been destroyed since its pose was recorded, so the handle is checked
        // at each sampling.
        GameObject* go = s->go.Get();
        if (!go) continue;
        Transform& tr = go->transform;
        if (!t.position.empty()) {
            Vector3 d = SampleLinear(t.position, time);
            // Position keys are offsets: setup x 2 with a key of 0.5 gives 2.5. The setup z is
            // kept.
            tr.SetLocalPosition({s->position.x + d.x, s->position.y + d.y, s->position.z});
        }
        if (!t.rotation.empty()) {
            float deg = SampleLinear(t.rotation, time);
            // The key turns the part about z on top of its setup rotation: 30 degrees with a key
            // of 15 gives 45.
            tr.SetLocalRotation(s->rotation * Quaternion::Euler({0, 0, deg}));
        }
        if (!t.scale.empty()) {
            Vector3 k = SampleLinear(t.scale, time);
            // Scale and alpha keys are factors: a setup scale of 2 with a key of 1.5 gives 3.
            tr.SetLocalScale({s->scale.x * k.x, s->scale.y * k.y, s->scale.z});
        }
        if (!t.alpha.empty()) SetAlpha(*go, s->alpha * SampleLinear(t.alpha, time));
        if (!t.sprite.empty()) SetSpriteOn(*go, SampleStep(t.sprite, time));
        // Active keys are ignored for the skeleton's own object, so a clip cannot switch off the
        // object that plays it.
        if (!t.active.empty() && go != &gameObject()) go->SetActive(SampleStep(t.active, time));
    }
}

void SkeletonAnimation::SetRendererEnabled(bool enabled) {
    rendererEnabled_ = enabled;
    std::vector<Renderable*> all;
    // Reaches the renderables that exist at this call; ones added later are not touched.
    gameObject().GetComponentsInChildren(all, true);
    for (auto* r : all) r->SetEnabled(enabled);
}

bool SkeletonAnimation::SetDrawOrder(const std::string& part, int siblingIndex) {
    GameObject* go = FindPart(part);
    // An empty part name means the skeleton's own object, whose place among its siblings is not a
    // matter of part order.
    if (!go || go == &gameObject()) return false;
    go->SetSiblingIndex(siblingIndex);
    return true;
}

bool SkeletonAnimation::SetPartSortingOrder(const std::string& part, int sortingOrder) {
    GameObject* go = FindPart(part);
    if (!go) return false;
    std::vector<Renderable*> own;
    // Only renderables on the part itself are changed, not those on its children; false also means
    // that it had none.
    go->GetComponents(own);
    for (auto* r : own) r->sortingOrder = sortingOrder;
    return !own.empty();
}

}  // namespace engine
