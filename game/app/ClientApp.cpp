#include "game/app/ClientApp.h"

#include "engine/assets/JsonPrefetch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Crypto.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/app/AudioManager.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/EventManager.h"
#include "game/app/frame/ResourceHelper.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/data/TableLoader.h"
#include "game/data/Tables.h"
#include "game/play/CutAnimation.h"
#include "game/play/FinalCutEffect.h"

namespace tw {
namespace {
// The fruits whose effects fill pools at start, and the effects every level plays.
constexpr int kLastWarmFruit = 16;
constexpr const char* kWarmEffects[] = {"score", "juice_piece", "tobig", "juicerboom_coin"};
}  // namespace

void ClientApp::Awake() {
    AdjustCamera();
    auto& rt = engine::Runtime::Current();
    if (Global::Singleton().isInited) {
        rt.Destroy(&gameObject());
        return;
    }
    gameObject().AddComponent<EventManager>();
    if (rt.ActiveSceneName() == "Splash") {
        StartRoutine(ReadAhead());
        StartRoutine(DelayInit(0.1f));
    } else
        Init();
    rt.DontDestroyOnLoad(gameObject());
}

void ClientApp::AdjustCamera() {
    auto* cam = engine::Camera::main();
    int w = engine::Screen::width(), h = engine::Screen::height();
    if (!cam || w <= 0 || h <= 0) return;
    cam->orthographicSize = (static_cast<float>(h) / w) / (16.f / 9.f) * 9.6f;
}

engine::Routine ClientApp::ReadAhead() {
    // After the first frame is shown, so that nothing competes with it (the worker's library
    // loading would hold the loader's lock the first frame's image library waits for, and an
    // installed game would open its archive reader): a routine started while the start scene
    // loads resumes in the first frame, so in the second.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    engine::Crypto::PrepareAhead();
    LangManager::ReadAhead();
    // The pools' templates first: they are filled before the play scene loads.
    engine::DataErrors faults;
    auto paths = WarmTemplates(TableLoader::LoadKeyed(Tables::FruitList(), faults));
    paths.push_back("Scenes/Game");
    engine::JsonPrefetch::Start(paths);
}

engine::Routine ClientApp::DelayInit(float seconds) {
    co_await engine::WaitSeconds{seconds};
    Init();
}

void ClientApp::Init() {
    // Room for 1800 tweens and 500 sequences is reserved when the tween module starts: here,
    // after the first frame is shown (a millisecond or two of start-up otherwise), and before
    // any level plays.
    engine::Runtime::Current().Module<engine::TweenManager>();
    Global::Singleton().Init(*this);
    // Frame rate, background running and screen sleep are the application shell's settings.
    EventManager::TriggerEvent(EVENT_TYPE::OnApplicationStart);
    PrefabPoolManager::Singleton().Init();
    FakeLoading();
    auto& rt = engine::Runtime::Current();
    if (rt.ActiveSceneName() == "Splash") rt.LoadScene("Game");
}

std::vector<std::string> ClientApp::WarmTemplates(const std::map<int, FruitConfig>& fruits) {
    std::vector<std::string> paths;
    auto add = [&paths](PREFAB_TYPE type, const std::string& name) {
        paths.push_back(PrefabPoolManager::FolderOf(type) + name);
    };
    for (int id = 0; id <= kLastWarmFruit; ++id) {
        auto it = fruits.find(id);
        if (it == fruits.end()) continue;
        const auto& f = it->second;
        if (f.isboss != 1) add(PREFAB_TYPE::ANIMATION, f.name);
        if (f.preload > 0) add(PREFAB_TYPE::FRUIT, f.name);
        if (f.juice != "null") add(PREFAB_TYPE::EFFECT, f.juice);
        add(PREFAB_TYPE::EFFECT, f.effect);
    }
    for (const char* effect : kWarmEffects) add(PREFAB_TYPE::EFFECT, effect);
    return paths;
}

void ClientApp::FakeLoading() {
    auto& g = Global::Singleton();
    auto& pools = PrefabPoolManager::Singleton();
    auto warm = [&pools](const std::string& name, PREFAB_TYPE type, int count,
                         const std::function<void(engine::GameObject&)>& before = {}) {
        engine::GameObject* go = pools.SpawnObject(name, type, count);
        if (!go) return;
        if (before) before(*go);
        pools.DespawnObject(go, type);
    };
    if (!g.configManager) return;
    // Copies of effects that may be on screen at once, made now so that play makes none: a
    // fruit's cut halves fly about a second, a splash lives a second.
    constexpr int kCutHalves = 6, kSplashes = 4;
    auto& fruits = g.configManager->fruitConfigs;
    for (int id = 0; id <= kLastWarmFruit; ++id) {
        auto it = fruits.find(id);
        if (it == fruits.end()) {
            engine::Log::Write("FakeLoading: fruit ", id, " has no row in fruit_list");
            continue;
        }
        const auto& f = it->second;
        if (f.isboss != 1)
            warm(f.name, PREFAB_TYPE::ANIMATION, kCutHalves, [](engine::GameObject& go) {
                if (auto* cut = go.GetComponent<CutAnimation>())
                    cut->Play(static_cast<FRUIT_TYPE>(-1));
                engine::Tweens::Kill(&go);
            });
        if (f.preload > 0) warm(f.name, PREFAB_TYPE::FRUIT, f.preload);
        if (f.juice != "null") warm(f.juice, PREFAB_TYPE::EFFECT, kSplashes);
        warm(f.effect, PREFAB_TYPE::EFFECT, 5);
    }
    warm(kWarmEffects[0], PREFAB_TYPE::EFFECT, 20);
    if (g.audioManager) g.audioManager->PreloadClips();
    warm(kWarmEffects[1], PREFAB_TYPE::EFFECT, 10);
    warm(kWarmEffects[2], PREFAB_TYPE::EFFECT, 5);
    warm(kWarmEffects[3], PREFAB_TYPE::EFFECT, kSplashes);  // the bonus level's splash
    // Every juice picture, the ones a finished level pours too, so no level loads one in play.
    for (auto& [id, juice] : g.configManager->juiceConfigs)
        warm(juice.image, PREFAB_TYPE::SPRITE, 1);
    FinalCutEffect::PreloadSprites();
}

void ClientApp::OnApplicationQuit() {
    auto& g = Global::Singleton();
    if (!g.saveManager) return;
    g.saveManager->SaveData();
    g.saveManager->WaitForSaves();
}

void ClientApp::AdStatusListen(const std::string& data) {
    engine::Log::Write("AdStatusListen: ", data);
}

void ClientApp::OnVideoAdReward(const std::string& data) {
    engine::Log::Write("OnVideoAdReward: ", data);
}

}  // namespace tw
