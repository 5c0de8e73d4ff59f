/*
 * Feeds hand-built bytes to the dump and compares the printed text and the success flag. Good
 * input gives one line of text for each record; malformed input returns false and leaves the
 * reason in the same output.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "icode/dump.hpp"

namespace {

std::string dump_of(const std::string& bytes, bool* ok = nullptr) {
    std::istringstream in(bytes, std::ios::binary);
    std::ostringstream out;
    bool result = icode::dump(in, out);
    if (ok != nullptr) *ok = result;
    return out.str();
}

TEST(Dump, RecordsAndExpressions) {
    // The lengths are added up record by record because the bytes contain NULs. In the second
    // expression, 05 where an item starts is a type code, so 05 07 is a conversion from int to
    // long.
    const std::string body(
        "\x20\x02\x00x\0"          // NAME 2 "x"
        "\x21\x02\x00\x02\x00\x01\x00"  // DEFINE 2 2 1
        "\x40\x05\x42\x05\x05\x00\x41\x02\x00\x64\x05"  // x = 5
        "\x40\x05\x41\x02\x00\x05\x07\x41\x03\x00\x5E\x05\x07"  // x && y, x widened
        "\x2F\x03\x00",  // LABEL 3
        5 + 7 + 11 + 13 + 3);
    bool ok = false;
    EXPECT_EQ(dump_of(body, &ok),
              "NAME 2 \"x\"\nDEFINE 2 2 1\n"
              "EXPR int NUMBER(int,5) SYMREF(2) ASSIGN(int)\n"
              "EXPR int SYMREF(2) CONVERT(int->long) SYMREF(3) ANDAND(int,long)\nLABEL 3\n");
    EXPECT_TRUE(ok);
}

TEST(Dump, MalformedFilesSayWhy) {
    bool ok = true;
    EXPECT_NE(dump_of(std::string("\x26\x01", 2), &ok).find("early EOF"), std::string::npos);
    EXPECT_FALSE(ok);
    // 0x39 is 57, one past the last kind in the 0x24 to 0x38 range.
    EXPECT_NE(dump_of("\x39", &ok).find("unexpected record kind 57"), std::string::npos);
    EXPECT_FALSE(ok);
    EXPECT_NE(dump_of(std::string("\x40\x05\x42\x02", 4), &ok).find("unknown NUMBER type"),
              std::string::npos);
    EXPECT_FALSE(ok);
    // The 0x26 after the zero must not be read, or it would be reported as a cut record.
    EXPECT_EQ(dump_of(std::string("\0\x26", 2), &ok), "") << "a zero kind byte ends the file";
    EXPECT_TRUE(ok);
}

}  // namespace
