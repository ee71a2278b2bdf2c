#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RegisterAnimComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/PointerState.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "game/app/EventManager.h"
#include "game/app/Global.h"
#include "game/app/PrefabPool.h"
#include "game/app/PrefabPoolManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/play/GameManager.h"
#include "game/play/Knife.h"
#include "game/play/KnifeManager.h"
#include "game/play/Piece.h"
#include "game/play/PieceManager.h"
#include "game/play/RegisterPlayComponents.h"
#include "game/skills/Skill.h"

namespace tw::testing {

// One raised bus event as a test listener heard it.
struct Heard {
    EVENT_TYPE type;
    EventArg arg;
    double time;
};

// Listens to the events play raises and keeps them in order.
class Recorder {
  public:
    std::vector<Heard> heard;

    Recorder() {
        Listen<EVENT_TYPE::OnLevelScoreChange>();
        Listen<EVENT_TYPE::OnLevelProgressChange>();
        Listen<EVENT_TYPE::OnGameLifeChange>();
        Listen<EVENT_TYPE::OnGameLifeRecharge>();
        Listen<EVENT_TYPE::OnGameFailed>();
        Listen<EVENT_TYPE::OnGameFinishLevel>();
        Listen<EVENT_TYPE::OnBonusLevelFinish>();
        Listen<EVENT_TYPE::OnStatsStartPiece>();
        Listen<EVENT_TYPE::OnStatsFinishPiece>();
        Listen<EVENT_TYPE::OnGameFinishPiece>();
        Listen<EVENT_TYPE::OnFruitCut>();
        Listen<EVENT_TYPE::OnKnifeEnd>();
        Listen<EVENT_TYPE::OnSkillReady>();
    }
    template <EVENT_TYPE E>
    void On(const EventArg& a) {
        heard.push_back({E, a, engine::Runtime::Current().GameTime()});
    }
    std::vector<Heard> Of(EVENT_TYPE e) const {
        std::vector<Heard> out;
        for (auto& h : heard)
            if (h.type == e) out.push_back(h);
        return out;
    }
    std::vector<int> Ints(EVENT_TYPE e) const {
        std::vector<int> out;
        for (auto& h : Of(e)) out.push_back(h.arg.AsInt());
        return out;
    }
    void Clear() { heard.clear(); }
    ~Recorder() {
        for (auto& stop : stoppers) stop();
    }

  private:
    template <EVENT_TYPE E>
    void Listen() {
        EventManager::StartListening(E, this, &Recorder::On<E>);
        stoppers.push_back([this] { EventManager::StopListening(E, this, &Recorder::On<E>); });
    }
    std::vector<std::function<void()>> stoppers;
};

// A headless board on the fixture data: bus, managers, pools and the board scene.
class PlayWorld {
  public:
    engine::Runtime rt;
    engine::MemoryKeyValueStore store;
    GameManager* gm = nullptr;

    explicit PlayWorld(int gameLife = 1) {
        engine::RegisterRenderComponents();
        engine::RegisterAnimComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterUIComponents();
        RegisterPlayComponents();
        engine::Resources::SetRoots({std::string(TW_FIXTURES_DIR) + "/play"});
        engine::Resources::ClearCache();
        EventManager::ResetInstance();
        engine::GameObject::Create("bus").AddComponent<EventManager>();
        auto& g = Global::Singleton();
        g.saveManager = std::make_unique<SaveManager>(&store);
        g.configManager = std::make_unique<ConfigManager>(*g.saveManager);
        g.configManager->gameLife = gameLife;
        PrefabPoolManager::Singleton().ClearObject();
        PrefabPoolManager::Singleton().Init();
        recorder = std::make_unique<Recorder>();
        engine::SceneLoader::Load(rt, "board");
        gm = rt.Find("game/controller")->GetComponent<GameManager>();
    }
    ~PlayWorld() {
        recorder.reset();
        PrefabPoolManager::Singleton().ClearObject();
        PrefabPool::m_RootInstance.Reset();
        PrefabPool::m_UIRootInstance.Reset();
        auto& g = Global::Singleton();
        g.gameManager.Reset();
        g.configManager.reset();
        g.saveManager.reset();
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        engine::Resources::ClearCache();
    }

    Recorder& events() { return *recorder; }
    ConfigManager& config() { return *Global::Singleton().configManager; }
    PlayerData& player() { return Global::Singleton().saveManager->playerData; }
    PieceManager& pieces() { return *gm->pieceManager; }
    KnifeManager& launcher() { return *gm->knifeManager; }

    // The level window's entry for the player's level gets these pieces.
    void SetLevel(std::vector<std::string> pieceNames, int level = 1) {
        player().level.SetValue(level);
        config().levelConfigs[level].id = level;
        config().levelConfigs[level].pieces = std::move(pieceNames);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(1.0 / 60.0);
    }
    void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    // A press and release at the centre of the screen within one frame.
    void Tap() {
        engine::PointerState p;
        p.position = {540, 960};
        p.pressed = p.released = true;
        engine::UIModule::Get().FeedPointer(p);
        Step();
    }
    // Raises the game start as the HUD does and waits until play accepts taps.
    void StartGame() {
        EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
        Run(0.6);
    }
    // Lets the knife on the launcher settle, taps, and waits for the flight to end.
    void Throw() {
        Tap();
        Run(0.45);
    }

  private:
    std::unique_ptr<Recorder> recorder;
};

}  // namespace tw::testing
