/*
 * Lets the simple bot play short seeded games to their end and judges it by the events heard.
 * PlayWithBot seeds the world's random source before the bot is added, so a game depends only on
 * skill and seed. Its result holds the event sequence, the misses and the win.
 */
#include <gtest/gtest.h>

#include "game/bot/AutoPlayer.h"
#include "tests/game/play/PlayWorld.h"

using namespace tw;
using tw::testing::Heard;
using tw::testing::PlayWorld;

namespace {

struct Outcome {
    std::vector<std::pair<int, long>> events;  // type and frame
    int misses = 0;
    bool won = false;
};

Outcome PlayWithBot(float skill, std::uint64_t seed) {
    PlayWorld w(3);
    w.rt.Rand().Seed(seed);
    auto& bot = w.gm->gameObject().AddComponent<AutoPlayer>();
    bot.skill = skill;
    w.SetLevel({"p_turn", "p_three"});
    w.StartGame();
    for (int i = 0; i < 60 * 20 && w.gm->GetGameStatus() != GAME_STATUS::WIN &&
                    w.gm->GetGameStatus() != GAME_STATUS::FAIL;
         ++i)
        w.Step();
    Outcome o;
    // Times become whole frame numbers, with 0.5 added to round to the nearest, so two games
    // compare as integers rather than as floating-point times.
    for (const Heard& h : w.events().heard)
        o.events.emplace_back(static_cast<int>(h.type), static_cast<long>(h.time * 60 + 0.5));
    o.misses = static_cast<int>(w.events().Of(EVENT_TYPE::OnGameLifeChange).size());
    o.won = w.gm->GetGameStatus() == GAME_STATUS::WIN;
    return o;
}

TEST(AutoPlayerTest, SkilledBotClearsTurningWavesWithoutAMiss) {
    Outcome o = PlayWithBot(1.f, 7);
    EXPECT_TRUE(o.won);
    EXPECT_EQ(o.misses, 0);
}

TEST(AutoPlayerTest, BotWithoutSkillMissesOnPurpose) {
    Outcome o = PlayWithBot(0.f, 7);
    EXPECT_FALSE(o.won);
    EXPECT_EQ(o.misses, 3);
}

TEST(AutoPlayerTest, SameSeedPlaysTheSameGame) {
    Outcome a = PlayWithBot(0.6f, 42);
    Outcome b = PlayWithBot(0.6f, 42);
    EXPECT_EQ(a.events, b.events);
    // Without this, two games that recorded nothing would pass as equal.
    EXPECT_FALSE(a.events.empty());
}

}  // namespace
