/*
 * Checks what the skills have in common: filling and emptying the energy bar, choosing a behaviour
 * by skill id, and cleaning up when the weapon changes or the game is lost. Energy added to the
 * skill drives the dots, background and glow of the bar and raises one ready event when the
 * maximum is reached. Equipping another weapon replaces the behaviour, the bar's blocks and the
 * pooled knives together, so the tests look at the scene and the pool as well as at the skill
 * itself.
 */
#include <gtest/gtest.h>

#include "game/skills/SKillLegendShotgun.h"
#include "game/skills/SkillBack.h"
#include "game/skills/SkillBig.h"
#include "game/skills/SkillComboExtra.h"
#include "game/skills/SkillFan.h"
#include "game/skills/SkillInRow.h"
#include "game/skills/SkillLegendBeam.h"
#include "game/skills/SkillLegendFan.h"
#include "game/skills/SkillLegendLightning.h"
#include "game/skills/SkillLegendMachinegun.h"
#include "game/skills/SkillLegendPistol.h"
#include "game/skills/SkillLegendPoker.h"
#include "game/skills/SkillParallel.h"
#include "game/skills/SkillSnake.h"
#include "tests/game/skills/SkillWorld.h"

using namespace tw;
using tw::skilltest::SkillWorld;

namespace {

// Lists the dots' pictures in bar order so a whole bar can be compared at once. An empty reference
// becomes "?", which shows up as a mismatch instead of being dereferenced.
std::vector<std::string> DotSprites(SkillUI& ui) {
    std::vector<std::string> out;
    for (auto& d : ui.dots) out.push_back(d.Get() ? d->SpriteName() : "?");
    return out;
}

// Energy is added directly rather than through throws, so each step of the bar can be checked
// without fruits, scores or time playing a part.
TEST(SkillFrameworkTest, FiveHitsFillABarOfFiveOnceAndASixthChangesNothing) {
    SkillWorld w(11);  // a fan of three that needs 5 units
    w.Start({"p_col", "p_col"});
    SkillUI* ui = w.bar();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->gameObject().ActiveSelf());
    ASSERT_EQ(ui->dots.size(), 5u);
    for (int i = 0; i < 4; ++i) w.skill().AddEnergy();
    // A partly filled bar uses dot_normal for the units it has. The fifth unit must therefore
    // repaint the four earlier dots as dot_full, not just its own.
    EXPECT_EQ(DotSprites(*ui), (std::vector<std::string>{"dot_normal", "dot_normal", "dot_normal",
                                                         "dot_normal", "dot_gray"}));
    EXPECT_EQ(ui->bg->SpriteName(), "bar_normal");
    EXPECT_FALSE(ui->skillEffect->ActiveSelf());
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnSkillReady), 0u);
    w.skill().AddEnergy();
    EXPECT_EQ(DotSprites(*ui), std::vector<std::string>(5, "dot_full"));
    EXPECT_EQ(ui->bg->SpriteName(), "bar_full");
    EXPECT_TRUE(ui->skillEffect->ActiveSelf());
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnSkillReady), 1u);
    EXPECT_TRUE(w.skill().CheckSKillReady());
    // The extra unit must neither raise the energy above the maximum nor announce readiness again,
    // or listeners would react twice to one full bar.
    w.skill().AddEnergy();
    EXPECT_EQ(w.skill().energy.GetValue(), 5);
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnSkillReady), 1u);
    // Firing empties the bar and puts the glow out.
    w.Run(0.2);
    w.Tap();
    // No step runs between the tap and these checks, so the energy, glow and dots have to be reset
    // within the tap itself.
    EXPECT_EQ(w.skill().energy.GetValue(), 0);
    EXPECT_FALSE(ui->skillEffect->ActiveSelf());
    EXPECT_EQ(DotSprites(*ui), std::vector<std::string>(5, "dot_gray"));
}

