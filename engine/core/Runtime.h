#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace engine {

// The stages of one frame, in order. Engine modules hook their work into a stage.
enum class FramePhase {
    Input,       // read touches and keys
    UIEvents,    // pointer selection and clicks, before updates
    Update,      // (component Update hooks run here, after the hooks of this phase)
    Animate,     // tweens, delayed calls, animations
    Routines,    // (routines resume here)
    Physics,     // fixed steps and trigger contacts
    LateUpdate,  // (component LateUpdate hooks run here, before the hooks of this phase)
    Render,      // draw and present
    EndOfFrame,  // (end-of-frame routines resume here, then deferred destroys and scene loads)
};

// A per-runtime service of an engine module (tweens, physics world, UI events...), made on
// first use and destroyed after the world is torn down.
class RuntimeModule {
  public:
    virtual ~RuntimeModule() = default;
};

// The world of one process: scene roots, time, routines, deferred work and the frame loop.
// Exactly one is current at a time; tests make their own on the stack.
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // Runs one frame of the given length (seconds) through every phase.
    void Step(double deltaSeconds, double realDeltaSeconds = -1);
    // Registers work for a phase; lower order runs first. Returns an id for RemovePhaseHook.
    int AddPhaseHook(FramePhase phase, int order, std::function<void()> hook);
    void RemovePhaseHook(int id);
    // A fixed-step hook runs zero or more times a frame at this step length.
    void SetFixedStep(double seconds) { fixedStep_ = seconds; }
    double FixedStep() const { return fixedStep_; }

    // Time.
    double DeltaTime() const { return deltaTime_; }
    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    double RealDeltaTime() const { return realDelta_; }
    std::uint64_t FrameCount() const { return frame_; }
    bool InFixedStep() const { return inFixedStep_; }

    Random& Rand() { return random_; }

    // The module of type T for this runtime; T is constructed from (Runtime&) on first use.
    template <typename T>
    T& Module() {
        if (T* found = FindModule<T>()) return *found;
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        modules_.emplace_back(ModuleKey<T>(), std::move(owned));
        return ref;
    }
    template <typename T>
    T* FindModule() const {
        const void* key = ModuleKey<T>();
        for (auto& m : modules_)
            if (m.first == key) return static_cast<T*>(m.second.get());
        return nullptr;
    }

    // World roots.
    // activate = false leaves hooks for a later RefreshActivation (scene loads add every root
    // first, so that created hooks can find each other).
    void AddRoot(std::unique_ptr<GameObject> root, int index = -1, bool activate = true);
    std::unique_ptr<GameObject> DetachRoot(GameObject& root);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    int RootIndex(const GameObject& root) const;
    // A root name, or a path from a root ("Canvas/BasePanel/Panel"); active or not.
    GameObject* Find(std::string_view path) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // Destruction at the end of the frame (or after delay seconds of game time).
    void Destroy(GameObject* go, float delay = 0);
    void Destroy(Component* c, float delay = 0);
    void DestroyImmediate(GameObject* go);

    // Scenes: roots not marked to survive are destroyed and the named scene is built by the
    // loader at the end of the frame.
    using SceneLoader = std::function<bool(const std::string& name)>;
    void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
    void LoadScene(const std::string& name);
    // Loads at once (start-up and tests).
    bool LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return sceneName_; }
    void DontDestroyOnLoad(GameObject& go);
    bool SurvivesLoads(const GameObject& go) const;

    // Application messages, delivered to every live component of the world.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Runs quit hooks, then tears the world down (hidden and destroyed hooks run).
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // Routines.
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    void StopRoutinesOfObject(const GameObject& go);
    int RoutineCount() const;

    // Component registration, called by GameObject as hooks become live.
    void Register(Component& c);
    void Unregister(Component& c);
    void QueueStart(Component& c);

  private:
    struct PhaseHook {
        int id;
        FramePhase phase;
        int order;
        std::function<void()> fn;
    };
    struct RoutineSlot {
        RoutineId id = 0;
        Routine::Handle handle;
        Ref<Component> owner;
        const void* ownerKey = nullptr;
        const void* objectKey = nullptr;
    };
    struct PendingDestroy {
        Ref<GameObject> go;
        Ref<Component> comp;
        double at;
    };

    void RunHooks(FramePhase phase);
    void RunComponentList(int list);
    void CompactList(int list);
    void RunStarts();
    void ResumeRoutines(bool endOfFrame);
    void FlushDestroys();
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void TearDown();

    std::vector<std::unique_ptr<GameObject>> roots_;
    // Keyed by one address per module type: comparing type_index values compares the types'
    // names, and modules are looked up many times a frame.
    template <typename T>
    static const void* ModuleKey() {
        static const char key = 0;
        return &key;
    }
    std::vector<std::pair<const void*, std::unique_ptr<RuntimeModule>>> modules_;
    std::vector<const GameObject*> persistent_;
    std::vector<PhaseHook> hooks_;
    int nextHookId_ = 1;
    std::vector<Component*> lists_[3];
    bool listDirty_[3] = {false, false, false};
    std::vector<Ref<Component>> pendingStart_;
    std::vector<RoutineSlot> routines_;
    RoutineId nextRoutine_ = 1;
    std::vector<PendingDestroy> destroys_;
    // Kept between frames so that destroying allocates nothing once they have grown; one
    // component list per nesting level (a destroyed hook may destroy another object at once).
    std::vector<PendingDestroy> dueDestroys_;
    std::vector<std::vector<Ref<Component>>> destroyLists_;
    std::size_t destroyDepth_ = 0;
    SceneLoader sceneLoader_;
    std::string sceneName_;
    std::string pendingScene_;
    Random random_;
    double deltaTime_ = 0, gameTime_ = 0, realTime_ = 0, realDelta_ = 0;
    double fixedStep_ = 1.0 / 50.0, fixedAccumulator_ = 0;
    std::uint64_t frame_ = 0;
    bool inFixedStep_ = false;
    bool quitRequested_ = false;
    bool tornDown_ = false;
    Runtime* previous_ = nullptr;
};

// Short forms for the current runtime's clock, as play code reads it.
struct Time {
    static float deltaTime() { return static_cast<float>(Runtime::Current().DeltaTime()); }
    static float time() { return static_cast<float>(Runtime::Current().GameTime()); }
    static double realtimeSinceStartup() { return Runtime::Current().RealTime(); }
    static std::uint64_t frameCount() { return Runtime::Current().FrameCount(); }
};

}  // namespace engine
