/*
 * Drives the world one frame at a time. Step advances the clocks, then runs phase hooks, component
 * lists and routines in a fixed order, and leaves destruction, scene loading and list clean-up to
 * the end. Component callbacks may create, stop or destroy things while a list is being walked, so
 * the walks go by index or over weak handles, and removals mostly leave a mark that is cleared
 * later. Roots are owned here, while components are registered by raw pointer and must be
 * unregistered before they go away.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

namespace detail {
// These let the awaitables in a routine read the clocks of the current Runtime, so one must exist
// whenever a routine suspends on time or frames.
double NowGameTime() {
    return Runtime::Current().GameTime();
}
double NowRealTime() {
    return Runtime::Current().RealTime();
}
std::uint64_t NowFrame() {
    return Runtime::Current().FrameCount();
}
}  // namespace detail

// The newest Runtime becomes the current one and remembers the one before it. They nest like a
// stack, so they have to be destroyed in reverse order of creation.
Runtime::Runtime() : previous_(g_current) {
    g_current = this;
    for (auto& l : lists_) l.reserve(4096);
    routines_.reserve(256);
    destroys_.reserve(256);
    dueDestroys_.reserve(256);
    pendingStart_.reserve(256);
    // Destroying a big tree in play allocates nothing.
    destroyLists_.resize(4);
    for (auto& l : destroyLists_) l.reserve(1024);
}

// Objects go before modules, and g_current is restored last, so OnDestroy can still reach both the
// modules and Current().
Runtime::~Runtime() {
    TearDown();
    // Newest first: a module may use one made before it.
    while (!modules_.empty()) modules_.pop_back();
    g_current = previous_;
}

Runtime& Runtime::Current() {
    assert(g_current && "no engine::Runtime exists");
    return *g_current;
}
bool Runtime::HasCurrent() {
    return g_current != nullptr;
}

int Runtime::AddPhaseHook(FramePhase phase, int order, std::function<void()> hook) {
    int id = nextHookId_++;
    PhaseHook h{id, phase, order, std::move(hook)};
    // upper_bound places the hook after those with the same phase and order, so equal hooks run in
    // the order they were added. RunHooks relies on this sorting.
    auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](auto& a, auto& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    hooks_.insert(pos, std::move(h));
    return id;
}

void Runtime::RemovePhaseHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](auto& h) { return h.id == id; }),
                 hooks_.end());
}

void Runtime::RunHooks(FramePhase phase) {
    // The hooks are sorted by phase: from the phase's first one to its last.
    auto first = std::lower_bound(hooks_.begin(), hooks_.end(), phase,
                                  [](const PhaseHook& h, FramePhase p) { return h.phase < p; });
    for (size_t i = static_cast<size_t>(first - hooks_.begin());
         i < hooks_.size() && hooks_[i].phase == phase; ++i)
        hooks_[i].fn();
}

void Runtime::Step(double dt, double realDt) {
    // Counted before anything runs: a routine that awaits NextFrame in this frame records this
    // number and is not ready until the next Step.
    ++frame_;
    deltaTime_ = dt;
    gameTime_ += dt;
    // A negative realDt means that real time passes at the same rate as game time.
    realDelta_ = realDt < 0 ? dt : realDt;
    realTime_ += realDelta_;

    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::UIEvents);
    // Starts come before the first component list, so a component started here also gets its
    // Update in this frame.
    RunStarts();
    RunHooks(FramePhase::Update);
    RunComponentList(0);
    RunHooks(FramePhase::Animate);
    ResumeRoutines(false);
    RunHooks(FramePhase::Routines);
    fixedAccumulator_ += dt;
    double saved = deltaTime_;
    // Runs as many fixed steps as the saved-up time covers, possibly none. With a step of 0.02, an
    // empty accumulator and dt 0.05, it runs twice and keeps 0.01 for later. The small tolerance
    // stops rounding from delaying a step by a frame. deltaTime_ holds the fixed step meanwhile
    // and is put back afterwards.
    while (fixedAccumulator_ + 1e-9 >= fixedStep_) {
        fixedAccumulator_ -= fixedStep_;
        inFixedStep_ = true;
        deltaTime_ = fixedStep_;
        RunComponentList(2);
        inFixedStep_ = false;
    }
    deltaTime_ = saved;
    RunHooks(FramePhase::Physics);
    RunComponentList(1);
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    ResumeRoutines(true);
    RunHooks(FramePhase::EndOfFrame);
    // Objects whose time has come stay in memory until here, so callbacks earlier in the frame can
    // still finish using them.
    FlushDestroys();
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        // Cleared before loading, so a LoadScene call made by the loader is kept for the next
        // frame and not wiped.
        pendingScene_.clear();
        LoadSceneNow(name);
    }
    // Slots must not move while a list is being walked, so the gaps left by Unregister are closed
    // only now.
    for (int i = 0; i < 3; ++i)
        if (listDirty_[i]) CompactList(i);
}

void Runtime::Register(Component& c) {
    for (int i = 0; i < 3; ++i) {
        // Bit i of hooks_ stands for list i: 0 is Update, 1 LateUpdate, 2 FixedUpdate. A slot
        // below 0 means not listed, which makes a second Register harmless.
        if ((c.hooks_ & (1 << i)) && c.slot_[i] < 0) {
            c.slot_[i] = static_cast<int>(lists_[i].size());
            lists_[i].push_back(&c);
        }
    }
}

void Runtime::Unregister(Component& c) {
    for (int i = 0; i < 3; ++i) {
        if (c.slot_[i] >= 0) {
            // Emptied in place, not erased, so the slots of the others stay right and a running
            // walk just skips the gap.
            lists_[i][c.slot_[i]] = nullptr;
            c.slot_[i] = -1;
            listDirty_[i] = true;
        }
    }
}

void Runtime::QueueStart(Component& c) {
    pendingStart_.emplace_back(c);
}

void Runtime::RunStarts() {
    if (pendingStart_.empty()) return;
    // Starts queued while these run wait for the next frame, like their updates.
    size_t n = pendingStart_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i].Get();
        // started_ guards against a component queued twice. One that is not live at its turn
        // leaves the queue without being started.
        if (c && !c->started_ && c->live_) {
            c->started_ = true;
            c->Start();
        }
    }
    // Removes only the entries handled above; those added by Start calls sit behind them and stay.
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<long>(n));
}

void Runtime::RunComponentList(int list) {
    auto& l = lists_[list];
    // Components added during the walk are beyond n and are not visited. Access by index keeps
    // working if the list reallocates.
    size_t n = l.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = l[i];
        // One that is registered but has not had its Start yet gets no updates.
        if (!c || !c->started_) continue;
        switch (list) {
            case 0:
                c->Update();
                break;
            case 1:
                c->LateUpdate();
                break;
            default:
                c->FixedUpdate();
                break;
        }
    }
}

void Runtime::CompactList(int list) {
    auto& l = lists_[list];
    l.erase(std::remove(l.begin(), l.end(), nullptr), l.end());
    // Slots must match positions again, since Unregister uses them as indexes. In [A, null, B], B
    // moves from slot 2 to slot 1.
    for (size_t i = 0; i < l.size(); ++i) l[i]->slot_[list] = static_cast<int>(i);
    listDirty_[list] = false;
}

// ---- roots and find ----

void Runtime::AddRoot(std::unique_ptr<GameObject> root, int index, bool activate) {
    GameObject& r = *root;
    r.parent_ = nullptr;
    r.isWorldRoot_ = true;
    // A negative index, or one at or past the end, appends.
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(std::move(root));
    else
        roots_.insert(roots_.begin() + index, std::move(root));
    r.transform.MarkWorldDirty();
    if (activate) r.RefreshActivation();
}

// Hands ownership to the caller, so dropping the result deletes the object. Gives null and changes
// nothing if the object is not a root.
std::unique_ptr<GameObject> Runtime::DetachRoot(GameObject& root) {
    for (size_t i = 0; i < roots_.size(); ++i) {
        if (roots_[i].get() == &root) {
            auto out = std::move(roots_[i]);
            roots_.erase(roots_.begin() + static_cast<long>(i));
            out->isWorldRoot_ = false;
            return out;
        }
    }
    return nullptr;
}

int Runtime::RootIndex(const GameObject& root) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == &root) return static_cast<int>(i);
    return -1;
}

// For /A/B/C the root must be named A and B/C is looked up below it. If that fails, the search
// goes on to other roots called A. Roots already marked for destruction are passed over.
GameObject* Runtime::Find(std::string_view path) const {
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name != first || r->pendingDestroy_) continue;
        if (slash == std::string_view::npos) return r.get();
        if (auto* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// ---- destruction ----

void Runtime::Destroy(GameObject* go, float delay) {
    if (!go) return;
    // Held as a weak handle, so queueing the same object twice, or an object that dies earlier
    // with its parent, comes to nothing later.
    destroys_.push_back({Ref<GameObject>(go), {}, gameTime_ + delay});
    // Without a delay the object is marked at once, so Find no longer returns a root that is only
    // waiting for the end of the frame.
    if (delay <= 0 && !go->pendingDestroy_) {
        go->pendingDestroy_ = true;
        if (go->parent_) go->parent_->TellChildrenChanged();
    }
}

void Runtime::Destroy(Component* c, float delay) {
    if (!c) return;
    destroys_.push_back({{}, Ref<Component>(c), gameTime_ + delay});
}

void Runtime::DestroyImmediate(GameObject* go) {
    if (go) DestroyNow(*go);
}

void Runtime::FlushDestroys() {
    if (destroys_.empty()) return;
    // Due entries are moved out first because OnDestroy may call Destroy and grow destroys_. What
    // it adds waits for the next flush, even with no delay.
    std::vector<PendingDestroy>& due = dueDestroys_;
    due.clear();
    for (size_t i = 0; i < destroys_.size();) {
        if (destroys_[i].at <= gameTime_ + 1e-9) {
            due.push_back(std::move(destroys_[i]));
            destroys_.erase(destroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (auto& d : due) {
        if (auto* go = d.go.Get()) DestroyNow(*go);
        if (auto* c = d.comp.Get()) DestroyComponentNow(*c);
    }
    due.clear();
}

namespace {
// Takes all components of the tree, parents before children, awake or not; the caller checks
// awoken_ where it matters.
void CollectAwoken(GameObject& go, std::vector<Ref<Component>>& out) {
    for (int i = 0; i < go.ComponentCount(); ++i) out.emplace_back(go.GetComponentAt(i));
    for (int i = 0; i < go.ChildCount(); ++i) CollectAwoken(*go.GetChild(i), out);
}
}  // namespace

void Runtime::DestroyNow(GameObject& go) {
    // Destroy has already told the parent if it set the mark, so the parent is told here only when
    // the mark is new.
    if (!go.pendingDestroy_ && go.parent_) go.parent_->TellChildrenChanged();
    go.pendingDestroy_ = true;
    Ref<GameObject> self(go);
    // Hidden hooks first (the object leaves the world), then destroyed hooks.
    if (go.activeInHierarchy_) {
        bool wasActive = go.activeSelf_;
        go.activeSelf_ = false;
        go.ApplyActivation(false);
        go.activeSelf_ = wasActive;
    }
    // A hook may have destroyed this object itself; then nothing is left to do and go must not be
    // touched.
    if (!self) return;
    // Each nesting level has its own list. If OnDestroy in the outer call, using list 0, destroys
    // another object, that call uses list 1 and does not clear the one being walked.
    if (destroyLists_.size() <= destroyDepth_) destroyLists_.resize(destroyDepth_ + 1);
    // By index: a nested destroy may grow the outer vector of lists.
    const std::size_t depth = destroyDepth_++;
    destroyLists_[depth].clear();
    CollectAwoken(go, destroyLists_[depth]);
    for (std::size_t i = 0; i < destroyLists_[depth].size(); ++i)
        if (auto* c = destroyLists_[depth][i].Get(); c && c->awoken_) {
            // Cleared before the call, so a nested destroy of the same component does not run
            // OnDestroy again.
            c->awoken_ = false;
            c->OnDestroy();
        }
    if (!self) {
        destroyLists_[depth].clear();
        --destroyDepth_;
        return;
    }
    destroyLists_[depth].clear();
    // Collected afresh because OnDestroy may have added or removed components and children.
    CollectAwoken(go, destroyLists_[depth]);
    for (std::size_t i = 0; i < destroyLists_[depth].size(); ++i)
        if (auto* c = destroyLists_[depth][i].Get()) StopRoutinesOf(*c);
    destroyLists_[depth].clear();
    --destroyDepth_;
    std::unique_ptr<GameObject> owned;
    if (go.parent_)
        owned = go.parent_->DetachChild(go);
    else if (go.isWorldRoot_)
        owned = DetachRoot(go);
    // This list holds bare addresses. The entry must go before the memory does, or a later object
    // at the same address would count as persistent.
    persistent_.erase(std::remove(persistent_.begin(), persistent_.end(), &go), persistent_.end());
    owned.reset();
}

// Runs disable, then OnDestroy, then stops the routines. Erasing the owning pointer at the end
// frees c, so nothing may use it after that.
void Runtime::DestroyComponentNow(Component& c) {
    GameObject& go = *c.owner_;
    c.pendingDestroy_ = true;
    if (c.live_) go.RunDisable(c);
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    StopRoutinesOf(c);
    for (size_t i = 0; i < go.components_.size(); ++i)
        if (go.components_[i].get() == &c) {
            go.components_.erase(go.components_.begin() + static_cast<long>(i));
            break;
        }
}

// ---- scenes ----

void Runtime::LoadScene(const std::string& name) {
    // Only noted here and carried out at the end of Step. The last call in a frame wins, and an
    // empty name loads nothing.
    pendingScene_ = name;
}

bool Runtime::LoadSceneNow(const std::string& name) {
    // Gathered first as weak handles, because destroying one root changes roots_ and its hooks may
    // destroy others.
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : roots_)
        if (!SurvivesLoads(*r)) doomed.emplace_back(r.get());
    for (auto& d : doomed)
        if (auto* go = d.Get()) DestroyNow(*go);
    sceneName_ = name;
    // By now the old roots are gone and sceneName_ is set, even when there is no loader and the
    // result is false.
    if (!sceneLoader_) {
        Log::Write("LoadScene: no scene loader for '", name, "'");
        return false;
    }
    return sceneLoader_(name);
}

void Runtime::DontDestroyOnLoad(GameObject& go) {
    // Survival is decided per root, so asking for a child keeps its whole tree.
    GameObject* root = &go;
    while (root->parent_) root = root->parent_;
    if (!SurvivesLoads(*root)) persistent_.push_back(root);
}

bool Runtime::SurvivesLoads(const GameObject& go) const {
    return std::find(persistent_.begin(), persistent_.end(), &go) != persistent_.end();
}

// ---- application messages ----

namespace {
// An inactive object hides its whole subtree, so the walk stops there.
void CollectLive(GameObject& go, std::vector<Ref<Component>>& out) {
    if (!go.ActiveInHierarchy()) return;
    for (int i = 0; i < go.ComponentCount(); ++i)
        if (go.GetComponentAt(i)->IsActiveAndEnabled()) out.emplace_back(go.GetComponentAt(i));
    for (int i = 0; i < go.ChildCount(); ++i) CollectLive(*go.GetChild(i), out);
}
}  // namespace

void Runtime::SendApplicationPause(bool paused) {
    // The receivers are fixed before the first call. One destroyed by an earlier handler is
    // skipped, but one merely disabled by it is still told.
    std::vector<Ref<Component>> live;
    for (auto& r : roots_) CollectLive(*r, live);
    for (auto& c : live)
        if (auto* p = c.Get()) p->OnApplicationPause(paused);
}

void Runtime::SendApplicationFocus(bool focused) {
    std::vector<Ref<Component>> live;
    for (auto& r : roots_) CollectLive(*r, live);
    for (auto& c : live)
        if (auto* p = c.Get()) p->OnApplicationFocus(focused);
}

void Runtime::Quit() {
    if (tornDown_) return;
    std::vector<Ref<Component>> live;
    for (auto& r : roots_) CollectLive(*r, live);
    for (auto& c : live)
        if (auto* p = c.Get()) p->OnApplicationQuit();
    TearDown();
}

void Runtime::TearDown() {
    if (tornDown_) return;
    // Set first, so a Quit called from OnDestroy returns at once and the destructor does not
    // repeat the work.
    tornDown_ = true;
    while (!roots_.empty()) DestroyNow(*roots_.back());
    for (auto& s : routines_)
        if (s.handle) s.handle.destroy();
    routines_.clear();
    persistent_.clear();
}

// ---- routines ----

RoutineId Runtime::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return 0;
    // Refused only if the object itself is inactive: a disabled component on an active object can
    // still start routines.
    if (!owner.IsActiveAndEnabled() && !owner.gameObject().ActiveInHierarchy()) {
        Log::Write("StartRoutine: '", owner.gameObject().name,
                   "' is inactive; the routine does not run");
        return 0;
    }
    RoutineId id = nextRoutine_++;
    RoutineSlot slot;
    slot.id = id;
    // From here on the slot owns the coroutine frame, and this class has to destroy it.
    slot.handle = routine.Release();
    slot.owner = Ref<Component>(owner);
    slot.ownerKey = &owner;
    slot.objectKey = &owner.gameObject();
    routines_.push_back(std::move(slot));
    // Runs at once up to its first wait.
    size_t index = routines_.size() - 1;
    auto h = routines_[index].handle;
    h.resume();
    // The first run may have started other routines and moved the slots, so the slot is found
    // again by id. The copied handle h is not affected by that.
    for (auto& s : routines_)
        if (s.id == id && h.done()) {
            h.destroy();
            s.handle = {};
        }
    return id;
}

void Runtime::StopRoutine(RoutineId id) {
    for (auto& s : routines_)
        if (s.id == id && s.handle) {
            // An empty owner is the mark for stopped. This lets a routine stop itself, since a
            // coroutine must not be destroyed while it runs.
            s.owner.Reset();  // destroyed once it is not running
        }
}

void Runtime::StopRoutinesOf(const Component& owner) {
    for (auto& s : routines_)
        if (s.ownerKey == &owner) s.owner.Reset();
}

void Runtime::StopRoutinesOfObject(const GameObject& go) {
    for (auto& s : routines_)
        if (s.objectKey == &go) s.owner.Reset();
}

int Runtime::RoutineCount() const {
    int n = 0;
    for (auto& s : routines_)
        if (s.handle && s.owner) ++n;
    return n;
}

void Runtime::ResumeRoutines(bool endOfFrame) {
    // Step calls this twice a frame, and only the call after Render wakes EndOfFrame waits.
    // Routines started during the pass lie beyond n and are first looked at in the next one.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto h = routines_[i].handle;
        if (!h) continue;
        if (!routines_[i].owner) continue;  // stopped: reaped below
        // The wait lives in the coroutine frame, not in routines_, so this reference survives
        // growth of the vector.
        auto& w = h.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::kSeconds:
                // A wait of 0.5 begun at time 2.0 sets until to 2.5. With frames of 0.2 it resumes
                // at 2.6, the first frame not before that time.
                ready = !endOfFrame && gameTime_ + 1e-9 >= w.until;
                break;
            case RoutineWait::kRealSeconds:
                ready = !endOfFrame && realTime_ + 1e-9 >= w.until;
                break;
            case RoutineWait::kFrame:
                ready = !endOfFrame && frame_ > w.frame;
                break;
            case RoutineWait::kEndOfFrame:
                ready = endOfFrame;
                break;
            case RoutineWait::kUntil:
                ready = !endOfFrame && (!w.condition || w.condition());
                break;
            case RoutineWait::kNone:
                // Reached when a routine suspends on something that sets no wait, such as
                // std::suspend_always; it goes on in the next ordinary pass.
                ready = !endOfFrame;
                break;
        }
        if (!ready) continue;
        // Reset before resuming, because the resumed code may write its next wait here.
        w = RoutineWait{};
        h.resume();
        if (h.done()) routines_[i].owner.Reset();
    }
    // Reap finished and stopped routines.
    for (size_t i = 0; i < routines_.size();) {
        // Also true once the owning component has been destroyed, so its routines are cleared away
        // here without an explicit stop.
        if (!routines_[i].owner) {
            if (routines_[i].handle) routines_[i].handle.destroy();
            routines_.erase(routines_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace engine