TEST(SkillFrameworkTest, BlocksAreCentredOnTheBar) {
    struct Case {
        int weapon;
        std::vector<float> gaps;
    };
    // The offsets are in units of the bar's gap. Dot i of n sits at i - (n - 1) / 2, so four dots
    // start at 0 - 1.5 = -1.5 and an odd number puts its middle dot at 0.
    for (const Case& c : {Case{36, {-1, 0, 1}}, Case{13, {-1.5f, -0.5f, 0.5f, 1.5f}},
                          Case{11, {-2, -1, 0, 1, 2}}, Case{2, {-0.5f, 0.5f}}}) {
        SkillWorld w(c.weapon);
        SkillUI* ui = w.bar();
        ASSERT_NE(ui, nullptr);
        ASSERT_EQ(ui->dots.size(), c.gaps.size()) << "weapon " << c.weapon;
        for (size_t i = 0; i < c.gaps.size(); ++i) {
            auto& t = ui->dots[i]->transform();
            EXPECT_NEAR(t.LocalPosition().x, c.gaps[i] * ui->gap, 1e-5) << c.weapon << " " << i;
            EXPECT_NEAR(t.LocalPosition().y, 0.074f, 1e-5);
        }
        float n = static_cast<float>(c.gaps.size());
        // The background grows by one gap per dot plus a fixed margin of 0.6, so three dots give
        // three gaps + 0.6.
        EXPECT_NEAR(ui->bg->size.x, ui->gap * n + 0.6f, 1e-5);
        EXPECT_NEAR(ui->bg->size.y, 0.61f, 1e-5);
    }
}

TEST(SkillFrameworkTest, AWeaponWithoutASkillHasNoBarAndNeverTakesAThrowOver) {
    SkillWorld w(1, 5);
    w.Start({"p_far", "p_far"});
    SkillUI* ui = w.bar();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(w.skill().enabled);
    // With a maximum of 0 an energy of 0 is already equal to it. The weapon must still never count
    // as ready, which the three throws below confirm.
    EXPECT_EQ(w.skill().max.GetValue(), 0);
    EXPECT_TRUE(ui->dots.empty());
    EXPECT_EQ(ui->bg->size.x, 0);
    EXPECT_EQ(ui->bg->size.y, 0);
    EXPECT_FALSE(ui->gameObject().ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        // Each throw gets 0.45 s to end before the next tap, so three taps must give exactly three
        // ends of flight.
        w.Tap();
        w.Run(0.45);
    }
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnSkillReady), 0u);
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnKnifeEnd), 3u);
    // typeid on the dereferenced pointer gives the real class of the object, so a behaviour
    // derived from SkillBase would fail here. A weapon without a skill still holds an object, not
    // null.
    EXPECT_EQ(typeid(*w.skill().skill), typeid(SkillBase));
}

TEST(SkillFrameworkTest, EachSkillIdMakesItsBehaviourWithItsParameter) {
    SkillWorld w(1);
    // Reads the one number that tells apart skills sharing a class, such as the knife count or the
    // scale. A behaviour of another class gives 0, which is what the table expects for skills
    // without such a number.
    auto count = [](const std::shared_ptr<SkillBase>& s) -> float {
        if (auto* f = dynamic_cast<SkillFan*>(s.get())) return static_cast<float>(f->count);
        if (auto* p = dynamic_cast<SkillParallel*>(s.get())) return static_cast<float>(p->count);
        if (auto* r = dynamic_cast<SkillInRow*>(s.get())) return static_cast<float>(r->count);
        if (auto* b = dynamic_cast<SkillBig*>(s.get())) return b->scale;
        if (auto* c = dynamic_cast<SkillComboExtra*>(s.get()))
            return static_cast<float>(c->comboCount);
        return 0;
    };
    struct Case {
        int id;
        const std::type_info& type;
        float param;
    };
    // These are skill ids, not the weapon numbers used in the other tests: the fan of three is id
    // 10 here but is carried by weapon 11.
    for (const Case& c : {Case{1, typeid(SkillBig), 2},
                          Case{2, typeid(SkillInRow), 3},
                          Case{3, typeid(SkillComboExtra), 2},
                          Case{4, typeid(SkillComboExtra), 3},
                          Case{5, typeid(SkillBack), 0},
                          Case{6, typeid(SkillSnake), 0},
                          Case{7, typeid(SkillParallel), 3},
                          Case{8, typeid(SkillParallel), 2},
                          Case{9, typeid(SkillFan), 4},
                          Case{10, typeid(SkillFan), 3},
                          Case{11, typeid(SkillFan), 2},
                          Case{12, typeid(SkillInRow), 4},
                          Case{13, typeid(SkillInRow), 2},
                          Case{101, typeid(SkillLegendFan), 0},
                          Case{102, typeid(SkillLegendPoker), 0},
                          Case{103, typeid(SkillLegendLightning), 0},
                          Case{104, typeid(SKillLegendShotgun), 0},
                          Case{105, typeid(SkillLegendPistol), 0},
                          Case{106, typeid(SkillLegendMachinegun), 0},
                          Case{107, typeid(SkillLegendBeam), 0}}) {
        std::shared_ptr<SkillBase> s = Skill::MakeBehaviour(c.id);
        // The pointer has to be checked before the next line dereferences it, since an unknown id
        // gives null.
        ASSERT_TRUE(s) << c.id;
        EXPECT_EQ(typeid(*s), c.type) << c.id;
        EXPECT_EQ(s->id, c.id);
        EXPECT_FLOAT_EQ(count(s), c.param) << c.id;
        // The test made this behaviour itself, so it also has to unequip it. The pistol, for
        // example, gives its muzzle flash back to the pool when unequipped.
        s->OnUnquiped();
    }
    // Ids just outside the ranges 1 to 13 and 101 to 107 give null, not a plain SkillBase, so a
    // caller has to handle that.
    EXPECT_EQ(Skill::MakeBehaviour(0), nullptr);
    EXPECT_EQ(Skill::MakeBehaviour(14), nullptr);
    EXPECT_EQ(Skill::MakeBehaviour(100), nullptr);
}

