/*
 * Runs timed changes of values and transforms from pooled slots, stepped once per frame by a hook
 * on the Animate phase. Handles name a slot by index and generation, and a handle resolves while
 * that pair still matches a live slot. Update picks the top-level slots, Advance spends their
 * delay and captures start values, GotoTop moves the playhead, and Render turns a position into
 * setter calls or, for a sequence, into moves of its children. User callables can run in the
 * middle of this, so Busy holds back recycling and the bool results tell callers to unwind once
 * the driven root has been killed or restarted.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

using detail::kNoSlot;
using detail::SequenceItem;
using detail::TransformProperty;
using detail::TweenKind;
using detail::TweenSlot;

namespace {

// Tolerance in seconds for comparing timeline positions, since frame times added as doubles rarely
// land exactly. Ten steps of 0.1 sum to 0.9999999999999999, which still has to count as reaching
// 1.
constexpr double kEps = 1e-6;

// Global so that a handle from another runtime's manager never matches a slot here.
std::uint32_t g_generation = 0;
// Zero is skipped when the counter wraps, because Valid treats generation 0 as a handle that
// matches nothing.
std::uint32_t NextGeneration() {
    if (++g_generation == 0) ++g_generation;
    return g_generation;
}

// Formula that ApplyValue uses for a rotation. Startup picks it from the rotate mode and the
// relative flag, and it decides whether a slot's to and change arrays hold Euler angles or
// quaternion parts.
enum RotationPlan : std::uint8_t { kSlerp, kEulerLerp, kWorldAdd, kLocalAdd };

// Blends along the arc with sine weights and renormalizes the result. b is taken by value because
// its sign may be flipped.
Quaternion Slerp(const Quaternion& a, Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negation describe the same rotation, so a negative dot means the other
    // sign of b gives the shorter way round.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa, wb;
    // Close to parallel, sin(theta) approaches zero and the division below would lose precision or
    // blow up. Plain linear weights are accurate enough at that distance, and the normalization
    // that follows restores unit length.
    if (dot > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        // Rounding can push the dot of two unit quaternions slightly above 1, where acos returns
        // NaN.
        float theta = std::acos(std::min(dot, 1.0f));
        float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                 a.w * wa + b.w * wb};
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (len > 1e-6f) q = {q.x / len, q.y / len, q.z / len, q.w / len};
    return q;
}

void Store(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 Load3(const float* v) {
    return {v[0], v[1], v[2]};
}

// The Pack overloads flatten a getter's result into the four-float layout shared by from, to and
// change, so the interpolation code needs no knowledge of the value type. Components beyond the
// type's size are left as the caller set them.
void Pack(float v, float* out) {
    out[0] = v;
}
void Pack(const Vector2& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
}
void Pack(const Vector3& v, float* out) {
    Store(v, out);
}
void Pack(const Color& c, float* out) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}
// Reverse of Pack. The type appears only in the return value, so callers must name it, and the
// primary template has no body: a new value type needs its own specialization as well as a Pack
// overload.
template <typename T>
T Unpack(const float* v);
template <>
float Unpack<float>(const float* v) {
    return v[0];
}
template <>
Vector2 Unpack<Vector2>(const float* v) {
    return {v[0], v[1]};
}
template <>
Vector3 Unpack<Vector3>(const float* v) {
    return Load3(v);
}
template <>
Color Unpack<Color>(const float* v) {
    return {v[0], v[1], v[2], v[3]};
}

bool IsRotation(const TweenSlot& s) {
    return s.kind == TweenKind::Transform && (s.property == TransformProperty::Rotation ||
                                              s.property == TransformProperty::LocalRotation);
}

// Resets the options of a slot being handed out.
void ResetControl(TweenSlot& s) {
    // Callables, targets, links, items and the room are absent here because ReleaseNow drops them
    // when the slot is given back. The serial is left alone too; the fresh generation from
    // Allocate already separates the new use from the old one.
    s.killed = false;
    s.parent = kNoSlot;
    s.playing = true;
    s.backwards = false;
    s.started = false;
    s.delayDone = false;
    s.complete = false;
    s.autoKill = true;
    s.realTime = false;
    s.snapping = false;
    s.relative = false;
    s.linked = false;
    s.asleep = false;
    s.useCurve = false;
    s.atStartFired = false;
    s.rotationPlan = kSlerp;
    s.delay = s.delayElapsed = s.duration = s.elapsed = 0;
    s.loops = 1;
    s.loopType = LoopType::Restart;
    s.id = -1;
    s.dims = 1;
    // ApplyValue computes four components whatever the dims, while Startup fills change for dims
    // components at most, so the rest must start at zero.
    for (int i = 0; i < 4; ++i) s.from[i] = s.to[i] = s.change[i] = 0;
    s.lastInsertAt = 0;
}

}  // namespace

// Defers slot recycling while user code may still be running inside a slot's callables.
class TweenManager::Busy {
  public:
    explicit Busy(TweenManager& m) : m_(m) { ++m_.busy_; }
    ~Busy() {
        // Scopes nest, for example when a callback run by Update kills another tween. Recycling
        // waits for the outermost scope to end, when no frame further up still holds a reference
        // to a slot.
        if (--m_.busy_ == 0) m_.FlushReleases();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    TweenManager& m_;
};

// Marks the top-level slot being driven, restoring the outer one afterwards.
class TweenManager::RootScope {
  public:
    RootScope(TweenManager& m, std::uint32_t index)
        : m_(m), saved_(m.root_), savedSerial_(m.rootSerial_) {
        m_.root_ = {index, m.SlotAt(index).generation};
        // The generation reveals that the slot was released, the serial that it was restarted in
        // place. RootAlive compares both.
        m_.rootSerial_ = m.SlotAt(index).serial;
    }
    ~RootScope() {
        m_.root_ = saved_;
        m_.rootSerial_ = savedSerial_;
    }
    RootScope(const RootScope&) = delete;
    RootScope& operator=(const RootScope&) = delete;

  private:
    TweenManager& m_;
    Entry saved_;
    std::uint32_t savedSerial_;
};

TweenManager::TweenManager(Runtime& runtime) : runtime_(runtime) {
    Grow(false, kTweenCapacity);
    Grow(true, kSequenceCapacity);
    GrowRooms(kRoomCapacity);
    active_.reserve(slotCount_);
    sleeping_.reserve(slotCount_);
    pendingRelease_.reserve(slotCount_);
    // The hook captures this, so the destructor has to remove it before the manager goes away.
    hookId_ = runtime_.AddPhaseHook(FramePhase::Animate, 0, [this] { Update(); });
}

TweenManager::~TweenManager() {
    runtime_.RemovePhaseHook(hookId_);
}

TweenManager& TweenManager::Current() {
    return Runtime::Current().Module<TweenManager>();
}

// ---- pool ----

void TweenManager::Grow(bool sequencePool, int count) {
    // Rounds up to whole chunks: if a chunk held 64 slots, a count of 100 would give (100 + 63) /
    // 64 = 2 chunks and 128 slots.
    int chunks = (count + static_cast<int>(kChunkSize) - 1) / static_cast<int>(kChunkSize);
    auto& freeList = sequencePool ? freeSequences_ : freeTweens_;
    for (int c = 0; c < chunks; ++c) {
        // Chunks are separate arrays that stay put when chunks_ itself reallocates. Much of the
        // code keeps a TweenSlot reference across user callbacks that may create tweens, and this
        // is what keeps those references valid.
        chunks_.push_back(std::make_unique<TweenSlot[]>(kChunkSize));
        TweenSlot* slots = chunks_.back().get();
        for (std::uint32_t j = 0; j < kChunkSize; ++j) {
            // Fixed for the slot's lifetime; ReleaseNow reads it to return the index to the
            // matching free list.
            slots[j].sequencePool = sequencePool;
            if (sequencePool) slots[j].items.reserve(8);
        }
        freeList.reserve(freeList.size() + kChunkSize);
        // Lowest index on top, so that slots are handed out in order.
        for (std::uint32_t j = kChunkSize; j-- > 0;) freeList.push_back(slotCount_ + j);
        slotCount_ += kChunkSize;
    }
}

void TweenManager::GrowRooms(int count) {
    const auto first = static_cast<std::uint32_t>(rooms_.size());
    // Unlike slots, rooms sit directly in a vector, so growing may move them. A TweenRoom
    // reference must not be kept across a call that can reach this point.
    rooms_.resize(rooms_.size() + static_cast<std::size_t>(count));
    freeRooms_.reserve(rooms_.size());
    for (auto i = static_cast<std::uint32_t>(rooms_.size()); i-- > first;) {
        detail::TweenRoom& r = rooms_[i];
        r.pathInput.reserve(kRoomPoints);
        r.path.Reserve(kRoomPoints);
        r.curve.Reserve(kRoomKeys);
        freeRooms_.push_back(i);
    }
}

detail::TweenRoom& TweenManager::RoomOf(TweenSlot& s) {
    // A room is handed out on first need and stays with the slot until ReleaseNow, so repeated
    // calls return the same one.
    if (s.room != kNoSlot) return Room(s);
    if (freeRooms_.empty()) {
        if (!roomsGrewLogged_) {
            Log::Write("TweenManager: more than the reserved ", kRoomCapacity,
                       " paths and keyed eases are alive; growing their rooms");
            roomsGrewLogged_ = true;
        }
        GrowRooms(kRoomCapacity / 4);
    }
    s.room = freeRooms_.back();
    freeRooms_.pop_back();
    return Room(s);
}

std::uint32_t TweenManager::Allocate(bool sequencePool) {
    auto& freeList = sequencePool ? freeSequences_ : freeTweens_;
    if (freeList.empty()) {
        if (!grewLogged_) {
            Log::Write("TweenManager: more than the reserved ", kTweenCapacity, " tweens / ",
                       kSequenceCapacity, " sequences are alive; growing the pool");
            grewLogged_ = true;
        }
        // A single further chunk is added, then the entry lists are reserved to match the larger
        // slot count. The slot reference is taken after this, from an index popped off the
        // refilled list.
        Grow(sequencePool, static_cast<int>(kChunkSize));
        active_.reserve(slotCount_);
        sleeping_.reserve(slotCount_);
        pendingRelease_.reserve(slotCount_);
    }
    std::uint32_t index = freeList.back();
    freeList.pop_back();
    TweenSlot& s = SlotAt(index);
    ResetControl(s);
    s.used = true;
    // A new generation per use makes handles left over from the slot's previous tween fail in
    // Valid.
    s.generation = NextGeneration();
    return index;
}

void TweenManager::Release(std::uint32_t index) {
    TweenSlot& s = SlotAt(index);
    // Setting killed before the recursion makes a second Release of the same slot a no-op, so a
    // callback may kill a tween that is already on its way out.
    if (!s.used || s.killed) return;
    s.killed = true;
    activeStale_ = true;
    if (s.kind == TweenKind::Sequence)
        for (auto& item : s.items)
            if (item.child != kNoSlot) Release(item.child);
    // The handle is dead from here on, since Valid checks killed, but the callables and items stay
    // intact because one of them may be executing right now.
    if (busy_ > 0) {
        pendingRelease_.push_back(index);
        return;
    }
    ReleaseNow(index);
}

void TweenManager::ReleaseNow(std::uint32_t index) {
    TweenSlot& s = SlotAt(index);
    // A slot that was queued but has already been recycled is skipped; otherwise its index would
    // enter the free list twice and two tweens would share it.
    if (!s.used) return;
    s.used = false;
    // Clearing the callables destroys whatever they captured, which is why this step must not run
    // while one of them is on the stack.
    s.onComplete = nullptr;
    s.access = std::monostate{};
    s.object.Reset();
    s.targetLife.reset();
    s.hasTarget = false;
    s.targetKey = nullptr;
    s.link.Reset();
    if (s.room != kNoSlot) {
        // The room keeps its storage for the next path or keyed ease.
        detail::TweenRoom& r = Room(s);
        r.pathInput.clear();
        r.path.Clear();
        freeRooms_.push_back(s.room);
        s.room = kNoSlot;
    }
    // clear keeps the capacity, so a reused sequence slot can take items again without allocating.
    s.items.clear();
    (s.sequencePool ? freeSequences_ : freeTweens_).push_back(index);
}

void TweenManager::FlushReleases() {
    // Iterates by index and rereads the size, because destroying a callable's captures may run
    // code that changes the list.
    for (size_t i = 0; i < pendingRelease_.size(); ++i) ReleaseNow(pendingRelease_[i]);
    pendingRelease_.clear();
}

bool TweenManager::Valid(std::uint32_t index, std::uint32_t generation) const {
    // The bounds check comes first, as a handle may carry an index this manager has never created.
    if (index >= slotCount_ || generation == 0) return false;
    const TweenSlot& s = SlotAt(index);
    return s.used && !s.killed && s.generation == generation;
}

TweenSlot* TweenManager::Resolve(const Tween& t) {
    return Valid(t.index_, t.generation_) ? &SlotAt(t.index_) : nullptr;
}
const TweenSlot* TweenManager::Resolve(const Tween& t) const {
    return Valid(t.index_, t.generation_) ? &SlotAt(t.index_) : nullptr;
}

Tween TweenManager::NewTween(TweenKind kind, float duration) {
    std::uint32_t index = Allocate(kind == TweenKind::Sequence);
    TweenSlot& s = SlotAt(index);
    s.kind = kind;
    // Negative durations become 0. FullDuration is then 0 as well, so such a tween completes in
    // its first step.
    s.duration = std::max(0.0f, duration);
    s.ease = kind == TweenKind::Sequence ? Ease::Linear : defaultEase_;
    // Every new slot starts out as a top-level entry. Adding it to a sequence later sets its
    // parent, and Update then skips the entry and removes it.
    active_.push_back({index, s.generation});
    return Tween(index, s.generation);
}

Sequence TweenManager::NewSequence() {
    Tween t = NewTween(TweenKind::Sequence, 0);
    return Sequence(t.index_, t.generation_);
}

// ---- frame ----

void TweenManager::WakeSleepers() {
    // The scan is skipped while the shown serial equals the one from the last scan, so a large set
    // of sleepers costs one comparison per frame.
    if (sleeping_.empty() || GameObject::ShownSerial() == sleepSerial_) return;
    sleepSerial_ = GameObject::ShownSerial();
    size_t kept = 0;
    for (size_t i = 0; i < sleeping_.size(); ++i) {
        Entry e = sleeping_[i];
        if (!Valid(e.index, e.generation)) continue;
        TweenSlot& s = SlotAt(e.index);
        const GameObject* go = s.link.Get();
        if (!go) {
            s.asleep = false;
            Release(e.index);
        } else if (go->ActiveInHierarchy()) {
            s.asleep = false;
            active_.push_back(e);
        } else {
            // Entries that stay asleep are compacted towards the front in their old order; woken,
            // released and stale ones fall off the end at the resize.
            sleeping_[kept++] = e;
        }
    }
    sleeping_.resize(kept);
}

void TweenManager::Update() {
    // A callback that leads back into Update returns at once, so time is not applied twice in a
    // pass and active_ is not compacted under the outer loop.
    if (updating_) return;
    updating_ = true;
    WakeSleepers();
    {
        Busy busy(*this);
        double dt = runtime_.DeltaTime();
        double realDt = runtime_.RealDeltaTime();
        // Tweens made during this pass wait for the next frame.
        size_t n = active_.size();
        for (size_t i = 0; i < n; ++i) {
            // Copied, not referenced: a callback may create tweens, and the push_back can
            // reallocate active_.
            Entry e = active_[i];
            if (!Valid(e.index, e.generation)) continue;
            TweenSlot& s = SlotAt(e.index);
            // Children are moved by their sequence through GotoChild. Advancing them here as well
            // would play them twice.
            if (s.parent != kNoSlot || s.asleep) continue;
            if (s.linked) {
                const GameObject* go = s.link.Get();
                if (!go) {
                    Release(e.index);
                    continue;
                }
                // An inactive linked object parks its tween. No time passes for it while parked,
                // and it goes on from the same position after WakeSleepers puts it back.
                if (!go->ActiveInHierarchy()) {
                    s.asleep = true;
                    sleeping_.push_back(e);
                    activeStale_ = true;
                    continue;
                }
            }
            if (!TargetsAlive(s)) {
                Release(e.index);  // quietly: no completion, no callbacks
                continue;
            }
            if (!s.playing) continue;
            Advance(e.index, s.realTime ? realDt : dt);
        }
    }
    if (activeStale_) {
        activeStale_ = false;
        // Removal waits until the pass is over so that the indices used by the loop stay stable.
        // It drops released entries, children of sequences and sleepers, the latter now being
        // listed in sleeping_.
        std::erase_if(active_, [this](const Entry& e) {
            if (!Valid(e.index, e.generation)) return true;
            const TweenSlot& s = SlotAt(e.index);
            return s.parent != kNoSlot || s.asleep;
        });
    }
    updating_ = false;
}

// Checks the slot and, for a sequence, its children recursively. A child that has completed is
// left out, so its target may disappear without ending the rest of the sequence; losing the target
// of an unfinished child ends the whole of it.
bool TweenManager::TargetsAlive(const TweenSlot& s) const {
    if (s.hasTarget && s.targetLife.expired()) return false;
    if (s.kind == TweenKind::Transform && !s.object.Alive()) return false;
    if (s.kind == TweenKind::Sequence)
        for (const auto& item : s.items)
            if (item.child != kNoSlot) {
                const TweenSlot& c = SlotAt(item.child);
                if (!c.complete && !TargetsAlive(c)) return false;
            }
    return true;
}

// Tells code deep inside a render whether the slot it was started for is still the same run. False
// means stop without touching more state.
bool TweenManager::RootAlive() const {
    return Valid(root_.index, root_.generation) && SlotAt(root_.index).serial == rootSerial_;
}

double TweenManager::FullDuration(const TweenSlot& s) const {
    // Tested before the endless case, so a zero-length tween with negative loops finishes instead
    // of running forever. Otherwise a duration of 2 with 3 loops gives 6, and 0 loops count as one
    // pass.
    if (s.duration <= 0) return 0;
    if (s.loops < 0) return std::numeric_limits<double>::infinity();
    return s.duration * std::max(1, s.loops);
}

void TweenManager::Advance(std::uint32_t index, double dt) {
    TweenSlot& s = SlotAt(index);
    std::uint32_t gen = s.generation;
    // The delay applies to forward play only. Time beyond it is carried into the tween: with a
    // delay of 0.5 and two frames of 0.3, the first frame returns and the second moves the tween
    // by 0.1.
    if (!s.backwards && !s.delayDone) {
        s.delayElapsed += dt;
        if (s.delayElapsed + kEps < s.delay) return;
        dt = std::max(0.0, s.delayElapsed - s.delay);
        s.delayDone = true;
    }
    RootScope scope(*this, index);
    if (!s.started) {
        // Start values are read after the delay, so the tween begins from where its target is at
        // that moment.
        Startup(index);
        // Startup calls the user's getter, which may have killed this tween.
        if (!Valid(index, gen)) return;
    }
    GotoTop(index, s.backwards ? s.elapsed - dt : s.elapsed + dt);
}

void TweenManager::ReadCurrent(TweenSlot& s, float* out) {
    // A callback earlier in this frame may have destroyed the target at once.
    if (s.hasTarget && s.targetLife.expired()) return;
    if (s.kind == TweenKind::Value) {
        std::visit(
            [out](auto& a) {
                // An access that was never set holds monostate and has no getter. In that case, as
                // with an empty getter or a missing target, out keeps the values the caller put
                // there.
                if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>)
                    if (a.get) Pack(a.get(), out);
            },
            s.access);
        return;
    }
    GameObject* go = s.object.Get();
    if (!go) return;
    const Transform& tr = go->transform;
    switch (s.property) {
        case TransformProperty::Position:
        // Single-axis properties also read the whole vector; Startup then picks the component it
        // needs.
        case TransformProperty::PositionX:
        case TransformProperty::PositionY:
        case TransformProperty::PositionZ:
            Store(tr.Position(), out);
            break;
        case TransformProperty::LocalPosition:
        case TransformProperty::LocalPositionX:
        case TransformProperty::LocalPositionY:
        case TransformProperty::LocalPositionZ:
            Store(tr.LocalPosition(), out);
            break;
        case TransformProperty::Scale:
        case TransformProperty::ScaleX:
        case TransformProperty::ScaleY:
        case TransformProperty::ScaleZ:
            Store(tr.LocalScale(), out);
            break;
        case TransformProperty::Rotation:
            Store(tr.EulerAngles(), out);
            break;
        case TransformProperty::LocalRotation:
            Store(tr.LocalEulerAngles(), out);
            break;
        case TransformProperty::Path:
            Store(s.pathSpace == PathSpace::World ? tr.Position() : tr.LocalPosition(), out);
            break;
    }
}

namespace {
// Which component a single-axis property drives (-1: all of them).
int AxisOf(TransformProperty p) {
    switch (p) {
        case TransformProperty::PositionX:
        case TransformProperty::LocalPositionX:
        case TransformProperty::ScaleX:
            return 0;
        case TransformProperty::PositionY:
        case TransformProperty::LocalPositionY:
        case TransformProperty::ScaleY:
            return 1;
        case TransformProperty::PositionZ:
        case TransformProperty::LocalPositionZ:
        case TransformProperty::ScaleZ:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

void TweenManager::Startup(std::uint32_t index) {
    TweenSlot& s = SlotAt(index);
    // Set once per use of the slot and not cleared by RestartSlot, so a restart replays from the
    // values captured the first time. Running this again would add the start value to a relative
    // target twice.
    s.started = true;
    if (s.kind != TweenKind::Value && s.kind != TweenKind::Transform) return;

    float current[4] = {0, 0, 0, 0};
    ReadCurrent(s, current);

    if (s.kind == TweenKind::Transform && s.property == TransformProperty::Path) {
        Vector3 start = Load3(current);
        detail::TweenRoom& room = RoomOf(s);
        auto& pts = room.pathInput;
        // Relative points are offsets from the current position and are turned into absolute ones
        // before the path is built.
        if (s.relative)
            for (auto& p : pts) p += start;
        // Paths start where the object stands; a first point already there is not repeated.
        if (pts.empty() || Vector3::Distance(pts.front(), start) > 1e-4f)
            pts.insert(pts.begin(), start);
        room.path.Build(pts);
        return;
    }

    if (IsRotation(s)) {
        GameObject* go = s.object.Get();
        if (!go) return;
        Quaternion q = s.property == TransformProperty::Rotation ? go->transform.Rotation()
                                                                 : go->transform.LocalRotation();
        Vector3 target = Load3(s.to);
        switch (s.rotateMode) {
            // The additive modes keep the Euler offset in change and the current rotation as base;
            // ApplyValue scales the offset and multiplies it on one side or the other.
            case RotateMode::WorldAxisAdd:
            case RotateMode::LocalAxisAdd:
                s.rotationPlan = s.rotateMode == RotateMode::WorldAxisAdd ? kWorldAdd : kLocalAdd;
                s.startRotation = q;
                Store(target, s.change);
                break;
            case RotateMode::Fast:
                if (!s.relative) {
                    s.rotationPlan = kSlerp;
                    s.startRotation = q;
                    Quaternion end = Quaternion::Euler(target);
                    // From here on, to holds the end quaternion in place of the Euler angles it
                    // was given.
                    s.to[0] = end.x;
                    s.to[1] = end.y;
                    s.to[2] = end.z;
                    s.to[3] = end.w;
                    break;
                }
                // A relative Fast rotation is an Euler offset with no single end quaternion to aim
                // at, so it shares the component-wise plan.
                [[fallthrough]];
            case RotateMode::FastBeyond360:
                // Interpolating the angles themselves keeps whole turns. Going from 10 to 370
                // gives a change of 360, whereas a quaternion end would equal the start and
                // nothing would move.
                s.rotationPlan = kEulerLerp;
                for (int i = 0; i < 3; ++i) {
                    s.from[i] = current[i];
                    s.change[i] = s.relative ? s.to[i] : s.to[i] - current[i];
                }
                break;
        }
        return;
    }

    int axis = s.kind == TweenKind::Transform ? AxisOf(s.property) : -1;
    for (int i = 0; i < 4; ++i) s.from[i] = current[i];
    if (axis >= 0) {
        // Single-axis tweens keep their end value in slot 0 and drive one component.
        s.from[0] = current[axis];
        if (s.relative) s.to[0] += s.from[0];
        s.change[0] = s.to[0] - s.from[0];
        return;
    }
    // With from 3 and a relative to of 5, to becomes 8 and change 5. Without relative, to stays 5
    // and change is 2.
    for (int i = 0; i < s.dims; ++i) {
        if (s.relative) s.to[i] += s.from[i];
        s.change[i] = s.to[i] - s.from[i];
    }
}

void TweenManager::ApplyValue(TweenSlot& s, float e) {
    float v[4];
    for (int i = 0; i < 4; ++i) {
        // An e of 0 gives from and an e of 1 gives the end value. Snapping rounds the result, not
        // the progress: from 0 with a change of 10 and e = 0.26 yields 2.6, written as 3.
        v[i] = s.from[i] + s.change[i] * e;
        if (s.snapping) v[i] = std::round(v[i]);
    }
    if (s.hasTarget && s.targetLife.expired()) return;
    if (s.kind == TweenKind::Value) {
        std::visit(
            [&v](auto& a) {
                using A = std::decay_t<decltype(a)>;
                // The value type is taken from the getter's return type, which selects the Unpack
                // that feeds the setter.
                if constexpr (!std::is_same_v<A, std::monostate>) {
                    using T = std::decay_t<decltype(a.get())>;
                    if (a.set) a.set(Unpack<T>(v));
                }
            },
            s.access);
        return;
    }
    GameObject* go = s.object.Get();
    if (!go) return;
    Transform& tr = go->transform;
    int axis = AxisOf(s.property);
    switch (s.property) {
        case TransformProperty::Position:
            tr.SetPosition(Load3(v));
            break;
        case TransformProperty::PositionX:
        case TransformProperty::PositionY:
        case TransformProperty::PositionZ: {
            // The current vector is read back so the other two components survive. This lets
            // separate tweens drive X and Y of the same object at once.
            float p[3];
            Store(tr.Position(), p);
            p[axis] = v[0];
            tr.SetPosition(Load3(p));
            break;
        }
        case TransformProperty::LocalPosition:
            tr.SetLocalPosition(Load3(v));
            break;
        case TransformProperty::LocalPositionX:
        case TransformProperty::LocalPositionY:
        case TransformProperty::LocalPositionZ: {
            float p[3];
            Store(tr.LocalPosition(), p);
            p[axis] = v[0];
            tr.SetLocalPosition(Load3(p));
            break;
        }
        case TransformProperty::Scale:
            tr.SetLocalScale(Load3(v));
            break;
        case TransformProperty::ScaleX:
        case TransformProperty::ScaleY:
        case TransformProperty::ScaleZ: {
            float p[3];
            Store(tr.LocalScale(), p);
            p[axis] = v[0];
            tr.SetLocalScale(Load3(p));
            break;
        }
        case TransformProperty::Rotation:
        case TransformProperty::LocalRotation: {
            Quaternion q;
            // Of these plans only kEulerLerp reads v, so snapping has no effect on the others.
            switch (s.rotationPlan) {
                case kSlerp:
                    q = Slerp(s.startRotation, {s.to[0], s.to[1], s.to[2], s.to[3]}, e);
                    break;
                case kEulerLerp:
                    q = Quaternion::Euler(Load3(v));
                    break;
                case kWorldAdd:
                    // Scaling the offset before converting it lets additions of more than a full
                    // turn spin all the way. The multiplication order is what separates the world
                    // from the local plan.
                    q = Quaternion::Euler(Load3(s.change) * e) * s.startRotation;
                    break;
                default:
                    q = s.startRotation * Quaternion::Euler(Load3(s.change) * e);
                    break;
            }
            if (s.property == TransformProperty::Rotation)
                tr.SetRotation(q);
            else
                tr.SetLocalRotation(q);
            break;
        }
        case TransformProperty::Path: {
            // Here e is the progress along the path. v is not used, hence the separate rounding on
            // the next line.
            Vector3 p = s.room != kNoSlot ? Room(s).path.At(e) : Vector3{};
            if (s.snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
            if (s.pathSpace == PathSpace::World)
                tr.SetPosition(p);
            else
                tr.SetLocalPosition(p);
            break;
        }
    }
}

void TweenManager::ApplyTweener(TweenSlot& s, double position) {
    // A zero-length tween skips the mapping and shows its end value.
    float f = 1;
    double d = s.duration;
    if (d > 0) {
        double total = FullDuration(s);
        double local;
        long long k;
        // The exact end belongs to the last pass. Dividing would give one pass too many, with
        // local 0, and a Restart tween would finish on its start value. With Yoyo and an even loop
        // count the mirroring below still correctly ends at the start.
        if (position >= total) {
            k = std::max(1, s.loops) - 1;
            local = d;
        } else {
            k = static_cast<long long>(std::floor(position / d));
            local = std::clamp(position - static_cast<double>(k) * d, 0.0, d);
        }
        if (s.loopType == LoopType::Yoyo && (k & 1)) local = d - local;
        f = static_cast<float>(local / d);
    }
    float e;
    if (s.useCurve && s.room != kNoSlot) {
        const AnimationCurve& curve = Room(s).curve;
        float a = curve.StartTime(), b = curve.EndTime();
        // Progress is stretched over the curve's own key range: keys from 1 to 3 and f = 0.5
        // evaluate the curve at 2. A curve without a positive range is evaluated at f directly.
        e = curve.Evaluate(b > a ? a + f * (b - a) : f);
    } else {
        e = EaseValue(s.ease, f);
    }
    ApplyValue(s, e);
}

// Shows a slot at position to. A false result means the root was killed or restarted by user code,
// and callers must return without further changes to it.
bool TweenManager::Render(std::uint32_t index, double from, double to, bool forward, bool fire) {
    TweenSlot& s = SlotAt(index);
    switch (s.kind) {
        case TweenKind::Value:
        case TweenKind::Transform:
            ApplyTweener(s, to);
            return RootAlive();
        case TweenKind::Call:
            return true;
        case TweenKind::Sequence:
            return RenderSequence(index, from, to, forward, fire);
    }
    return true;
}

// Cuts a move along the looping timeline into stretches that lie within one pass and hands each to
// SequenceRange in pass-local time. On odd Yoyo passes that local time runs the other way, so
// forward play there takes the backwards branch of SequenceRange.
bool TweenManager::RenderSequence(std::uint32_t index, double prev, double pos, bool forward,
                                  bool fire) {
    TweenSlot& s = SlotAt(index);
    double d = s.duration;
    bool yoyo = s.loopType == LoopType::Yoyo;
    bool restart = !yoyo;
    double total = FullDuration(s);
    auto loopOf = [&](double p) -> long long {
        if (d <= 0) return 0;
        if (p >= total) return std::max(1, s.loops) - 1;
        return static_cast<long long>(std::floor(p / d));
    };
    // The pass is an argument because a boundary belongs to two passes. With d = 2, position 2 is
    // local 2 in pass 0 but local 0 in pass 1 of a Restart sequence.
    auto local = [&](long long k, double p) {
        double l = d <= 0 ? 0 : std::clamp(p - static_cast<double>(k) * d, 0.0, d);
        return yoyo && (k & 1) ? d - l : l;
    };
    long long kp = loopOf(prev), kn = loopOf(pos);
    if (forward) {
        // Callbacks at time 0 lie on the open edge of the usual range, so the first forward step
        // from the start has to include them explicitly, and once only.
        bool first = !s.atStartFired && prev <= 0;
        s.atStartFired = true;
        if (kp == kn) return SequenceRange(index, local(kp, prev), local(kn, pos), first, fire);
        double endOfPass = static_cast<double>(kp + 1) * d;
        if (!SequenceRange(index, local(kp, prev), local(kp, endOfPass), first, fire)) return false;
        // A very long frame plays at most the last whole pass before the one it lands in.
        for (long long k = std::max(kp + 1, kn - 1); k <= kn; ++k) {
            double begin = static_cast<double>(k) * d;
            double end = k == kn ? pos : begin + d;
            // Silently takes the children back to their start before the next pass. Otherwise they
            // would still be complete and would not play again.
            if (restart && !SequenceRange(index, d, 0, false, false)) return false;
            if (!SequenceRange(index, local(k, begin), local(k, end), restart, fire)) return false;
        }
        return true;
    }
    // Back at the start, so callbacks at time 0 may fire again on the next forward run.
    if (pos <= 0) s.atStartFired = false;
    if (kp == kn) return SequenceRange(index, local(kp, prev), local(kn, pos), false, false);
    double startOfPass = static_cast<double>(kp) * d;
    if (!SequenceRange(index, local(kp, prev), local(kp, startOfPass), false, false)) return false;
    for (long long k = std::min(kp - 1, kn + 1); k >= kn; --k) {
        double end = static_cast<double>(k + 1) * d;
        double begin = k == kn ? pos : end - d;
        // The mirror image of the forward case: children are put at their end without callbacks,
        // so that the earlier pass can be played back from there.
        if (restart && !SequenceRange(index, 0, d, false, false)) return false;
        if (!SequenceRange(index, local(k, end), local(k, begin), false, false)) return false;
    }
    return true;
}

// Moves the children and fires the callbacks between two pass-local times. The order of from and
// to picks the direction, and false means the root stopped along the way.
bool TweenManager::SequenceRange(std::uint32_t index, double from, double to, bool includeStart,
                                 bool fire) {
    TweenSlot& s = SlotAt(index);
    std::uint32_t gen = s.generation;
    size_t n = s.items.size();
    if (to >= from) {
        for (size_t i = 0; i < n; ++i) {
            const SequenceItem& item = s.items[i];
            double at = item.at;
            if (item.child != kNoSlot) {
                if (to + kEps < at) continue;  // not reached: its start value is read then
                std::uint32_t c = item.child;
                TweenSlot& cs = SlotAt(c);
                double len = FullDuration(cs);
                double cp = std::clamp(to - at, 0.0, len);
                // Snapped to the exact length so that GotoChild's comparison marks the child
                // complete.
                if (cp >= len - kEps) cp = len;
                // A child already at this position is not rendered again, so finished children
                // stop writing and leave the target to later items. One that stands at its end but
                // is not yet marked complete still goes through.
                if (cs.started && cs.elapsed == cp && (cs.complete || cp < len)) continue;
                if (!GotoChild(c, cp, true, fire)) return false;
            } else if (fire) {
                // Times within kEps count as reached, so sums of frame times land on them.
                bool hit = at <= to + kEps && (includeStart ? at >= from - kEps : at > from + kEps);
                if (!hit || !item.callback) continue;
                item.callback();
                if (!RootAlive() || !Valid(index, gen)) return false;
            }
        }
        return true;
    }
    // Backwards: later items first, so earlier ones have the last word; no callbacks.
    for (size_t i = n; i-- > 0;) {
        const SequenceItem& item = s.items[i];
        if (item.child == kNoSlot) continue;
        std::uint32_t c = item.child;
        TweenSlot& cs = SlotAt(c);
        // A child that was never reached has captured no start value, so there is nothing to take
        // back.
        if (!cs.started) continue;
        double cp = std::clamp(to - item.at, 0.0, FullDuration(cs));
        if (cs.elapsed == cp) continue;
        if (!GotoChild(c, cp, false, false)) return false;
    }
    return true;
}

// Places a child at an absolute position, reading its start value on first contact, and keeps its
// complete flag in step. The flag is set even on silent moves, where just the completion action is
// left out.
bool TweenManager::GotoChild(std::uint32_t index, double position, bool forward, bool fire) {
    TweenSlot& s = SlotAt(index);
    if (!s.started) Startup(index);
    double prev = s.elapsed;
    s.elapsed = position;
    // Silent jumps keep a nested sequence's callbacks quiet too.
    if (!Render(index, prev, position, forward, fire)) return false;
    double len = FullDuration(s);
    if (forward && position >= len) {
        if (!s.complete) {
            s.complete = true;
            if (fire) {
                FireComplete(index);
                if (!RootAlive()) return false;
            }
        }
    } else if (position < len) {
        s.complete = false;
    }
    return true;
}

void TweenManager::FireComplete(std::uint32_t index) {
    TweenSlot& s = SlotAt(index);
    if (!s.onComplete) return;
    std::uint32_t gen = s.generation;
    // Moved out so that the action may kill the tween or replace its own completion action.
    Callback action = std::move(s.onComplete);
    s.onComplete = nullptr;
    action();
    // The action goes back in place so that it fires again on a later pass or after a restart,
    // unless the tween was killed or was given a new action meanwhile.
    if (Valid(index, gen) && !s.onComplete) s.onComplete = std::move(action);
}

// Moves a top-level slot and handles reaching either end. The caller must have a RootScope open
// for this index, since Render reports through RootAlive.
void TweenManager::GotoTop(std::uint32_t index, double pos) {
    TweenSlot& s = SlotAt(index);
    std::uint32_t gen = s.generation;
    double total = FullDuration(s);
    bool finite = std::isfinite(total);
    if (pos < kEps) pos = 0;
    if (finite && pos >= total - kEps) pos = total;
    double prev = s.elapsed;
    s.elapsed = pos;
    // A step of zero length counts as forward unless the tween runs backwards. A zero-duration
    // tween depends on this to complete.
    bool forward = pos > prev || (pos == prev && !s.backwards);
    if (!Render(index, prev, pos, forward)) return;
    if (!Valid(index, gen)) return;
    if (!s.backwards && finite && pos >= total) {
        if (s.complete) return;
        s.complete = true;
        // Stopped before the action runs, so an action that restarts the tween is not overridden
        // afterwards.
        s.playing = false;
        FireComplete(index);
        // Checked again because the action may have killed the tween, or restarted it, which
        // clears complete and keeps the slot alive.
        if (Valid(index, gen) && s.complete && s.autoKill) Release(index);
    } else {
        s.complete = false;
        // Arriving at the start pauses the tween but neither completes nor releases it, so it can
        // be played forward again.
        if (s.backwards && pos <= 0) s.playing = false;
    }
}

// ---- controls ----

Tween TweenManager::HandleOf(std::uint32_t index) const {
    return Tween(index, SlotAt(index).generation);
}

void TweenManager::KillSlot(std::uint32_t index, bool complete) {
    TweenSlot& s = SlotAt(index);
    // A tween inside a sequence belongs to that sequence and is released along with it, so it
    // cannot be killed alone.
    if (!s.used || s.killed || s.parent != kNoSlot) return;
    std::uint32_t gen = s.generation;
    Busy busy(*this);
    if (complete && TargetsAlive(s) && !s.complete) {
        RootScope scope(*this, index);
        // Completing skips the remaining delay, and a tween that had not begun captures its start
        // value first, so that the final value is computed from real data.
        s.delayDone = true;
        if (!s.started) Startup(index);
        if (!Valid(index, gen)) return;
        double total = FullDuration(s);
        // An endless tween completes the pass it is in.
        double end =
            std::isfinite(total)
                ? total
                : (s.duration > 0 ? (std::floor(s.elapsed / s.duration) + 1) * s.duration : 0);
        double prev = s.elapsed;
        s.elapsed = end;
        s.backwards = false;
        if (Render(index, prev, end, true) && Valid(index, gen) && !s.complete) {
            s.complete = true;
            FireComplete(index);
        }
    }
    // Reached whether or not completion was asked for. The Busy scope above keeps the slot's
    // storage until this function has finished with it.
    if (Valid(index, gen)) Release(index);
}

void TweenManager::PlaySlot(std::uint32_t index, bool forward, bool keepDirection) {
    TweenSlot& s = SlotAt(index);
    if (s.parent != kNoSlot) return;
    // With keepDirection the forward argument is ignored and a tween resumes the way it was going.
    if (!keepDirection) s.backwards = !forward;
    // Nothing is resumed when there is no way left to go: a completed tween stays stopped when
    // played forward, as does one at 0 when played backwards.
    s.playing = s.backwards ? s.elapsed > 0 : !s.complete;
}

void TweenManager::RestartSlot(std::uint32_t index) {
    TweenSlot& s = SlotAt(index);
    if (s.parent != kNoSlot) return;
    Busy busy(*this);
    ++s.serial;  // whatever is playing this timeline right now stops here
    // Puts the target back to its start value right away rather than on the next frame. Moving
    // backwards fires no callbacks.
    if (s.started && s.elapsed > 0) {
        RootScope scope(*this, index);
        double prev = s.elapsed;
        s.elapsed = 0;
        Render(index, prev, 0, false);
    }
    s.elapsed = 0;
    s.complete = false;
    s.backwards = false;
    s.playing = true;
    // The delay runs again in full after a restart.
    s.delayDone = false;
    s.delayElapsed = 0;
    s.atStartFired = false;
}

// Applies an action to the matching top-level slots and returns how many there were. Entries are
// copied and the length is fixed up front, because an action can run completion callbacks that
// create tweens; those lie past n and are not visited.
template <typename Match, typename Action>
int TweenManager::ForEachTop(Match match, Action action) {
    Busy busy(*this);
    int count = 0;
    // Sleeping tweens too; an entry left in active_ after it fell asleep counts once.
    for (const std::vector<Entry>* list : {&active_, &sleeping_}) {
        const bool sleepers = list == &sleeping_;
        size_t n = list->size();
        for (size_t i = 0; i < n; ++i) {
            Entry e = (*list)[i];
            if (!Valid(e.index, e.generation)) continue;
            TweenSlot& s = SlotAt(e.index);
            if (s.parent != kNoSlot || s.asleep != sleepers || !match(s)) continue;
            action(e.index);
            ++count;
        }
    }
    return count;
}

int TweenManager::Kill(const Object* target, bool complete) {
    // Null is refused here. Otherwise the key is compared by address and not dereferenced.
    if (!target) return 0;
    return ForEachTop([target](const TweenSlot& s) { return s.hasTarget && s.targetKey == target; },
                      [&](std::uint32_t i) { KillSlot(i, complete); });
}
int TweenManager::Pause(const Object* target) {
    if (!target) return 0;
    return ForEachTop([target](const TweenSlot& s) { return s.hasTarget && s.targetKey == target; },
                      [&](std::uint32_t i) { SlotAt(i).playing = false; });
}
int TweenManager::Play(const Object* target) {
    if (!target) return 0;
    // The keepDirection argument is true, so a tween paused while running backwards goes on
    // backwards.
    return ForEachTop([target](const TweenSlot& s) { return s.hasTarget && s.targetKey == target; },
                      [&](std::uint32_t i) { PlaySlot(i, true, true); });
}
int TweenManager::KillById(int id, bool complete) {
    // Slots are handed out with id -1, so passing -1 matches the tweens that still hold that
    // default.
    return ForEachTop([id](const TweenSlot& s) { return s.id == id; },
                      [&](std::uint32_t i) { KillSlot(i, complete); });
}
int TweenManager::PauseById(int id) {
    return ForEachTop([id](const TweenSlot& s) { return s.id == id; },
                      [&](std::uint32_t i) { SlotAt(i).playing = false; });
}
int TweenManager::PlayById(int id) {
    return ForEachTop([id](const TweenSlot& s) { return s.id == id; },
                      [&](std::uint32_t i) { PlaySlot(i, true, true); });
}
int TweenManager::KillAll(bool complete) {
    return ForEachTop([](const TweenSlot&) { return true; },
                      [&](std::uint32_t i) { KillSlot(i, complete); });
}
int TweenManager::PauseAll() {
    return ForEachTop([](const TweenSlot&) { return true; },
                      [&](std::uint32_t i) { SlotAt(i).playing = false; });
}
int TweenManager::PlayAll() {
    return ForEachTop([](const TweenSlot&) { return true; },
                      [&](std::uint32_t i) { PlaySlot(i, true, true); });
}

// Counts by the same rules as ForEachTop: paused and sleeping tweens are included, children of a
// sequence are not, and an entry listed in both vectors counts once.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (const std::vector<Entry>* list : {&active_, &sleeping_})
        for (const auto& e : *list)
            if (Valid(e.index, e.generation)) {
                const TweenSlot& s = SlotAt(e.index);
                if (s.parent == kNoSlot && s.asleep == (list == &sleeping_)) ++n;
            }
    return n;
}

// ---- sequences ----

namespace {
void InsertSorted(std::vector<SequenceItem>& items, SequenceItem item) {
    // upper_bound places an item after those with the same time, so simultaneous items play in the
    // order they were added.
    auto pos = std::upper_bound(items.begin(), items.end(), item.at,
                                [](double at, const SequenceItem& i) { return at < i.at; });
    items.insert(pos, std::move(item));
}
}  // namespace

// Gate for the functions that edit a sequence. Once it has started its items are fixed, because
// SequenceRange holds references into them while callbacks run. A dead handle gives null without a
// log line.
TweenSlot* TweenManager::OpenSequence(const Sequence& seq, const char* what) {
    TweenSlot* q = Resolve(seq);
    if (!q || q->kind != TweenKind::Sequence) return nullptr;
    if (q->started) {
        Log::Write("Sequence: ", what, " after the sequence started is ignored");
        return nullptr;
    }
    return q;
}

void TweenManager::AddToSequence(const Sequence& seq, const Tween& child, double at,
                                 SequencePlace place) {
    TweenSlot* q = OpenSequence(seq, "adding a tween");
    if (!q) return;
    TweenSlot* c = Resolve(child);
    if (!c || c == q || c->parent != kNoSlot) {
        Log::Line("Sequence: the tween to add is inactive or already in a sequence; ignored");
        return;
    }
    // Walks up the chain of parents: if the child is found there, the new link would close a loop
    // and the recursive walks over items would not end.
    for (std::uint32_t p = q->parent; p != kNoSlot; p = SlotAt(p).parent)
        if (p == child.index_) {
            Log::Line("Sequence: a sequence cannot contain itself; ignored");
            return;
        }
    // Appending a 2 second tween to an empty sequence puts it at 0. Appending a second one puts it
    // at 2, and a Join after that also lands at 2, next to the latest tween added.
    if (place == SequencePlace::Append) at = q->duration;
    if (place == SequencePlace::Join) at = q->lastInsertAt;
    at = std::max(0.0, at);
    q->lastInsertAt = at;
    // The child's delay becomes part of its place, since GotoChild does not wait for delays.
    // lastInsertAt keeps the time without it, so a joined tween does not inherit its neighbour's
    // delay.
    double start = at + c->delay;
    c->delay = 0;
    c->delayDone = true;
    // An infinite length would make the sequence's own duration infinite, leaving no end to append
    // to or loop at.
    if (c->loops < 0) {
        Log::Line("Sequence: an endless tween inside a sequence plays once");
        c->loops = 1;
    }
    c->parent = seq.index_;
    activeStale_ = true;
    c->playing = true;
    c->backwards = false;
    q->duration = std::max(q->duration, start + FullDuration(*c));
    InsertSorted(q->items, SequenceItem{start, child.index_, {}});
}

void TweenManager::AddCallbackToSequence(const Sequence& seq, double at, bool append,
                                         Callback callback) {
    TweenSlot* q = OpenSequence(seq, "adding a callback");
    if (!q) return;
    if (append) at = q->duration;
    at = std::max(0.0, at);
    // A callback past the end lengthens the sequence so that the playhead reaches it. lastInsertAt
    // is untouched, so a later Join still lines up with the last tween.
    q->duration = std::max(q->duration, at);
    InsertSorted(q->items, SequenceItem{at, kNoSlot, std::move(callback)});
}

void TweenManager::AddIntervalToSequence(const Sequence& seq, double seconds, bool prepend) {
    TweenSlot* q = OpenSequence(seq, "adding an interval");
    if (!q || seconds <= 0) return;
    if (prepend) {
        // Shifting each item by the same amount keeps the order sorted: items at 0 and 2 with 1
        // second prepended move to 1 and 3. Without prepend, the extra time is an empty stretch at
        // the end.
        for (auto& item : q->items) item.at += seconds;
        q->lastInsertAt += seconds;
    }
    q->duration += seconds;
}

}  // namespace engine
