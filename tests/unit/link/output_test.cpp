#include <gtest/gtest.h>

#include <sstream>

#include "link/output.hpp"

namespace klink {
namespace {

std::string records_of(void (*write)(AbsoluteOutput&)) {
    std::ostringstream text;
    AbsoluteOutput output(&text);
    write(output);
    return text.str();
}

TEST(AbsoluteOutput, ThreeBytesMakeOneRecord) {
    EXPECT_EQ(records_of([](AbsoluteOutput& out) {
                  for (std::uint8_t i = 1; i <= 3; ++i) out.put_byte(0x0FFF + i, i);
                  out.finish();
              }),
              "S1061000010203E3\nS9030000FC\n");
}

TEST(AbsoluteOutput, ThirtySixBytesSplitAfterThirtyFive) {
    std::string text = records_of([](AbsoluteOutput& out) {
        for (unsigned i = 0; i < 36; ++i) out.put_byte(static_cast<std::uint16_t>(0x2000 + i), 0xAA);
        out.flush();
    });
    ASSERT_EQ(text.size(), (4 + 4 + 70 + 2 + 1) + (4 + 4 + 2 + 2 + 1));
    EXPECT_EQ(text.substr(0, 8), "S1262000");
    EXPECT_EQ(text.substr(81), "S1042023AA0E\n");
}

TEST(AbsoluteOutput, AddressJumpStartsANewRecord) {
    EXPECT_EQ(records_of([](AbsoluteOutput& out) {
                  out.put_byte(0x1000, 0x01);
                  out.put_byte(0x1002, 0x02);
                  out.flush();
              }),
              "S104100001EA\nS104100202E7\n");
}

TEST(AbsoluteOutput, EntryItemIsARecordOfItsOwn) {
    EXPECT_EQ(records_of([](AbsoluteOutput& out) {
                  out.put_byte(0x01FF, 0x39);
                  out.put_entry(0x0200, 0x08);
                  out.put_byte(0x0200, 0x12);
                  out.finish();
              }),
              "S10401FF39C2\nSD0502000008F0\nS104020012E7\nS9030000FC\n");
}

TEST(AbsoluteOutput, EmptyLinkWritesOnlyTheEndRecord) {
    EXPECT_EQ(records_of([](AbsoluteOutput& out) { out.finish(); }), "S9030000FC\n");
}

TEST(AbsoluteOutput, RecordDoesNotWrapPastTheTopOfMemory) {
    EXPECT_EQ(records_of([](AbsoluteOutput& out) {
                  out.put_byte(0xFFFF, 0x01);
                  out.put_byte(0x0000, 0x02);
                  out.flush();
              }),
              "S104FFFF01FC\nS104000002F9\n");
}

}  // namespace
}  // namespace klink