TEST(SkillFrameworkTest, ChangingWeaponEmptiesAndRebuildsTheBarAndThePool) {
    SkillWorld w(36);  // the pistol holds a muzzle flash while equipped
    w.Start({"p_col", "p_col"});
    ASSERT_EQ(w.bar()->dots.size(), 3u);
    // Holding the old behaviour keeps it alive through the change, so the new one cannot be
    // created at the same address and the later comparison is reliable.
    std::shared_ptr<SkillBase> pistol = w.skill().skill;
    // The flash is looked up while it still hangs below the knife root. The change moves it
    // elsewhere, so this path would no longer find it, but the pointer can still be asked for its
    // parent.
    engine::GameObject* flash = w.rt.Find("game/knifeRoot/kaihuo_shouqiang");
    ASSERT_NE(flash, nullptr);
    // One unit is added first, as an energy that was 0 all along would not show that the change
    // empties it.
    w.skill().AddEnergy();
    EXPECT_EQ(w.skill().energy.GetValue(), 1);
    w.Equip(16);  // a fan of four on another knife, 2 units
    EXPECT_EQ(w.skill().energy.GetValue(), 0);
    EXPECT_EQ(w.skill().max.GetValue(), 2);
    ASSERT_EQ(w.bar()->dots.size(), 2u);
    EXPECT_EQ(DotSprites(*w.bar()), std::vector<std::string>(2, "dot_gray"));
    EXPECT_NE(w.skill().skill, pistol);
    EXPECT_EQ(typeid(*w.skill().skill), typeid(SkillFan));
    // The previous behaviour was unequipped: its flash is back in the pool.
    EXPECT_EQ(flash->Parent(), &PrefabPool::GetPoolRoot(false));
    // Only the new bar's two blocks may be left; blocks kept from the pistol's bar of three would
    // raise this count.
    EXPECT_EQ(w.CountNamed("SkillBlock"), 2);
    // The knife pool now holds the new weapon's knives, twelve of them.
    auto* pools = PrefabPoolManager::Singleton().GetPoolByType(PREFAB_TYPE::KNIFE);
    // The null check comes first because the map is reached through a pointer. The old weapon's
    // entry must be gone altogether, not merely be empty.
    ASSERT_TRUE(pools && pools->count("knife_b"));
    EXPECT_EQ(pools->count("gun"), 0u);
    EXPECT_EQ(w.CountNamed("knife_b"), 12);
    EXPECT_EQ(w.CountNamed("gun"), 0);
    // And back to a weapon without a skill: no bar at all.
    w.Equip(1);
    EXPECT_TRUE(w.bar()->dots.empty());
    EXPECT_EQ(w.bar()->bg->size.x, 0);
    EXPECT_EQ(w.CountNamed("SkillBlock"), 0);
}

// Losing the game has to hide the bar and undo the preparation, although the charged skill was
// never fired. The fan had put two extra knives beside the launcher's own, so the count falls from
// three to one.
TEST(SkillFrameworkTest, TheBarHidesWithTheBoardAndAPreparedKnifeIsReverted) {
    SkillWorld w(11);
    w.Start({"p_col", "p_col"});
    w.Charge();
    ASSERT_EQ(w.Waiting().size(), 3u);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameFailed, EventArg(1));
    w.Step();
    EXPECT_FALSE(w.bar()->gameObject().ActiveSelf());
    EXPECT_FALSE(w.bar()->skillEffect->ActiveSelf());
    // The behaviour's own flag must be cleared with the knives; left set, it would still report a
    // preparation that no longer stands on the board.
    EXPECT_FALSE(w.skill().skill->onCreateFired);
    // The two extra knives went back to the pool; only the launcher's knife stands.
    EXPECT_EQ(w.Waiting().size(), 1u);
}

}  // namespace
