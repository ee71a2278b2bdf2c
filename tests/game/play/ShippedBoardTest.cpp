#include <gtest/gtest.h>

#include "engine/anim/RegisterAnimComponents.h"
#include "game/play/AutoPlayer.h"
#include "game/play/RegisterJuiceComponents.h"
#include "game/skills/RegisterSkillComponents.h"
#include "tests/game/play/PlayWorld.h"

using namespace tw;

namespace {

// The shipped board, tables and templates, played by the bot.
struct ShippedBoard {
    engine::Runtime rt;
    engine::MemoryKeyValueStore store;
    GameManager* gm = nullptr;

    ShippedBoard() {
        engine::RegisterRenderComponents();
        engine::RegisterAnimComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterUIComponents();
        RegisterPlayComponents();
        RegisterJuiceComponents();
        RegisterSkillComponents();
        auto roots = engine::Resources::DefaultRoots();
        roots.insert(roots.begin(), std::string(TW_FIXTURES_DIR) + "/play/shipped");
        engine::Resources::SetRoots(roots);
        engine::Resources::ClearCache();
        EventManager::ResetInstance();
        engine::GameObject::Create("bus").AddComponent<EventManager>();
        auto& g = Global::Singleton();
        g.saveManager = std::make_unique<SaveManager>(&store);
        g.configManager = std::make_unique<ConfigManager>(*g.saveManager);
        PrefabPoolManager::Singleton().ClearObject();
        PrefabPoolManager::Singleton().Init();
        engine::SceneLoader::Load(rt, "shipped");
        gm = Global::Singleton().gameManager.Get();
    }
    ~ShippedBoard() {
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
};

TEST(ShippedBoardTest, BotWinsTheFirstLevelsOfTheShippedDataWithoutAMiss) {
    ShippedBoard b;
    ASSERT_NE(b.gm, nullptr);
    tw::testing::Recorder rec;
    b.gm->gameObject().AddComponent<AutoPlayer>();
    for (int level = 1; level <= 3; ++level) {
        EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
        ASSERT_FALSE(b.gm->pieceManager->pieces.empty()) << "level " << level;
        int frames = 0;
        while (rec.Of(EVENT_TYPE::OnGameFinishLevel).size() < static_cast<size_t>(level) &&
               frames < 60 * 120 && b.gm->GetGameStatus() != GAME_STATUS::FAIL) {
            b.rt.Step(1.0 / 60.0);
            ++frames;
        }
        EXPECT_EQ(rec.Of(EVENT_TYPE::OnGameFinishLevel).size(), static_cast<size_t>(level))
            << "level " << level;
        EXPECT_TRUE(rec.Of(EVENT_TYPE::OnGameLifeChange).empty()) << "level " << level;
        EXPECT_EQ(Global::Singleton().saveManager->playerData.level.GetValue(), level + 1);
    }
    // Every piece of a level holds a fruit, so each won level scored.
    EXPECT_GE(b.gm->GetScore(), 3);
    EXPECT_EQ(rec.Of(EVENT_TYPE::OnStatsFinishPiece).size(),
              rec.Of(EVENT_TYPE::OnStatsStartPiece).size());
}

}  // namespace
