#include "driver/names.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kdrive {
namespace {

struct NameCase {
    std::string name;
    std::string extension;
    std::string base;
};

TEST(Names, ExtensionIsFromTheLastDotAndBaseIsWhatPrecedesIt) {
    const NameCase cases[] = {
        {"prog.c", ".c", "prog"},       {"PROG.C", ".C", "PROG"},
        {"a.b.asm", ".asm", "a.b"},     {"noext", "", "noext"},
        {"dir/x.rel", ".rel", "dir/x"}, {"trailing.", ".", "trailing"},
        {".hidden", ".hidden", ""},     {"", "", ""},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(extension_of(c.name), c.extension) << c.name;
        EXPECT_EQ(base_name_of(c.name), c.base) << c.name;
    }
}

TEST(Names, CaseIsIgnoredOnlyForLetters) {
    EXPECT_TRUE(same_ignoring_case(".ASM", ".asm"));
    EXPECT_TRUE(same_ignoring_case(".Kq", ".kQ"));
    EXPECT_FALSE(same_ignoring_case(".c", ".cc"));
    EXPECT_FALSE(same_ignoring_case("@", "`"));  // 0x40 and 0x60 differ by the case bit only
}

TEST(Names, BaseNamesMustLeaveRoomForTheDerivedNames) {
    // A derived name holds at most 63 characters and adds 4 to the base, so 59 is the most.
    EXPECT_TRUE(base_name_fits(std::string(59, 'a') + ".c"));
    EXPECT_FALSE(base_name_fits(std::string(60, 'a') + ".c"));
    EXPECT_FALSE(base_name_fits(std::string(65, 'a') + ".asm"));
    EXPECT_EQ(derived_name("prog", kObjectSuffix), "prog.rel");
}

}  // namespace
}  // namespace kdrive
