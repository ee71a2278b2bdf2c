#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRoom.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

// The per-runtime tween service: pooled tweens, sequences and delayed calls, advanced once a
// frame in the Animate phase (game time, or real time for tweens that ask for it).
//
// Room for kTweenCapacity tweens and delayed calls and kSequenceCapacity sequences is made up
// front; going past it grows the pool (and logs once). Creation only stores the callables it
// is given; stepping, completing and recycling allocate nothing.
//
// Most code uses the Tweens factories; this class holds the state and the by-target controls.
class TweenManager : public RuntimeModule {
  public:
    static constexpr int kTweenCapacity = 1800;
    static constexpr int kSequenceCapacity = 500;
    // Rooms for paths and keyed eases alive at once, each with room for kRoomPoints path points
    // and kRoomKeys curve keys; more grow the pool (logged once), longer ones their room.
    static constexpr int kRoomCapacity = 128;
    static constexpr int kRoomPoints = 16;
    static constexpr int kRoomKeys = 8;

    explicit TweenManager(Runtime& runtime);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current runtime's manager (made on first use).
    static TweenManager& Current();

    // Advances every top-level tween by this frame's time (the Animate hook calls it).
    void Update();

    // By target (the object given to SetTarget or animated by a transform factory) and by id.
    // Tweens inside sequences answer only through their sequence. Each returns how many
    // tweens it touched.
    int Kill(const Object* target, bool complete = false);
    int Pause(const Object* target);
    int Play(const Object* target);
    int KillById(int id, bool complete = false);
    int PauseById(int id);
    int PlayById(int id);
    int KillAll(bool complete = false);
    int PauseAll();
    int PlayAll();

    // Live top-level tweens and sequences (not counting tweens inside sequences).
    int ActiveCount() const;
    // Slots the pool holds without growing.
    int Capacity() const { return static_cast<int>(slotCount_); }
    // Rooms for paths and keyed eases the pool holds without growing.
    int RoomCapacity() const { return static_cast<int>(rooms_.size()); }

    // The ease of tweens that set none.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease DefaultEase() const { return defaultEase_; }

    // ---- used by the handles and factories ----
    detail::TweenSlot* Resolve(const Tween& t);
    const detail::TweenSlot* Resolve(const Tween& t) const;
    Tween NewTween(detail::TweenKind kind, float duration);
    Sequence NewSequence();
    Tween HandleOf(std::uint32_t index) const;
    // The slot's room for a path and a keyed ease, lent on first use until the slot is recycled.
    detail::TweenRoom& RoomOf(detail::TweenSlot& s);

    void KillSlot(std::uint32_t index, bool complete);
    void PlaySlot(std::uint32_t index, bool forward, bool keepDirection);
    void RestartSlot(std::uint32_t index);
    enum class SequencePlace { Append, Join, Insert };
    void AddToSequence(const Sequence& seq, const Tween& child, double at, SequencePlace place);
    void AddCallbackToSequence(const Sequence& seq, double at, bool append, Callback callback);
    void AddIntervalToSequence(const Sequence& seq, double seconds, bool prepend);

  private:
    struct Entry {
        std::uint32_t index;
        std::uint32_t generation;
    };
    class Busy;
    class RootScope;

    detail::TweenSlot& SlotAt(std::uint32_t index) const {
        return chunks_[index >> kChunkShift][index & (kChunkSize - 1)];
    }
    bool Valid(std::uint32_t index, std::uint32_t generation) const;
    void Grow(bool sequencePool, int count);
    std::uint32_t Allocate(bool sequencePool);
    // Marks the slot (and a sequence's tweens) dead; recycles at once or when user code is done.
    void Release(std::uint32_t index);
    void ReleaseNow(std::uint32_t index);
    void GrowRooms(int count);
    detail::TweenRoom& Room(const detail::TweenSlot& s) { return rooms_[s.room]; }
    void FlushReleases();
    void WakeSleepers();
    detail::TweenSlot* OpenSequence(const Sequence& seq, const char* what);

    bool TargetsAlive(const detail::TweenSlot& s) const;
    void Advance(std::uint32_t index, double dt);
    void Startup(std::uint32_t index);
    void GotoTop(std::uint32_t index, double position);
    // Each returns false when user code killed or restarted the top-level tween being driven.
    bool Render(std::uint32_t index, double from, double to, bool forward, bool fire = true);
    bool RenderSequence(std::uint32_t index, double from, double to, bool forward, bool fire);
    bool SequenceRange(std::uint32_t index, double from, double to, bool includeStart, bool fire);
    bool GotoChild(std::uint32_t index, double position, bool forward, bool fire);
    void ApplyTweener(detail::TweenSlot& s, double position);
    void ApplyValue(detail::TweenSlot& s, float eased);
    void ReadCurrent(detail::TweenSlot& s, float* out);
    double FullDuration(const detail::TweenSlot& s) const;
    void FireComplete(std::uint32_t index);
    bool RootAlive() const;

    template <typename Match, typename Action>
    int ForEachTop(Match match, Action action);

    static constexpr int kChunkShift = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkShift;

    Runtime& runtime_;
    int hookId_ = 0;
    std::vector<std::unique_ptr<detail::TweenSlot[]>> chunks_;
    std::uint32_t slotCount_ = 0;
    std::vector<std::uint32_t> freeTweens_, freeSequences_;
    std::vector<detail::TweenRoom> rooms_;
    std::vector<std::uint32_t> freeRooms_;
    bool roomsGrewLogged_ = false;
    std::vector<Entry> active_;
    // Some entry of active_ was killed, moved into a sequence or put to sleep since it was last
    // compacted.
    bool activeStale_ = false;
    // Linked top-level tweens whose object was hidden, looked at again only when an object was
    // shown or destroyed since (GameObject::ShownSerial), so that they cost nothing meanwhile.
    std::vector<Entry> sleeping_;
    std::uint64_t sleepSerial_ = 0;
    std::vector<std::uint32_t> pendingRelease_;
    int busy_ = 0;
    bool updating_ = false;
    bool grewLogged_ = false;
    Ease defaultEase_ = Ease::OutQuad;
    // The top-level slot being driven, to notice when user code kills or restarts it.
    Entry root_{detail::kNoSlot, 0};
    std::uint32_t rootSerial_ = 0;
};

}  // namespace engine
