// Conversion of decimal number text to IEEE 754 single and double precision bit patterns,
// through a 72-bit digit accumulator and a 64-bit binary mantissa.
#pragma once

#include <cstdint>

namespace kasm {

enum class FloatFormat { Single, Double };

struct FloatConversion {
    std::uint64_t bits = 0;  // the value's bit pattern (single precision in the low 32 bits)
    bool too_small = false;  // below the smallest normal number: zero with the sign kept
    bool too_large = false;  // beyond the largest exponent: infinity with the sign kept
    bool has_digits = false;
};

// number: ["+" | "-"] digits ["." digits] [("E" | "e") ["+" | "-"] digits]
// `text` is left on the first character after the number.
FloatConversion convert_decimal(const char*& text, FloatFormat format);

}  // namespace kasm
