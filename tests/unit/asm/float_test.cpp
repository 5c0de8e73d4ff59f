// Decimal to IEEE conversion of FFC and FDC. The expected patterns are the correctly
// rounded IEEE values (the C library's strtof/strtod agree with them for these inputs).
#include <gtest/gtest.h>

#include <cstring>

#include "asm/decimal_float.hpp"

using kasm::convert_decimal;
using kasm::FloatFormat;

namespace {

std::uint64_t single_bits(const char* text) {
    const char* p = text;
    return convert_decimal(p, FloatFormat::Single).bits;
}
std::uint64_t double_bits(const char* text) {
    const char* p = text;
    return convert_decimal(p, FloatFormat::Double).bits;
}

TEST(DecimalFloat, ExactValues) {
    EXPECT_EQ(single_bits("1.0"), 0x3F800000u);
    EXPECT_EQ(single_bits("-2"), 0xC0000000u);
    EXPECT_EQ(single_bits("0.5"), 0x3F000000u);
    EXPECT_EQ(single_bits("1.5e3"), 0x44BB8000u);
    EXPECT_EQ(single_bits("+12.25"), 0x41440000u);
    EXPECT_EQ(double_bits("1.0"), 0x3FF0000000000000u);
    EXPECT_EQ(double_bits("-0.25"), 0xBFD0000000000000u);
    EXPECT_EQ(double_bits("1024"), 0x4090000000000000u);
    EXPECT_EQ(single_bits("0"), 0u);
    EXPECT_EQ(single_bits("-0.000"), 0u);  // all-zero digits give +0
}

// Halfway cases round up (away from zero in magnitude), not to even.
TEST(DecimalFloat, HalfwayRoundsUp) {
    EXPECT_EQ(single_bits("16777217"), 0x4B800001u);  // 2^24 + 1 lies between 2^24 and 2^24 + 2
    EXPECT_EQ(single_bits("16777219"), 0x4B800002u);  // 2^24 + 3 rounds to 2^24 + 4
    EXPECT_EQ(double_bits("9007199254740993"), 0x4340000000000001u);  // 2^53 + 1
}

// Values that need rounding: compared with the host's correctly rounded conversion.
TEST(DecimalFloat, RoundedValuesAgreeWithTheHost) {
    const char* inputs[] = {"0.1", "3.14159265358979", "2.718281828", "1e10", "123456789",
                            "6.02214076e23", "1.17549435e-38", "3.4e38", "0.3", "1e-5",
                            "9.999999", "1.0000001", "2.2250738585072014e-308",
                            "1.7976931348623157e308", "1e22", "4.35",
                            // many digits: the integer stops growing below 25 * 2^64
                            "123456789012345678901234567890", "0.000000000000000000000000000001"};
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        float f = std::strtof(input, nullptr);
        double d = std::strtod(input, nullptr);
        std::uint32_t fbits;
        std::uint64_t dbits;
        std::memcpy(&fbits, &f, 4);
        std::memcpy(&dbits, &d, 8);
        EXPECT_EQ(single_bits(input), fbits);
        EXPECT_EQ(double_bits(input), dbits);
    }
}

TEST(DecimalFloat, RangeLimits) {
    const char* text = "1e39";
    auto result = convert_decimal(text, FloatFormat::Single);
    EXPECT_TRUE(result.too_large);
    EXPECT_EQ(result.bits, 0x7F800000u);
    text = "-1e-39";  // below the smallest normal: no denormals, zero with the sign
    result = convert_decimal(text, FloatFormat::Single);
    EXPECT_TRUE(result.too_small);
    EXPECT_EQ(result.bits, 0x80000000u);
    text = "1e39";
    result = convert_decimal(text, FloatFormat::Double);
    EXPECT_FALSE(result.too_large);
    text = "1e400";
    result = convert_decimal(text, FloatFormat::Double);
    EXPECT_TRUE(result.too_large);
    EXPECT_EQ(result.bits, 0x7FF0000000000000u);
    text = "1e-99999999999";  // huge exponents end quickly
    result = convert_decimal(text, FloatFormat::Double);
    EXPECT_TRUE(result.too_small);
    // The smallest normal single is accepted.
    text = "1.1754944e-38";
    result = convert_decimal(text, FloatFormat::Single);
    EXPECT_FALSE(result.too_small);
    EXPECT_EQ(result.bits, 0x00800000u);
}

}  // namespace
