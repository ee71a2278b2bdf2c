/*
 * Checks that SharedLibrary tries names in order, explains a total failure and looks up functions,
 * with the C library as the one that loads.
 */
#include "engine/platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using engine::SharedLibrary;

TEST(SharedLibraryTest, OpensTheFirstNameThatLoadsAndSaysWhyNoneDid) {
    std::string why;
    EXPECT_EQ(SharedLibrary::Open({"libtw-no-such-library.so.0"}, why), nullptr);
    EXPECT_NE(why.find("libtw-no-such-library.so.0"), std::string::npos) << why;

    // why still holds the first call's failure, so finding it empty shows that success clears it.
    void* libc = SharedLibrary::Open({"libtw-no-such-library.so.0", "libc.so.6"}, why);
    ASSERT_NE(libc, nullptr) << why;
    EXPECT_TRUE(why.empty()) << "an earlier name's failure is no failure: " << why;

    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(SharedLibrary::Find(libc, "strlen", length));
    EXPECT_EQ(length("four"), 4u) << "the function found is the library's own";
    int (*missing)() = nullptr;
    EXPECT_FALSE(SharedLibrary::Find(libc, "tw_no_such_function", missing));
    EXPECT_EQ(missing, nullptr);
    // length is already set by now, so only the return value tells.
    EXPECT_FALSE(SharedLibrary::Find(nullptr, "strlen", length)) << "no library, no function";
}
