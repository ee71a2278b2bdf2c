#include <gtest/gtest.h>

#include "game/app/GameBootstrap.h"

namespace tw {
namespace {

// --help is the player's reference: a flag the game accepts must be described there.
TEST(GameFlagsTest, HelpDescribesEveryGameFlag) {
    const std::string help = GameBootstrap::FlagHelp();
    for (const auto& flag : GameBootstrap::Flags()) {
        EXPECT_TRUE(help.rfind("  --" + flag + " ", 0) == 0 ||
                    help.find("\n  --" + flag + " ") != std::string::npos)
            << "--help does not describe --" << flag;
    }
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), '\n');
}

}  // namespace
}  // namespace tw
