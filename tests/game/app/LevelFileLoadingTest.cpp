#include <gtest/gtest.h>

#include "game/app/HotFixWorld.h"
#include "game/app/frame/ResourceHelper.h"

namespace tw {
namespace {

using testing::HotFixWorld;

TEST(LevelFileLoadingTest, EachLoadSeesTheLevelFileAsItIsNow) {
    HotFixWorld world;
    // Built-in first: nothing downloaded yet.
    EXPECT_EQ(HotFixWorld::PieceMarker("piece_001"), "apple_0");

    // A file written during the run is used by the next load.
    world.WriteLevel("piece_001.levelpak", HotFixWorld::PieceJson("piece_001", "first"));
    EXPECT_EQ(HotFixWorld::PieceMarker("piece_001"), "first");
    world.WriteLevel("piece_001.levelpak", HotFixWorld::PieceJson("piece_001", "second"));
    EXPECT_EQ(HotFixWorld::PieceMarker("piece_001"), "second");

    // A file that does not hold a template falls back to the built-in piece.
    const std::string deep = R"({"name": "p", "children": )" + std::string(50000, '[') + "]}";
    const std::string broken[] = {
        deep,
        "",
        "not json",
        "[1, 2]",
        R"({"name": "piece_001", "components": [{"type": "NoSuch"}]})",
        R"({"name": "piece_001", "children": [{"name": "x", "unknown": 1}]})",
        R"({"name": "piece_001", "children": [{"include": "Prefab/fruits/no_such_fruit"}]})"};
    for (const auto& bytes : broken) {
        world.WriteLevel("piece_001.levelpak", bytes);
        EXPECT_EQ(HotFixWorld::PieceMarker("piece_001"), "apple_0") << bytes.substr(0, 80);
    }

    // Deleting the file brings the built-in piece back.
    world.WriteLevel("piece_001.levelpak", HotFixWorld::PieceJson("piece_001", "third"));
    EXPECT_EQ(HotFixWorld::PieceMarker("piece_001"), "third");
    engine::Files::Delete(world.LevelPath("piece_001.levelpak"));
    EXPECT_EQ(HotFixWorld::PieceMarker("piece_001"), "apple_0");
}

TEST(LevelFileLoadingTest, LevelFilesAreUsedOnlyWhenTheSettingSaysSo) {
    HotFixWorld world;
    world.WriteLevel("piece_001.levelpak", HotFixWorld::PieceJson("piece_001", "downloaded"));
    ResourceHelper::levelFilesEnabled = false;
    EXPECT_EQ(HotFixWorld::PieceMarker("piece_001"), "apple_0");
    ResourceHelper::levelFilesEnabled = true;
    EXPECT_EQ(HotFixWorld::PieceMarker("piece_001"), "downloaded");
    // A piece name never leads out of the level folder.
    engine::Files::WriteAtomic(world.dir.File("user/outside.levelpak"),
                               HotFixWorld::PieceJson("outside", "escaped"));
    EXPECT_EQ(HotFixWorld::PieceMarker("../outside"), "<none>");
}

}  // namespace
}  // namespace tw
