/*
 * Checks Catmull-Rom paths alone and as tweens, then the rotation modes. The first two tests build
 * a path and sample it directly, while the fixture tests start a tween on an object, advance whole
 * frames and read the transform back. Sixty frames make one second, so a duration times 60 gives
 * the frame on which an end value is due. Expected positions come from the input points or from a
 * second path built in the test, and expected angles are compared modulo 360.
 */
#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/CatmullRomPath.h"

using namespace engine;

namespace {
struct PathRotateTest : TweenFixture {};
}  // namespace

TEST(CatmullRomPathTest, PassesThroughEveryPointAtConstantSpeed) {
    CatmullRomPath path;
    std::vector<Vector3> pts = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    path.Build(pts);
    // AtParameter counts in points, so 2 means the third point, while At takes a fraction of the
    // whole length from 0 to 1.
    for (int i = 0; i < 4; ++i) ExpectNear(path.AtParameter(static_cast<float>(i)), pts[i]);
    ExpectNear(path.At(0), pts.front());
    ExpectNear(path.At(1), pts.back());
    // Symmetric zigzag: the segments are nearly equal (10 samples measure each), so a third
    // of the way is close to point 1.
    ExpectNear(path.At(1 / 3.0f), pts[1], 1e-2f);
    // Equal fractions cover (nearly) equal arc lengths.
    float step = 0.05f, shortest = 1e9f, longest = 0;
    // The bound stops half a step early because f gathers rounding error. The twentieth pass
    // starts near 0.95 and ends near 1; with a plain f < 1, a sum just under 1 could add a chord
    // of almost no length and ruin the ratio below.
    for (float f = 0; f < 1 - step / 2; f += step) {
        float d = Vector3::Distance(path.At(f), path.At(f + step));
        shortest = std::min(shortest, d);
        longest = std::max(longest, d);
    }
    // Chords are measured, not arcs, and a chord across a bend is a little shorter than its arc,
    // hence the 8 percent allowance.
    EXPECT_LT(longest / shortest, 1.08f);
}

TEST(CatmullRomPathTest, DegeneratePathsStayPut) {
    CatmullRomPath path;
    // A path that was not built yet answers with the default vector.
    ExpectNear(path.At(0.5f), {});
    std::vector<Vector3> one = {{2, 3, 0}};
    path.Build(one);
    ExpectNear(path.At(0.5f), {2, 3, 0});
    // Two equal points give a total length of zero, so turning a fraction into a place on the path
    // must not depend on dividing by that length.
    std::vector<Vector3> same = {{1, 1, 0}, {1, 1, 0}};
    path.Build(same);
    ExpectNear(path.At(0.7f), {1, 1, 0});
}

