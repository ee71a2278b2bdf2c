#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/PointerState.h"
#include "engine/ui/UIModule.h"
#include "game/play/Fruit.h"
#include "game/play/GameManager.h"
#include "game/play/Knife.h"
#include "game/play/KnifeManager.h"
#include "game/play/Piece.h"
#include "game/play/PieceManager.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillUI.h"
#include "tests/game/EventRecorder.h"
#include "tests/game/GameWorld.h"

namespace tw::skilltest {

using Events = testing::Recorder;

// What one knife did while the test watched it: where it was first seen flying, where it was
// last seen before it left the board, and when it started.
struct Flight {
    Knife* knife = nullptr;
    engine::Vector3 first, last;
    double startTime = -1;
    float minX = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

// A headless board on the skill fixtures: bus, managers, pools, the board with its skill bar.
class SkillWorld : public testing::GameWorld {
  public:
    GameManager* gm = nullptr;
    std::unique_ptr<Events> events;

    explicit SkillWorld(int weaponId = 1, int gameLife = 3)
        : GameWorld({.roots = {std::string(TW_FIXTURES_DIR) + "/skills"}, .pools = true}) {
        config().gameLife = gameLife;
        player().weaponequiped.SetValue(weaponId);
        events = std::make_unique<Events>();
        engine::SceneLoader::Load(rt, "board");
        gm = rt.Find("game/controller")->GetComponent<GameManager>();
    }

    KnifeManager& launcher() { return *gm->knifeManager; }
    Skill& skill() { return *gm->skill; }
    SkillUI* bar() { return gm->skill->GetSkillUI(); }
    engine::GameObject& knifeRoot() { return *gm->knifeRoot.Get(); }
    Piece* piece() { return gm->pieceManager->GetCurrentPiece(); }
    double Now() const { return rt.GameTime(); }

    void Equip(int weaponId) {
        player().weaponequiped.SetValue(weaponId);
        EventManager::TriggerEvent(EVENT_TYPE::OnChangeWeapon, EventArg(weaponId));
        Step();
    }
    void SetLevel(std::vector<std::string> pieceNames, int level = 1) {
        player().level.SetValue(level);
        config().levelConfigs[level].id = level;
        config().levelConfigs[level].pieces = std::move(pieceNames);
    }
    void Start(std::vector<std::string> pieceNames) {
        SetLevel(std::move(pieceNames));
        EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
        Run(0.6);
    }
    // Fills the bar as hits would, so the skill is ready for the knife on the launcher.
    void Charge() {
        for (int i = 0; i < skill().max.GetValue(); ++i) skill().AddEnergy();
        Run(0.15);
    }

    // Every frame: records each knife under the knife root that has left the launch position.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            rt.Step(1.0 / 60.0);
            Watch();
        }
    }
    void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    void Tap() {
        engine::PointerState p;
        p.position = {540, 960};
        p.pressed = p.released = true;
        engine::UIModule::Get().FeedPointer(p);
        Step();
    }
    void StartWatching() {
        flights.clear();
        watching = true;
    }
    std::vector<Flight> Flights() const {
        std::vector<Flight> out;
        for (auto& [k, f] : flights) out.push_back(f);
        std::sort(out.begin(), out.end(),
                  [](const Flight& a, const Flight& b) { return a.first.x < b.first.x; });
        return out;
    }
    // Knives of the weapon standing ready (or prepared) under the knife root.
    std::vector<Knife*> Waiting() {
        std::vector<Knife*> all, out;
        knifeRoot().GetComponentsInChildren(all);
        for (Knife* k : all)
            if (k->ready && !k->removed) out.push_back(k);
        return out;
    }
    int CutCount() { return static_cast<int>(events->Count(EVENT_TYPE::OnFruitCut)); }
    int Lives() { return gm->life.GetValue(); }
    // Moves a fruit to a new spot at once, as if it had always stood there.
    static void Place(Fruit& f, engine::Vector3 at) {
        f.transform().SetPosition(at);
        f.CalculatR();  // its wave turns it from here on
        engine::Collider2D::ResetSweeps(f.gameObject());
    }
    Fruit* FruitNamed(const std::string& name) {
        for (auto& r : piece()->fruits)
            if (Fruit* f = r.Get(); f && f->gameObject().name == name) return f;
        return nullptr;
    }

  private:
    void Watch() {
        if (!watching) return;
        std::vector<Knife*> all;
        knifeRoot().GetComponentsInChildren(all);
        for (Knife* k : all) {
            if (k->ready || k->removed) continue;
            engine::Vector3 p = k->transform().Position();
            auto it = flights.find(k);
            if (it == flights.end()) {
                if (p.y <= k->startPos.y + 0.01f) continue;
                Flight f;
                f.knife = k;
                f.first = p;
                f.startTime = Now();
                it = flights.emplace(k, f).first;
            }
            Flight& f = it->second;
            f.last = p;
            f.minX = std::min(f.minX, p.x);
            f.maxX = std::max(f.maxX, p.x);
            f.maxY = std::max(f.maxY, p.y);
        }
    }
    bool watching = false;
    std::map<Knife*, Flight> flights;
};

}  // namespace tw::skilltest
