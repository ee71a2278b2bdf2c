/*
 * Checks the aiming bot from its arithmetic up to whole games. The timing error and the choice of
 * frame are tested on plain numbers, then the forecast is held against a real throw in a running
 * world, and last the bot plays seeded games at several skills. A forecast is a list of frames
 * counted from now, so the world must be stepped exactly to the chosen index before the throw.
 */
#include <gtest/gtest.h>

#include "game/bot/AimingAutoPlayer.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/SkillThrowAim.h"
#include "game/bot/ThrowForecast.h"
#include "tests/game/play/PlayWorld.h"
#include "tests/game/skills/SkillWorld.h"

using namespace tw;
using tw::testing::PlayWorld;

namespace {

TEST(AimingAutoPlayerTest, SkillIsTheShareOfTapsWithinATenthOfASecond) {
    struct Case {
        float skill;
        float sigma;  // seconds
    };
    for (const Case& c :
         {Case{0.5f, 0.1483f}, Case{0.7f, 0.0962f}, Case{0.9f, 0.0608f}, Case{1.f, 0.f}}) {
        SCOPED_TRACE(c.skill);
        EXPECT_NEAR(AimingAutoPlayer::TimingError(c.skill), c.sigma, 5e-4);
    }
}

// An opening of at least good frames wins even if a longer one follows; otherwise the longest is
// taken, and -1 means there is none. In ".#..####" with good 3, frame 1 is too short, frames 4 to
// 7 qualify, and their middle rounds down to 5.
TEST(AimingAutoPlayerTest, AimsAtTheMiddleOfTheFirstGoodOpeningElseTheLongest) {
    struct Case {
        const char* frames;  // '#' cuts
        int good;
        int aim;
    };
    for (const Case& c :
         {Case{"....", 3, -1}, Case{"##..", 3, 0}, Case{"..###...", 3, 3}, Case{".#..####", 3, 5},
          Case{"##.###.#####", 4, 9}, Case{"#..##.", 5, 3}}) {
        SCOPED_TRACE(c.frames);
        std::vector<bool> cuts;
        for (const char* p = c.frames; *p; ++p) cuts.push_back(*p == '#');
        EXPECT_EQ(ThrowForecast::AimFrame(cuts, c.good), c.aim);
    }
}

// The forecast plays the wave's changing and reversing speed profiles forward: a throw on a
// frame it calls safe inside an opening cuts, one in the middle of a gap does not.
TEST(AimingAutoPlayerTest, ForecastAgreesWithTheRealFlightThroughChangingSpeeds) {
    for (bool wantCut : {true, false}) {
        SCOPED_TRACE(wantCut);
        PlayWorld w;
        w.SetLevel({"p_turn"});
        w.StartGame();
        Knife* knife = w.launcher().currentKnife.Get();
        Piece* piece = w.pieces().GetCurrentPiece();
        ASSERT_TRUE(knife && piece);
        // The margins make the forecast strict in the direction tested: a shorter reach for a sure
        // cut, a longer one for a sure gap.
        const float reach = wantCut ? AutoPlayer::KnifeReach(*knife, false) - 0.1f
                                    : AutoPlayer::KnifeReach(*knife, true) + 0.15f;
        const auto cuts = ThrowForecast::CutFrames(*knife, *piece, 300, reach);
        // A frame well inside a run of the wanted kind, beyond the first second (two speed
        // profiles later).
        int at = -1;
        // Wants nine equal frames around d, so a throw that is off by a few frames still has the
        // expected result. Starting at 70 also keeps d - 4 in range.
        for (int d = 70; d + 4 < static_cast<int>(cuts.size()) && at < 0; ++d) {
            bool inside = true;
            for (int k = -4; k <= 4; ++k) inside = inside && cuts[d + k] == wantCut;
            if (inside) at = d;
        }
        std::string pattern;
        for (bool c : cuts) pattern += c ? '#' : '.';
        ASSERT_GE(at, 0) << pattern;
        for (int i = 0; i < at; ++i) w.Step();
        const size_t before = w.events().Of(EVENT_TYPE::OnFruitCut).size();
        w.Throw();
        EXPECT_EQ(w.events().Of(EVENT_TYPE::OnFruitCut).size() > before, wantCut);
    }
}

struct Played {
    int misses = 0;
    bool won = false;
};

Played Play(float skill, std::uint64_t seed) {
    PlayWorld w(20);
    w.rt.Rand().Seed(seed);
    auto& bot = w.gm->gameObject().AddComponent<AimingAutoPlayer>();
    bot.skill = skill;
    w.SetLevel({"p_turn", "p_three", "p_turn"});
    w.StartGame();
    // Stops after 3600 steps at the latest, so a game that never ends is returned as not won
    // instead of hanging the test.
    for (int i = 0; i < 60 * 60 && w.gm->GetGameStatus() != GAME_STATUS::WIN &&
                    w.gm->GetGameStatus() != GAME_STATUS::FAIL;
         ++i)
        w.Step();
    return {static_cast<int>(w.events().Of(EVENT_TYPE::OnGameLifeChange).size()),
            w.gm->GetGameStatus() == GAME_STATUS::WIN};
}

// The misses are summed over four seeds, because in a single game chance could favour the clumsy
// bot.
TEST(AimingAutoPlayerTest, ATimelyBotNeverMissesAndAClumsyOneMissesMore) {
    int clumsy = 0, steady = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        Played perfect = Play(1.f, seed);
        EXPECT_TRUE(perfect.won);
        EXPECT_EQ(perfect.misses, 0);
        clumsy += Play(0.3f, seed).misses;
        steady += Play(0.9f, seed).misses;
    }
    EXPECT_GT(clumsy, steady);
}

}  // namespace

namespace {

// p_fanleft holds a fruit only the fan's outer knife reaches: the launcher's own line misses
// it, the special throw's lines find it, and the real fan cuts it.
TEST(AimingAutoPlayerTest, AimsAFansOuterKnifeWhereTheLauncherAloneWouldMiss) {
    tw::skilltest::SkillWorld w(11);
    w.Start({"p_fanleft", "p_far"});
    Knife* knife = w.launcher().currentKnife.Get();
    ASSERT_TRUE(knife && w.piece());
    EXPECT_EQ(SkillThrowAim::Lines(*w.gm, *knife).size(), 1u) << "not ready: one plain line";
    w.Charge();
    knife = w.launcher().currentKnife.Get();
    const float reach = AutoPlayer::KnifeReach(*knife, false) - 0.1f;
    // Looking 0 frames ahead still gives one entry, index 0, for a throw made now. The same reach
    // is used again below, so only the added lines can change the answer.
    EXPECT_FALSE(ThrowForecast::CutFrames(*knife, *w.piece(), 0, reach)[0]);
    const auto lines = SkillThrowAim::Lines(*w.gm, *knife);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_TRUE(ThrowForecast::CutFrames(*knife, *w.piece(), 0, reach, lines)[0]);
    w.Tap();
    w.Run(0.5);
    EXPECT_EQ(w.CutCount(), 1);
}

}  // namespace
