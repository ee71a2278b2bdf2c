#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/app/GameBootstrap.h"
#include "game/bot/AutoPlayer.h"
#include "game/play/BonusLevel.h"
#include "tests/game/skills/SkillWorld.h"

using namespace tw;

namespace {

// Every weapon of the shipped table that carries a skill, with its knife's pool name.
struct Armed {
    int id;
    std::string image;
    int skill;
};

std::vector<Armed> ShippedArmedWeapons() {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/assets/Config/weapon_list.json");
    std::vector<Armed> out;
    if (!in) return out;
    nlohmann::json t = nlohmann::json::parse(in, nullptr, false);
    if (t.is_discarded()) return out;
    for (size_t i = 0; i < t["id"].size(); ++i)
        if (t["skill"][i].get<int>() > 0)
            out.push_back({t["id"][i].get<int>(), t["image"][i].get<std::string>(),
                           t["skill"][i].get<int>()});
    return out;
}

// Pooled objects a skill keeps out at most at once: more than this means a pool grew.
const std::map<std::string, int>& Caps() {
    static const std::map<std::string, int> caps = {
        {"bullet", 10},          {"bullet_pistol", 10},  {"bullet_machinegun", 10},
        {"bullet_shotgun", 10},  {"jiguang_little", 3},  {"jiguang_long", 1},
        {"kaihuo_shouqiang", 1}, {"kaihuo_jiatelin", 1}, {"kaihuo_sandanqiang", 1},
        {"legend_fan", 1},       {"ef_wq_poker", 10},    {"lightning_little", 1},
        {"lightning_big", 1},    {"lightning_stay", 1},  {"Light_big_long", 1},
        {"lightning_spark", 3},
    };
    return caps;
}

// The shipped board, tables and templates in one world, the bot at the controls.
struct ShippedSkills : tw::testing::GameWorld {
    GameManager* gm = nullptr;

    ShippedSkills()
        : GameWorld({.roots = tw::testing::ShippedRoots("/skills/shipped"), .pools = true}) {
        // Misses never end a run here: every weapon plays its three levels to the end.
        config().gameLife = 1000;
        engine::SceneLoader::Load(rt, "skills_shipped");
        gm = Global::Singleton().gameManager.Get();
    }
};

TEST(SkillSoakTest, EverySkilledWeaponPlaysThreeLevelsWithoutErrorsOrPoolGrowth) {
    std::vector<Armed> weapons = ShippedArmedWeapons();
    ASSERT_FALSE(weapons.empty());
    if (const char* only = std::getenv("TW_SOAK_WEAPONS")) {
        // A comma-separated list of ids narrows a local run.
        std::string list = std::string(",") + only + ",";
        std::erase_if(weapons, [&](const Armed& a) {
            return list.find("," + std::to_string(a.id) + ",") == std::string::npos;
        });
    }
    std::vector<std::string> logged;
    std::set<int> skillsSeen;
    for (const Armed& w : weapons) {
        SCOPED_TRACE("weapon " + std::to_string(w.id) + " (" + w.image + ", skill " +
                     std::to_string(w.skill) + ")");
        // A fresh world per weapon, so each plays the first three levels; the weapon comes in
        // through a weapon change from the default one.
        ShippedSkills b;
        ASSERT_NE(b.gm, nullptr);
        skilltest::Events events;
        b.gm->gameObject().AddComponent<AutoPlayer>();
        auto old = engine::Log::SetSink([&](std::string_view line) { logged.emplace_back(line); });
        auto& player = Global::Singleton().saveManager->playerData;
        player.weaponequiped.SetValue(w.id);
        EventManager::TriggerEvent(EVENT_TYPE::OnChangeWeapon, EventArg(w.id));
        b.rt.Step(1.0 / 60.0);
        ASSERT_TRUE(b.gm->skill->enabled);
        skillsSeen.insert(w.skill);
        size_t finished = events.Count(EVENT_TYPE::OnGameFinishLevel);
        int fired = 0;
        for (int level = 1; level <= 3; ++level) {
            EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
            int frames = 0;
            while (events.Count(EVENT_TYPE::OnGameFinishLevel) < finished + level &&
                   frames < 60 * 150) {
                bool ready = b.gm->skill->CheckSKillReady();
                b.rt.Step(1.0 / 60.0);
                if (ready && !b.gm->skill->CheckSKillReady()) ++fired;
                ++frames;
                if (frames % 30 == 0) {
                    ASSERT_LE(b.CountNamed(w.image), KnifeManager::kPoolSize) << "level " << level;
                    for (auto& [name, cap] : Caps())
                        ASSERT_LE(b.CountNamed(name), cap) << name << " level " << level;
                }
            }
            ASSERT_EQ(events.Count(EVENT_TYPE::OnGameFinishLevel), finished + level)
                << "level " << level << " did not finish: status "
                << static_cast<int>(b.gm->GetGameStatus()) << ", waves "
                << b.gm->pieceManager->pieces.size() << ", knife "
                << (b.gm->knifeManager->currentKnife ? "up" : "none") << ", bonus "
                << (b.gm->bonusLevel && b.gm->bonusLevel->IsBonus()) << ", player level "
                << player.level.GetValue();
        }
        // Skills that can charge fired at least once over three levels.
        if (b.gm->skill->max.GetValue() > 0) {
            EXPECT_GT(fired, 0);
        }
        b.rt.Step(1.0 / 60.0);
        EXPECT_EQ(b.CountNamed(w.image), KnifeManager::kPoolSize);
        engine::Log::SetSink(old);
    }
    // Every legend skill is somewhere in the table.
    if (!std::getenv("TW_SOAK_WEAPONS"))
        for (int s : {101, 102, 103, 104, 105, 106, 107}) {
            EXPECT_TRUE(skillsSeen.count(s)) << s;
        }
    for (auto& line : logged) ADD_FAILURE() << "logged: " << line;
}

}  // namespace
