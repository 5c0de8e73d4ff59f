/*
 * Checks how a relocated value becomes output bytes, and how control bytes split into relocation
 * kind and section. Each row gives kind, value and address to produce and compares the byte count,
 * the bytes, high byte first, and how far the location moves on.
 */
#include <gtest/gtest.h>

#include "objfmt/records.hpp"

namespace {

using objfmt::RelocKind;

TEST(Produce, EveryKind) {
    struct Case {
        RelocKind kind;
        std::uint16_t value, at;
        // count and advance are separate because HighRelative gives one byte but has advance 0.
        std::uint8_t count, b0, b1, advance;
    };
    const Case cases[] = {
        {RelocKind::Low, 0x0234, 0x1000, 1, 0x34, 0, 1},
        {RelocKind::Low2, 0x0234, 0x1000, 1, 0x34, 0, 1},
        {RelocKind::Relative8, 0x0234, 0x0230, 1, 0x04, 0, 1},
        {RelocKind::Relative8, 0x0100, 0x0110, 1, 0xF0, 0, 1},  // backward
        {RelocKind::High, 0x1234, 0x0000, 1, 0x12, 0, 1},
        {RelocKind::HighRelative, 0x1234, 0x0034, 1, 0x12, 0, 0},
        {RelocKind::Word, 0xBEEF, 0x0000, 2, 0xBE, 0xEF, 2},
        {RelocKind::Relative16, 0x2000, 0x1FF0, 2, 0x00, 0x10, 2},
        {RelocKind::Relative16, 0x0000, 0xFFFE, 2, 0x00, 0x02, 2},  // wraps modulo 0x10000
    };
    for (const Case& c : cases) {
        // Relative8 and Relative16 subtract the address in 16 bits: 0x0100 - 0x0110 = -0x10 gives
        // the byte 0xF0.
        auto out = objfmt::produce(c.kind, c.value, c.at);
        EXPECT_EQ(out.count, c.count) << int(c.kind);
        EXPECT_EQ(out.byte[0], c.b0) << int(c.kind);
        if (c.count == 2) {
            EXPECT_EQ(out.byte[1], c.b1) << int(c.kind);
        }
        EXPECT_EQ(out.advance, c.advance) << int(c.kind);
    }
}

TEST(RelocControl, KindsFromControlBytes) {
    EXPECT_EQ(objfmt::RelocControl::decode(0x20).kind, RelocKind::Low);
    EXPECT_EQ(objfmt::RelocControl::decode(0x62).kind, RelocKind::Relative8);
    // 0x62 is 011 00010: kind 3 in the top three bits, section 2 in the low five.
    EXPECT_EQ(objfmt::RelocControl::decode(0x62).section, 2);
    EXPECT_EQ(objfmt::RelocControl::decode(0xFF).kind, RelocKind::Relative16);
    EXPECT_EQ(objfmt::RelocControl::decode(0xFF).section, 31);
}

}  // namespace
