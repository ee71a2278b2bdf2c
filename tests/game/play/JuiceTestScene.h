/*
 * Builds a small playable world for the juice tests out of hand-made objects instead of scene
 * files. The constructor writes the level into the global save record, then builds the HUD, the
 * cup, the bonus level and, unless told not to, the controller. That order matters, because the
 * later build methods copy pointers the earlier ones stored: the bonus level needs the coin parts
 * and fruitRoot, the controller needs the two images and the juicer. A test then puts up a piece
 * with UsePiece, moves time forward with Run and reads bus events back from the logs that Listen
 * returns.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/Global.h"
#include "game/app/PrefabPool.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/play/BonusLevel.h"
#include "game/play/Fruit.h"
#include "game/play/GameManager.h"
#include "game/play/GameUI.h"
#include "game/play/Juicer.h"
#include "game/play/Piece.h"
#include "game/play/PieceManager.h"
#include "game/play/RegisterJuiceComponents.h"
#include "game/play/RegisterPlayComponents.h"
#include "game/play/SecondFruit.h"
#include "tests/game/GameWorld.h"

namespace tw::test {

// Records what one bus event carried, in order.
struct EventLog : engine::Component {
    // Grows by one entry per event, so its size is the event count and back() is the latest event.
    std::vector<EventArg> args;
    void On(const EventArg& a) { args.push_back(a); }
};

// A small play scene on the juice fixtures: the bus, the save record and tables, the juicer
// cup at the bottom left, the HUD parts the bonus level finds by path, the bonus level and the
// controller with its wave manager. Steps run at 60 frames per second.
class JuiceScene : public testing::GameWorld {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    // Plain pointers into the world's objects, filled by the build methods and not deleted here.
    // game and gameUI stay null when the controller is left out.
    Juicer* juicer = nullptr;
    BonusLevel* bonus = nullptr;
    GameManager* game = nullptr;
    GameUI* gameUI = nullptr;
    engine::UIImage* imageDead = nullptr;
    engine::UIImage* imageMiss = nullptr;
    engine::Text* coinText = nullptr;
    engine::Text* levelText = nullptr;
    engine::GameObject* coinBg = nullptr;
    engine::GameObject* tap = nullptr;
    engine::GameObject* fruitRoot = nullptr;
    engine::GameObject* waves = nullptr;  // parent of the pieces made by UsePiece

    // level: the player's level number (2 is the fixtures' bonus level).
    explicit JuiceScene(int level = 1, bool withController = true)
        : GameWorld({.roots = {std::string(TW_FIXTURES_DIR) + "/juice"},
                     .tables = false,
                     .pools = true}) {
        // The level goes into the save record before the build methods add their components, so
        // code that reads it while waking sees the requested level. The base was asked for no
        // tables, so the config manager is created here from the save manager.
        Global& g = Global::Singleton();
        g.saveManager->playerData.level = level;
        g.configManager = std::make_unique<ConfigManager>(*g.saveManager);

        BuildHud();
        BuildJuicer();
        BuildBonusLevel();
        if (withController) BuildController();
    }

    PlayerData& Player() { return Global::Singleton().saveManager->playerData; }

    // Steps the nearest whole number of frames: 0.62 s is 37.2 frames and runs 37. Adding 0.5
    // before the cast keeps a quotient such as 5.9999 from losing a frame. Under half a frame runs
    // nothing.
    void Run(double seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) rt.Step(kFrame);
    }

    // Each call makes its own object and log, so two logs for one event don't mix. Only events
    // sent after the call are recorded, so listen before the action under test.
    EventLog& Listen(EVENT_TYPE e) {
        auto& log = engine::GameObject::Create("log").AddComponent<EventLog>();
        EventManager::StartListening(e, &log, &EventLog::On);
        return log;
    }

    // A still piece of n fruits made the current (only) wave of the controller.
    Piece& UsePiece(int fruitCount, int spareCount = 0) {
        if (!waves) waves = &engine::GameObject::Create("waves");
        engine::GameObject& go = engine::GameObject::Create("piece", waves);
        // Kept inactive while the children and the Piece component are added, so activation meets
        // a complete piece rather than a half-built one.
        go.SetActive(false);
        for (int i = 0; i < fruitCount; ++i) {
            auto& f = engine::GameObject::Create("fruit" + std::to_string(i), &go);
            // Fruits stand in one column from y = 1 upward, so three of them sit at 1, 2 and 3.
            // Spares form a second column at x = 1 with the same heights.
            f.transform.SetLocalPosition({0, 1.f + i, 0});
            f.AddComponent<engine::SpriteRenderer>();
            f.AddComponent<Fruit>();
        }
        for (int i = 0; i < spareCount; ++i) {
            auto& s = engine::GameObject::Create("spare" + std::to_string(i), &go);
            s.transform.SetLocalPosition({1, 1.f + i, 0});
            s.AddComponent<SecondFruit>();
        }
        Piece& piece = go.AddComponent<Piece>();
        go.SetActive(true);
        // Replaces the whole wave list and resets the index, so a second call makes its piece the
        // current one. Without a controller the piece is just created and returned.
        if (game && game->pieceManager) {
            game->pieceManager->pieces.clear();
            game->pieceManager->pieces.emplace_back(piece);
            game->pieceManager->index = 0;
        }
        return piece;
    }

    // Gives each type its own colour, since red rises as blue falls: type 5 is red 0.25 and blue
    // 0.75. Tests compare a layer with the same function that filled the juicer's table.
    static engine::Color LayerColor(int type) { return {type / 20.f, 0.5f, 1 - type / 20.f, 1}; }
    static engine::Color GradeColor(int grade) { return {1, grade / 4.f, 0, 1}; }

  private:
    static engine::GameObject& UiObject(const std::string& name, engine::GameObject* parent) {
        auto& go = engine::GameObject::Create(name, parent);
        go.AddComponent<engine::RectTransform>();
        return go;
    }

    // Names and nesting form the paths used for lookup, so renaming or moving a node here breaks
    // whoever searches for it.
    void BuildHud() {
        auto& canvas = UiObject("Canvas", nullptr);
        auto& base = UiObject("BasePanel", &canvas);
        auto& panel = UiObject("Panel", &base);
        auto& uiLevel = UiObject("UILevel", &panel);
        auto& sliderGo = UiObject("LevelProgressSlider", &uiLevel);
        auto& fillArea = UiObject("Fill Area", &sliderGo);
        auto& fill = UiObject("Fill", &fillArea);
        fill.AddComponent<engine::UIImage>();
        auto& slider = sliderGo.AddComponent<engine::Slider>();
        slider.fillRect = fill.GetComponent<engine::RectTransform>();
        levelText = &UiObject("LevelText", &uiLevel).AddComponent<engine::Text>();
        auto& menu = UiObject("GameMenuPanel", &panel);
        UiObject("GoBackButton", &menu);
        UiObject("GoldPanel", &panel);
        auto& dead = UiObject("imageDead", &canvas);
        imageDead = &dead.AddComponent<engine::UIImage>();
        // Hidden from the start, like the miss image, the coin background and the tap object
        // below, so finding one active means something turned it on.
        dead.SetActive(false);
        auto& miss = UiObject("imageMiss", &canvas);
        imageMiss = &miss.AddComponent<engine::UIImage>();
        miss.SetActive(false);
        coinBg = &UiObject("coinBg", &canvas);
        coinBg->SetActive(false);
        coinText = &UiObject("coinText", coinBg).AddComponent<engine::Text>();
        tap = &UiObject("tap", &canvas);
        tap->SetActive(false);
    }

    void BuildJuicer() {
        auto& board = engine::GameObject::Create("board");
        auto& cup = engine::GameObject::Create("juicer", &board);
        // The picture and squash tests have this position written into their expected values;
        // change them together.
        cup.transform.SetPosition({-4.4f, -8, 0});
        cup.AddComponent<engine::SpriteRenderer>().SetSprite("cup");
        auto& root = engine::GameObject::Create("juice_root", &cup);
        // Inactive until juice_root and both colour tables are filled, so the juicer doesn't wake
        // without them.
        cup.SetActive(false);
        juicer = &cup.AddComponent<Juicer>();
        juicer->juice_root = root;
        // Indexed by fruit type, 0 to 16; bonusColors is indexed by grade, 0 to 2.
        for (int t = 0; t < 17; ++t) juicer->juiceColors.push_back(LayerColor(t));
        for (int grade = 0; grade < 3; ++grade) juicer->bonusColors.push_back(GradeColor(grade));
        cup.SetActive(true);
        // A sibling of the cup, not its child, so the cup's squash and bob don't move it.
        fruitRoot = &engine::GameObject::Create("fruitRoot", &board);
    }

    void BuildBonusLevel() {
        auto& go = engine::GameObject::Create("bonusLevel");
        go.SetActive(false);
        bonus = &go.AddComponent<BonusLevel>();
        bonus->levelSpriteBonus = "bar";
        bonus->levelSpriteTip = "tip";
        bonus->fruitRoot = fruitRoot;
        bonus->juicerSprite = "cup_crazy";
        // Must name the same sprite BuildJuicer gives the cup.
        bonus->juicerOriginalSprite = "cup";
        bonus->coinBg = coinBg;
        bonus->coinText = coinText;
        bonus->tapAnimation = tap;
        go.SetActive(true);
    }

    void BuildController() {
        auto& ui = engine::GameObject::Create("gameUI");
        gameUI = &ui.AddComponent<GameUI>();
        gameUI->imageDead = imageDead;
        gameUI->imageMiss = imageMiss;

        auto& go = engine::GameObject::Create("GameManager");
        // Stays inactive until the roots, the juicer and the UI are all assigned, so both managers
        // wake with their references in place.
        go.SetActive(false);
        auto& knives = engine::GameObject::Create("knifeRoot", &go);
        auto& bottom = engine::GameObject::Create("bottom", &go);
        auto& pieces = engine::GameObject::Create("pieces", &go);
        auto& pm = go.AddComponent<PieceManager>();
        pm.pieceRoot = pieces;
        game = &go.AddComponent<GameManager>();
        game->knifeRoot = knives;
        game->bottom = bottom;
        game->juicer = juicer;
        game->gameUI = gameUI;
        go.SetActive(true);
    }
};

}  // namespace tw::test