TEST_F(PathRotateTest, PathStartsFromTheCurrentPositionAndEndsOnTheLastPoint) {
    auto& go = GameObject::Create("juice");
    go.transform.SetPosition({-4, -4, 0});
    std::vector<Vector3> points = {{-3.47f, -4.13f, 0}, {-3, -2.64f, 0}, {-2.1f, -1.26f, 0}};
    int done = 0;
    Tweens::Path(go, points, 0.7f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    // One frame is 1/42 of the 0.7 s, roughly 0.1 units of travel. A tween that jumped to the
    // first listed point would already be about 0.55 away and miss the 0.2 limit.
    Frames(1);
    EXPECT_LT(Vector3::Distance(go.transform.Position(), {-4, -4, 0}), 0.2f);
    Frames(41);
    EXPECT_EQ(done, 1);
    ExpectNear(go.transform.Position(), points.back());
}

// Paths and keyed eases keep their points in rooms made up front; more of them alive at once
// grow the rooms, and each finished tween gives its room back for the next.
TEST_F(PathRotateTest, MorePathsAndKeyedEasesThanRoomsMadeUpFrontAllRun) {
    const int n = TweenManager::kRoomCapacity + 40;
    const AnimationCurve straight = AnimationCurve::Linear(0, 0, 1, 1);
    std::vector<GameObject*> gos;
    int grown = 0;
    // The first round forces the growth, and the second makes the same demand again, which can be
    // met without growing only if the first round's rooms came back.
    for (int round = 0; round < 2; ++round) {
        gos.clear();
        for (int i = 0; i < n; ++i) {
            auto& go = GameObject::Create("coin");
            const float y = static_cast<float>(i);
            go.transform.SetPosition({0, y, 0});
            // Longer than a room holds, on every tenth.
            std::vector<Vector3> points;
            // For i = 0, 10, 20 and so on the path has four points more than kRoomPoints; the
            // others have three. The last x equals the count, which the check after the run relies
            // on.
            const int count = i % 10 == 0 ? TweenManager::kRoomPoints + 4 : 3;
            for (int k = 1; k <= count; ++k) points.push_back({static_cast<float>(k), y, 0});
            Tween t = Tweens::Path(go, points, 0.5f);
            // Odd objects get the keyed ease, so rooms for paths and for curves are in demand
            // together. The long paths fall on even numbers and keep the default ease.
            if (i % 2) t.SetEase(straight);
            gos.push_back(&go);
        }
        // Capacity is read while the 30-frame tweens are still alive; the 40 frames that follow
        // carry them past their end.
        Frames(2);
        EXPECT_GT(Manager().RoomCapacity(), TweenManager::kRoomCapacity);
        Frames(40);
        for (int i = 0; i < n; ++i) {
            const float last = i % 10 == 0 ? TweenManager::kRoomPoints + 4 : 3;
            ExpectNear(gos[i]->transform.Position(), {last, static_cast<float>(i), 0});
        }
        for (auto* go : gos) rt.Destroy(go);
        Frames(1);
        if (round == 0) grown = Manager().RoomCapacity();
    }
    EXPECT_EQ(Manager().RoomCapacity(), grown) << "finished tweens gave their rooms back";
    // A keyed ease on a path: half-way along a straight key line is half-way.
    auto& go = GameObject::Create("juice");
    Tweens::Path(go, {{0, 0, 0}, {10, 0, 0}}, 1.0f).SetEase(straight);
    Frames(30);
    EXPECT_NEAR(go.transform.Position().x, 5.f, 0.3f);
}

TEST_F(PathRotateTest, APathGivenFromTheCurrentPositionDoesNotRepeatIt) {
    auto& go = GameObject::Create("knife");
    go.transform.SetPosition({-2, -5, 0});
    // Seven-point zigzag whose first point is where the knife stands.
    std::vector<Vector3> pts;
    for (int i = 0; i < 7; ++i) pts.push_back({i % 2 ? 2.0f : -2.0f, -5.0f + 3 * i, 0});
    CatmullRomPath expected;
    // The reference path holds the seven points alone. If the tween put the current position in
    // front of them again, its path would gain an empty first segment and could drift from this
    // one.
    expected.Build(pts);
    Tweens::Path(go, pts, 0.6f).SetEase(Ease::Linear);
    // 0.6 s is 36 frames, so with a linear ease the frame number over 36 is the path fraction.
    for (int frame = 1; frame <= 36; ++frame) {
        Frames(1);
        ExpectNear(go.transform.Position(), expected.At(frame / 36.0f), 1e-3f);
    }
}

TEST_F(PathRotateTest, LocalPathsRunInTheParentsSpace) {
    auto& parent = GameObject::Create("canvas");
    parent.transform.SetPosition({10, 0, 0});
    parent.transform.SetLocalScale({0.01f, 0.01f, 1});
    auto& plate = GameObject::Create("plate", &parent);
    Tweens::Path(plate, {{100, 0, 0}, {200, 100, 0}}, 0.4f, PathSpace::Local);
    Frames(24);
    ExpectNear(plate.transform.LocalPosition(), {200, 100, 0}, 1e-3f);
    // The parent scales by 0.01 and sits at x = 10, so local (200, 100) lands at 10 + 2 = 12 and 0
    // + 1 = 1.
    ExpectNear(plate.transform.Position(), {12, 1, 0}, 1e-4f);
}

TEST_F(PathRotateTest, RelativePathPointsAreOffsetsFromTheStart) {
    auto& go = GameObject::Create("coin");
    go.transform.SetPosition({1, 1, 0});
    Tweens::Path(go, {{0, 1, 0}, {1, 2, 0}}, 0.5f).SetRelative();
    Frames(30);
    // Both offsets count from the start, not from one another: (1, 1) + (1, 2) = (2, 3). Adding
    // them up in turn would end at (2, 4).
    ExpectNear(go.transform.Position(), {2, 3, 0});
}

TEST_F(PathRotateTest, RotateModes) {
    struct Case {
        const char* name;
        float startZ;
        Vector3 target;
        RotateMode mode;
        bool relative;
        float midZ;  // z at half time, linear ease, in [0, 360)
        float endZ;
    };
    // Fast takes the shorter way, so 300 to 0 passes 330. FastBeyond360 keeps whole turns: 20 to
    // 3760 is at 1890 half-way, which reads as 90. The add modes count from the start angle, so 45
    // - 90 = -45 reads as 315.
    const Case cases[] = {
        {"absolute", 10, {0, 0, 50}, RotateMode::Fast, false, 30, 50},
        {"short way to 0", 300, {0, 0, 0}, RotateMode::Fast, false, 330, 0},
        {"beyond 360",
         20,
         {0, 0, 3600 + 160},
         RotateMode::FastBeyond360,
         false,
         std::fmod(20 + (3760 - 20) / 2.0f, 360.0f),
         160},
        {"relative turn", 90, {0, 0, -360}, RotateMode::FastBeyond360, true, 270, 90},
        {"world add", 45, {0, 0, 360}, RotateMode::WorldAxisAdd, false, 225, 45},
        {"local add", 45, {0, 0, -90}, RotateMode::LocalAxisAdd, false, 0, 315},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& go = GameObject::Create(c.name);
        go.transform.SetEulerAngles({0, 0, c.startZ});
        Tweens::Rotate(go, c.target, 1, c.mode).SetRelative(c.relative).SetEase(Ease::Linear);
        Frames(30);
        float mid = go.transform.EulerAngles().z;
        // Folds the difference into -180 to 180 so that angles on both sides of zero count as
        // close. With 0 expected and 359.99 read, 1259.99 modulo 360 is 179.99, and the result is
        // -0.01.
        EXPECT_NEAR(std::fmod(mid - c.midZ + 720.0f + 180.0f, 360.0f) - 180.0f, 0, 0.05f);
        Frames(30);
        float end = go.transform.EulerAngles().z;
        EXPECT_NEAR(std::fmod(end - c.endZ + 720.0f + 180.0f, 360.0f) - 180.0f, 0, 0.05f);
        // Clears the manager so that no tween from this case reaches the next one.
        Tweens::KillAll();
    }
}

TEST_F(PathRotateTest, BeyondThreeSixtyShowsEveryTurn) {
    auto& dial = GameObject::Create("dial");
    Tweens::LocalRotate(dial, {0, 0, 3600}, 4, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    float previous = 0, turned = 0;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        float z = dial.transform.LocalEulerAngles().z;
        // Forward advance since the last frame, unwrapped. The dial moves 3600 / 240 = 15 degrees
        // a frame; going from 345 to 0 gives -345 + 720 = 375, which is 15 again. This holds only
        // while a frame turns less than a full circle.
        float step = std::fmod(z - previous + 720.0f, 360.0f);
        turned += step;
        previous = z;
    }
    EXPECT_NEAR(turned, 3600, 0.5f);
}

TEST_F(PathRotateTest, MirroredObjectsKeepTheirMirrorWhileSpinning) {
    auto& half = GameObject::Create("half");
    half.transform.SetLocalEulerAngles({180, 0, 0});
    Tweens::LocalRotate(half, {0, 0, 360}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    Frames(30);
    // Still mirrored: the local up axis points down-ish, turned half way about z.
    Vector3 up = half.transform.LocalRotation().Rotate({0, 1, 0});
    ExpectNear(up, {0, 1, 0}, 1e-3f);  // 180 about x then 180 about z: up again
    // The spin about z leaves forward alone, so the -1 comes from the starting 180 about x. Losing
    // that rotation would give +1 here.
    Vector3 forward = half.transform.LocalRotation().Rotate({0, 0, 1});
    ExpectNear(forward, {0, 0, -1}, 1e-3f);
}
