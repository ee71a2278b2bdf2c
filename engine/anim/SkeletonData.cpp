/*
 * Turns JSON into animation clips, each a list of tracks with keyframes for one part, and finds
 * clips by name. FromJson accepts two outer forms and passes each clip to ReadClip, which collects
 * keys from track objects through ReadKeyTrack and from channel arrays through ReadChannel. Keys
 * are put in time order only once the whole clip has been read. Malformed input ends in an
 * exception, so a caller gets the complete data or nothing.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// The callers build where as a slash-joined path, for example "walk/tracks/0/keys/2". Since this
// never returns, they use it as a guard and go on as if the check had passed.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error("animation " + where + ": " + what);
}

float Num(const nlohmann::json& j, const std::string& where) {
    if (!j.is_number()) Fail(where, "expected a number");
    return j.get<float>();
}

// [x, y] or a single number s for (s, s).
Vector3 Pair(const nlohmann::json& j, const std::string& where, bool uniformAllowed) {
    // A lone number counts only where the caller allows it: a scale of 2 becomes (2, 2, 1), while
    // a position of 2 falls through to the array check and fails.
    if (j.is_number() && uniformAllowed) {
        float s = j.get<float>();
        return {s, s, 1};
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3) Fail(where, "expected [x, y]");
    return {Num(j[0], where), Num(j[1], where), j.size() > 2 ? Num(j[2], where) : 1.f};
}

template <typename T>
void Sort(SkeletonData::Keys<T>& keys) {
    // Only times are compared, and the sort is stable, so keys with the same time stay in the
    // order they were written.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void SortAll(SkeletonData::PartTrack& t) {
    Sort(t.position);
    Sort(t.rotation);
    Sort(t.scale);
    Sort(t.alpha);
    Sort(t.sprite);
    Sort(t.active);
}

// Reads only the last key of each channel, so the track must already be sorted. Without keys, or
// with negative times alone, the result is 0.
float LastTime(const SkeletonData::PartTrack& t) {
    float end = 0;
    auto last = [&](const auto& keys) {
        if (!keys.empty()) end = std::max(end, keys.back().first);
    };
    last(t.position);
    last(t.rotation);
    last(t.scale);
    last(t.alpha);
    last(t.sprite);
    last(t.active);
    return end;
}

// {"part": "half_l", "keys": [{"t": 0, "pos": [0, 0], "rot": 0, "scale": 1, "alpha": 1,
//   "sprite": "x", "active": true}, ...]}
SkeletonData::PartTrack ReadKeyTrack(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "a track is an object with \"part\" and \"keys\"");
    SkeletonData::PartTrack t;
    t.part = j.value("part", "");
    if (!j.contains("keys") || !j["keys"].is_array()) Fail(where, "a track needs \"keys\"");
    for (size_t i = 0; i < j["keys"].size(); ++i) {
        const auto& k = j["keys"][i];
        std::string at = where + "/keys/" + std::to_string(i);
        if (!k.is_object() || !k.contains("t")) Fail(at, "a key is an object with \"t\"");
        float time = Num(k["t"], at);
        // One key object can feed several channels: {"t": 0.5, "rot": 10, "alpha": 0} adds a
        // rotation key and an alpha key, both at 0.5. Channels it doesn't name get no key at that
        // time.
        for (auto it = k.begin(); it != k.end(); ++it) {
            const std::string& f = it.key();
            if (f == "t") continue;
            if (f == "pos" || f == "position")
                t.position.emplace_back(time, Pair(*it, at + "/" + f, false));
            else if (f == "rot" || f == "rotate" || f == "rotation")
                t.rotation.emplace_back(time, Num(*it, at + "/" + f));
            else if (f == "scale")
                t.scale.emplace_back(time, Pair(*it, at + "/" + f, true));
            else if (f == "alpha")
                t.alpha.emplace_back(time, Num(*it, at + "/" + f));
            else if (f == "sprite" && it->is_string())
                t.sprite.emplace_back(time, it->get<std::string>());
            else if (f == "active" && it->is_boolean())
                t.active.emplace_back(time, it->get<bool>());
            else
                Fail(at + "/" + f, "unknown or malformed key field");
        }
    }
    return t;
}

// Channel arrays on a clip: "rotate": [[t, deg], ...], "scale": [[t, sx, sy] | [t, s]],
// "alpha": [[t, a]], "pos": [[t, x, y]], "sprite": [[t, "name"]], "active": [[t, bool]].
bool ReadChannel(SkeletonData::PartTrack& t, const std::string& f, const nlohmann::json& j,
                 const std::string& where) {
    const bool known = f == "rotate" || f == "rot" || f == "rotation" || f == "scale" ||
                       f == "alpha" || f == "pos" || f == "position" || f == "sprite" ||
                       f == "active";
    // False means only that the name is no channel, which lets ReadClip report an unknown field;
    // bad content throws instead. The last branch below takes whatever is left as "active", so a
    // name added to the list above needs its own branch.
    if (!known) return false;
    if (!j.is_array()) Fail(where, "expected an array of [time, value...] keys");
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& k = j[i];
        std::string at = where + "/" + std::to_string(i);
        if (!k.is_array() || k.size() < 2) Fail(at, "expected [time, value...]");
        float time = Num(k[0], at);
        if (f == "rotate" || f == "rot" || f == "rotation") {
            t.rotation.emplace_back(time, Num(k[1], at));
        } else if (f == "scale") {
            float sx = Num(k[1], at);
            // [0.5, 2] scales both axes by 2 at time 0.5, and [0.5, 2, 3] scales x by 2 and y by
            // 3.
            float sy = k.size() > 2 ? Num(k[2], at) : sx;
            t.scale.emplace_back(time, Vector3{sx, sy, 1});
        } else if (f == "alpha") {
            t.alpha.emplace_back(time, Num(k[1], at));
        } else if (f == "pos" || f == "position") {
            if (k.size() < 3) Fail(at, "expected [time, x, y]");
            t.position.emplace_back(time, Vector3{Num(k[1], at), Num(k[2], at), 0});
        } else if (f == "sprite") {
            if (!k[1].is_string()) Fail(at, "expected [time, \"sprite\"]");
            t.sprite.emplace_back(time, k[1].get<std::string>());
        } else {
            if (!k[1].is_boolean()) Fail(at, "expected [time, true|false]");
            t.active.emplace_back(time, k[1].get<bool>());
        }
    }
    return true;
}

SkeletonData::Clip ReadClip(const std::string& name, const nlohmann::json& j) {
    if (!j.is_object()) Fail(name, "expected an object");
    SkeletonData::Clip c;
    c.name = name;
    // Channel arrays written directly on the clip all gather in this one track, for the part the
    // clip itself names.
    SkeletonData::PartTrack own;
    own.part = j.value("part", "");
    // A written duration wins even when it is 0 or shorter than the keys. Otherwise the latest key
    // of all tracks decides: tracks ending at 0.8 and 1.2 give 1.2.
    bool hasDuration = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& f = it.key();
        std::string at = name + "/" + f;
        if (f == "name" || f == "part") continue;
        if (f == "duration") {
            c.duration = Num(*it, at);
            hasDuration = true;
        } else if (f == "loop") {
            if (!it->is_boolean()) Fail(at, "expected true or false");
            c.loop = it->get<bool>();
        } else if (f == "tracks") {
            if (!it->is_array()) Fail(at, "expected an array of tracks");
            for (size_t i = 0; i < it->size(); ++i)
                c.tracks.push_back(ReadKeyTrack((*it)[i], at + "/" + std::to_string(i)));
        } else if (!ReadChannel(own, f, *it, at)) {
            Fail(at, "unknown field");
        }
    }
    // A clip without channel keys of its own gets no extra track, so an empty "rotate" array adds
    // nothing.
    if (!own.position.empty() || !own.rotation.empty() || !own.scale.empty() ||
        !own.alpha.empty() || !own.sprite.empty() || !own.active.empty())
        c.tracks.push_back(std::move(own));
    for (auto& t : c.tracks) {
        SortAll(t);
        if (!hasDuration) c.duration = std::max(c.duration, LastTime(t));
    }
    if (c.duration < 0) Fail(name, "negative duration");
    return c;
}

}  // namespace

// The pointer leads into the clips vector and is good only until that vector changes.
const SkeletonData::Clip* SkeletonData::Find(const std::string& name) const {
    int i = IndexOf(name);
    return i < 0 ? nullptr : &clips[i];
}

int SkeletonData::IndexOf(const std::string& name) const {
    // The array form can hold two clips of the same name; the first one is found.
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

SkeletonData SkeletonData::FromJson(const nlohmann::json& j) {
    SkeletonData d;
    if (j.is_object()) {
        // The key is the clip's name here, and a "name" field inside the clip is ignored. The JSON
        // library's default object iterates in key order, so clips end up sorted by name; the
        // array form keeps the written order. This decides which clip is the first.
        for (auto it = j.begin(); it != j.end(); ++it) d.clips.push_back(ReadClip(it.key(), *it));
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_object() || !j[i].contains("name") || !j[i]["name"].is_string())
                Fail(std::to_string(i), "a clip needs a \"name\"");
            d.clips.push_back(ReadClip(j[i]["name"].get<std::string>(), j[i]));
        }
    } else {
        Fail("", "expected an object of clips by name or an array of named clips");
    }
    return d;
}

}  // namespace engine
