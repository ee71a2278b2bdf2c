#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "game/balance/BalanceEconomy.h"
#include "game/balance/BalanceRecord.h"
#include "game/balance/BalanceRunner.h"
#include "game/balance/BalanceTable.h"

using namespace tw;

namespace {

// The table the simulator made of the shipped levels, kept beside the docs: it must have been
// made from the data as it is now, and its curve must keep the rules a player feels.
struct ShippedRecord {
    BalanceTable table;
    BalanceRecord record;
    std::string error;
    bool Read() {
        const std::string dir = std::string(TW_SOURCE_DIR) + "/docs/balance/";
        std::ifstream csv(dir + "balance.csv"), txt(dir + "balance.txt");
        if (!csv || !txt) {
            error = "no " + dir + "balance.csv and balance.txt";
            return false;
        }
        auto t = BalanceTable::ReadCsv(csv, error);
        auto r = BalanceRecord::Read(txt, error);
        if (!t || !r) return false;
        table = *t;
        record = *r;
        return true;
    }
};

class ShippedBalanceCurve : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        engine::Resources::ClearCache();
        ASSERT_TRUE(shipped.Read()) << shipped.error;
    }
    ShippedRecord shipped;
};

TEST_F(ShippedBalanceCurve, WasMeasuredOnTheDataAsItIsNow) {
    EXPECT_EQ(shipped.record.fingerprint, BalanceRecord::DataFingerprint())
        << "the levels, pieces or play tables changed since docs/balance/ was made: run\n"
           "  tangy-whirl --balance --balance-runs "
        << shipped.record.settings.runs << " --balance-weapons 1 --balance-out docs/balance\n"
        << "and look at the curve before committing the new table";
    // Every level of the shipped list and the loop's turns, for the default weapon.
    const int last = BalanceRunner::DefaultLastLevel();
    const float middle = shipped.record.settings.MiddleSkill();
    const auto curve = shipped.table.Curve(1, middle);
    ASSERT_EQ(static_cast<int>(curve.size()), last);
    for (int i = 0; i < last; ++i) EXPECT_EQ(curve[static_cast<size_t>(i)].level, i + 1);
}

TEST_F(ShippedBalanceCurve, FallsWithoutWallsAndOpensGently) {
    const float middle = shipped.record.settings.MiddleSkill();
    for (const auto& fault : shipped.table.CurveFaults(1, middle, 5, 0.95, 0.10))
        ADD_FAILURE() << "at skill " << middle << ": " << fault;
}

TEST_F(ShippedBalanceCurve, PaysForACoinDrawEveryFewLevels) {
    const auto economy =
        BalanceEconomy::Of(shipped.table, 1, shipped.record.settings.MiddleSkill());
    ASSERT_GT(economy.drawPrice, 0);
    EXPECT_GE(economy.LevelsPerDraw(), 2.0);
    EXPECT_LE(economy.LevelsPerDraw(), 6.0);
}

}  // namespace
