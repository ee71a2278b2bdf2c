/*
 * Simulates the coming frames to find when a throw would hit. CutFrames copies the turning state
 * and the fruits' angles, plays them forward with Step into a table of world positions, then
 * follows each line through that table for each start frame. AimFrame picks one frame from the
 * resulting flags. The piece and the knife are only read, and the timing is in whole frames of
 * kFrame seconds.
 */
#include "game/bot/ThrowForecast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/Ease.h"
#include "game/play/Fruit.h"
#include "game/play/Knife.h"
#include "game/play/Piece.h"

namespace tw {

namespace {
constexpr float kFrame = 1.f / 60.f;

// Takes the largest circle on the fruit, scaled by the larger of its x and y scales; 0.5 is used
// when no circle has a positive radius.
float FruitRadius(const Fruit& f) {
    std::vector<engine::CircleCollider2D*> cs;
    f.gameObject().GetComponents(cs);
    float r = 0;
    for (auto* c : cs) {
        engine::Vector3 s = f.transform().LossyScale();
        r = std::max(r, c->radius * std::max(std::fabs(s.x), std::fabs(s.y)));
    }
    return r > 0 ? r : 0.5f;
}

struct Turning {
    int index = 0;
    float time = 0;
    float speed = 0;
};

// One frame of the wave's own turning (as Piece::Update does it) applied to the angles.
void Step(const Piece& piece, Turning& t, std::vector<float>& angles) {
    if (piece.pause || piece.animations.empty()) return;
    const auto& anims = piece.animations;
    const PieceProperty& p = anims[static_cast<size_t>(t.index)];
    // A finished segment spends this frame on the change alone: the angles stay put, and the next
    // segment, or the first after the last, begins to move them a frame later.
    if (t.time >= p.time) {
        t.index = (t.index + 1) % static_cast<int>(anims.size());
        t.speed = anims[static_cast<size_t>(t.index)].minSpeed;
        t.time = 0;
        return;
    }
    float fraction = p.time > 0 ? t.time / p.time : 1.f;
    t.speed = p.minSpeed + (p.maxSpeed - p.minSpeed) * p.curve.Evaluate(fraction);
    for (float& a : angles) {
        // In distance mode, read from the first segment for the whole list, a fruit's speed comes
        // from its own angle instead of the elapsed time, so fruits can move at different speeds.
        if (anims[0].isDistanceMode) t.speed = p.curve.Evaluate(a) * 0.1f;
        a += t.speed;
    }
    t.time += kFrame;
}
}  // namespace

std::vector<bool> ThrowForecast::CutFrames(const Knife& knife, const Piece& piece, int horizon,
                                           float reach,
                                           const std::vector<SkillThrowAim::Line>& given) {
    std::vector<bool> cuts(static_cast<size_t>(std::max(0, horizon) + 1), false);
    if (piece.animations.empty()) return cuts;
    const engine::Vector3 from = knife.startPos;
    const engine::Vector3 to = knife.originPosEnd;
    const std::vector<SkillThrowAim::Line> lines =
        given.empty() ? std::vector<SkillThrowAim::Line>{{from.x, from.x, 0, false, 0}} : given;
    struct Target {
        const Fruit* fruit;
        float radius;
    };
    std::vector<Target> targets;
    std::vector<float> angles;
    for (const auto& ref : piece.fruits) {
        const Fruit* f = ref.Get();
        if (!f || f->IsRemove() || f->removeLock) continue;
        targets.push_back({f, FruitRadius(*f)});
        angles.push_back(f->angle);
    }
    if (targets.empty()) return cuts;
    const float flyTime = std::max(kFrame, knife.flyTime);
    // Rounded up, so a flight of 0.18 s, or 10.8 frames, is followed for 11.
    const int flight = std::max(1, static_cast<int>(std::ceil(flyTime / kFrame)));
    auto frames = [](float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); };
    int longest = 0;
    for (const auto& line : lines)
        longest = std::max(
            longest, frames(line.delay) + (line.instant ? std::max(1, frames(line.hold)) : flight));
    // The latest start must still find positions up to the end of the longest line: horizon 60, a
    // delay of 6 frames and a flight of 11 give 78.
    const int total = horizon + longest + 1;
    // Positions of every fruit at every coming frame, in world space.
    std::vector<std::vector<engine::Vector3>> at(static_cast<size_t>(total) + 1);
    Turning turning{piece.animationIndex, piece.currentTime, piece.currentSpeed};
    // The piece's present transform serves for all the frames; only the angles move.
    const engine::Transform& frame = piece.transform();
    for (int i = 0; i <= total; ++i) {
        if (i > 0) Step(piece, turning, angles);
        auto& row = at[static_cast<size_t>(i)];
        row.reserve(targets.size());
        for (size_t k = 0; k < targets.size(); ++k) {
            const float r = targets[k].fruit->r;
            row.push_back(
                frame.TransformPoint({std::sin(angles[k]) * r, std::cos(angles[k]) * r, 0}));
        }
    }
    auto cutsAlong = [&](const SkillThrowAim::Line& line, int d) {
        // For d = 10, a delay of 0.05 s and a hold of 0.1 s, an instant line is tested on frames
        // 13 to 19.
        const int start = d + frames(line.delay);
        if (line.instant) {
            // A line of fire from the launcher to the top, there for the whole hold.
            for (int i = std::max(1, start); i <= start + std::max(1, frames(line.hold)); ++i)
                for (size_t k = 0; k < targets.size(); ++k) {
                    const engine::Vector3& p = at[static_cast<size_t>(i)][k];
                    // The fruit's height as a share of the way up gives the line's sideways
                    // position at that height, which matters when the line slants.
                    const float up = std::clamp((p.y - from.y) / (to.y - from.y), 0.f, 1.f);
                    const float x = line.fromX + (line.toX - line.fromX) * up;
                    const float radius = targets[k].radius;
                    if (p.y + radius >= from.y && p.y - radius <= to.y &&
                        std::fabs(p.x - x) < radius + reach)
                        return true;
                }
            return false;
        }
        // Each frame tests the whole stretch from prevY to the new height: OutQuad is fastest at
        // the start, and a fruit between two positions would otherwise be jumped over.
        float prevY = from.y;
        for (int i = 1; i <= flight; ++i) {
            const float e = engine::EaseValue(
                engine::Ease::OutQuad, std::min(1.f, static_cast<float>(i) * kFrame / flyTime));
            const float x = line.fromX + (line.toX - line.fromX) * e;
            const float y = from.y + (to.y - from.y) * e;
            for (size_t k = 0; k < targets.size(); ++k) {
                const float radius = targets[k].radius;
                const engine::Vector3& p = at[static_cast<size_t>(start + i)][k];
                bool across = std::fabs(p.x - x) < radius + reach;
                bool along = p.y + radius + reach >= prevY && p.y - radius - reach <= y;
                if (across && along) return true;
            }
            prevY = y;
        }
        return false;
    };
    for (int d = 0; d <= horizon; ++d)
        for (const auto& line : lines)
            if (cutsAlong(line, d)) {
                cuts[static_cast<size_t>(d)] = true;
                break;
            }
    return cuts;
}

// With good = 4 and cuts on frames 2 to 3 and 6 to 10, the second run qualifies and gives 6 + 4 /
// 2 = 8. An even run gives the earlier of its two middle frames, and when no run is long enough,
// the first of equally long ones wins.
int ThrowForecast::AimFrame(const std::vector<bool>& cuts, int good) {
    int bestStart = -1, bestLength = 0;
    const int n = static_cast<int>(cuts.size());
    for (int i = 0; i < n;) {
        if (!cuts[static_cast<size_t>(i)]) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && cuts[static_cast<size_t>(j)]) ++j;
        const int length = j - i;
        if (length >= good) return i + (length - 1) / 2;
        if (length > bestLength) {
            bestStart = i;
            bestLength = length;
        }
        i = j;
    }
    return bestStart < 0 ? -1 : bestStart + (bestLength - 1) / 2;
}

}  // namespace tw
