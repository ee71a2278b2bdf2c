#include "engine/assets/ZipFileWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// Reads at every kind of place a window can be wrong about: its edges, across them, backwards
// from the end as minizip's directory search goes, bigger than a window, past the end.
TEST(ZipFileWindowTest, ReadsTheFileAsItIsWhereverTheWindowStands) {
    constexpr std::uint64_t kW = ZipFileWindow::kWindowBytes;
    TempDir dir;
    std::string bytes(3 * kW + kW / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xff);
    const std::string file = dir.File("f.bin");
    ASSERT_TRUE(Files::WriteAtomic(file, bytes));
    const std::uint64_t size = bytes.size();

    zlib_filefunc64_def f{};
    ZipFileWindow::Fill(f);
    voidpf stream = f.zopen64_file(f.opaque, file.c_str(), ZLIB_FILEFUNC_MODE_READ);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(f.zseek64_file(f.opaque, stream, 0, ZLIB_FILEFUNC_SEEK_END), 0);
    EXPECT_EQ(f.ztell64_file(f.opaque, stream), size);

    struct Case {
        const char* what;
        std::uint64_t at, length;
    };
    // In order, on one stream: each read starts from the window the one before left.
    const Case cases[] = {
        {"the first byte", 0, 1},
        {"the window's last byte", kW - 1, 1},
        {"the next window's first byte", kW, 1},
        {"back into the first window", 10, 40},
        {"across a window's end", kW - 50, 100},
        {"the last kilobyte", size - 1028, 1028},
        {"the kilobyte before it", size - 2052, 1028},
        {"across a window's end, walking back", 3 * kW - 500, 1028},
        {"bigger than a window", 100, 2 * kW + 17},
        {"a window's worth from inside one", kW / 2, kW},
        {"running off the end", size - 100, 5000},
        {"the last byte", size - 1, 1},
        {"past the end", size + 10, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(f.zseek64_file(f.opaque, stream, c.at, ZLIB_FILEFUNC_SEEK_SET), 0);
        std::string got(c.length, '\0');
        const uLong n = f.zread_file(f.opaque, stream, got.data(), c.length);
        const std::uint64_t want = c.at >= size ? 0 : std::min(c.length, size - c.at);
        ASSERT_EQ(n, want);
        EXPECT_EQ(got.substr(0, n), c.at >= size ? "" : bytes.substr(c.at, want));
        EXPECT_EQ(f.ztell64_file(f.opaque, stream), c.at + n);
    }
    // Byte by byte from the middle of a window across its end, as minizip reads its records.
    ASSERT_EQ(f.zseek64_file(f.opaque, stream, 2 * kW - 3, ZLIB_FILEFUNC_SEEK_SET), 0);
    std::string walked;
    for (int i = 0; i < 6; ++i) {
        char b = 0;
        ASSERT_EQ(f.zread_file(f.opaque, stream, &b, 1), 1u);
        walked += b;
    }
    EXPECT_EQ(walked, bytes.substr(2 * kW - 3, 6));
    EXPECT_EQ(f.zerror_file(f.opaque, stream), 0);
    EXPECT_EQ(f.zclose_file(f.opaque, stream), 0);
}

TEST(ZipFileWindowTest, OpensOnlyAFileToRead) {
    TempDir dir;
    ASSERT_TRUE(Files::WriteAtomic(dir.File("f.bin"), "x"));
    zlib_filefunc64_def f{};
    ZipFileWindow::Fill(f);
    EXPECT_EQ(f.zopen64_file(f.opaque, dir.File("none").c_str(), ZLIB_FILEFUNC_MODE_READ), nullptr);
    EXPECT_EQ(f.zopen64_file(f.opaque, dir.Path().c_str(), ZLIB_FILEFUNC_MODE_READ), nullptr);
    EXPECT_EQ(f.zopen64_file(f.opaque, dir.File("f.bin").c_str(),
                             ZLIB_FILEFUNC_MODE_WRITE | ZLIB_FILEFUNC_MODE_CREATE),
              nullptr);
}

}  // namespace
}  // namespace engine
