/*
 * Turns decimal number text into floating-point bits in one forward scan. convert_decimal()
 * gathers the digits into a wide integer and a power of ten, and normalise() makes that a 64-bit
 * mantissa with a binary exponent. times_ten() or divided_by_ten() then uses up the power of ten
 * one step at a time, normalising again at each step. Only at the end is the mantissa cut to the
 * width of the requested format and packed with sign and exponent.
 */
#include "asm/decimal_float.hpp"

#include "asm/text.hpp"

namespace kasm {

namespace {

using u128 = unsigned __int128;

// The digits are accumulated while the integer is below 25 * 2^64 when the next one comes.
const u128 kAccumulateLimit = static_cast<u128>(25) << 64;
// Exponents beyond these decide the result alone; the scaling loops stop there.
constexpr int kExponentSaturation = 100000;
constexpr int kBinaryExponentBeyond = 5000;

int bit_length(u128 value) {
    int length = 0;
    while (value != 0) {
        ++length;
        value >>= 1;
    }
    return length;
}

// A binary floating-point number: mantissa * 2^(exponent - 63), the mantissa normalised so
// that bit 63 is set (or the whole number zero).
struct Binary {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

// Normalises a wide value with its scale (value * 2^scale) to 64 bits, rounding half up on
// the first dropped bit.
Binary normalise(u128 value, int scale) {
    // With value 10 and scale 0 the length is 4 and the shift -60, giving mantissa 10 << 60 and
    // exponent 3, which reads as 1.25 * 2^3.
    Binary result;
    int length = bit_length(value);
    int shift = length - 64;
    if (shift > 0) {
        bool round_up = ((value >> (shift - 1)) & 1) != 0;
        value >>= shift;
        if (round_up)
            ++value;
        if (bit_length(value) > 64) {
            value >>= 1;
            ++shift;
        }
    } else {
        value <<= -shift;
    }
    result.mantissa = static_cast<std::uint64_t>(value);
    result.exponent = scale + shift + 63;
    return result;
}

Binary times_ten(const Binary& number) {
    u128 product = static_cast<u128>(number.mantissa) * 10;
    return normalise(product, number.exponent - 63);
}

Binary divided_by_ten(const Binary& number) {
    // The mantissa moves up 64 bits before the division so that the quotient keeps more than 64
    // significant bits; the extra 64 in the scale takes this back out.
    u128 quotient = (static_cast<u128>(number.mantissa) << 64) / 10;
    return normalise(quotient, number.exponent - 63 - 64);
}

}  // namespace

FloatConversion convert_decimal(const char*& text, FloatFormat format) {
    FloatConversion result;
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    u128 digits = 0;
    int decimal_exponent = 0;
    while (is_decimal_digit(*p)) {
        result.has_digits = true;
        // An integer digit past the limit is dropped but still counts as a factor of ten; a
        // fraction digit past it has no effect. 12.5 gives digits 125 and decimal exponent -1.
        if (digits < kAccumulateLimit)
            digits = digits * 10 + static_cast<unsigned>(*p - '0');
        else
            ++decimal_exponent;
        ++p;
    }
    if (*p == '.') {
        ++p;
        while (is_decimal_digit(*p)) {
            result.has_digits = true;
            if (digits < kAccumulateLimit) {
                digits = digits * 10 + static_cast<unsigned>(*p - '0');
                --decimal_exponent;
            }
            ++p;
        }
    }
    if (result.has_digits && (*p == 'E' || *p == 'e')) {
        const char* exponent_start = p;
        ++p;
        bool exponent_negative = false;
        if (*p == '+' || *p == '-')
            exponent_negative = *p++ == '-';
        // An E without digits is not part of the number: the scan goes back to it, so that 2EX
        // leaves text on EX.
        if (!is_decimal_digit(*p)) {
            p = exponent_start;
        } else {
            int exponent = 0;
            while (is_decimal_digit(*p)) {
                if (exponent < kExponentSaturation)
                    exponent = exponent * 10 + (*p - '0');
                ++p;
            }
            decimal_exponent += exponent_negative ? -exponent : exponent;
        }
    }
    text = p;
    // Zero has no top bit to normalise: it would come out with exponent -1 and be packed as 0.5.
    if (digits == 0)
        return result;  // +0

    Binary number = normalise(digits, 0);
    for (; decimal_exponent > 0 && number.exponent < kBinaryExponentBeyond; --decimal_exponent)
        number = times_ten(number);
    for (; decimal_exponent < 0 && number.exponent > -kBinaryExponentBeyond; ++decimal_exponent)
        number = divided_by_ten(number);

    const int precision = format == FloatFormat::Single ? 24 : 53;
    const int min_exponent = format == FloatFormat::Single ? -126 : -1022;
    const int max_exponent = format == FloatFormat::Single ? 127 : 1023;
    const int fraction_bits = precision - 1;
    const int exponent_bits = format == FloatFormat::Single ? 8 : 11;
    const int sign_shift = format == FloatFormat::Single ? 31 : 63;

    int dropped = 64 - precision;
    std::uint64_t mantissa = number.mantissa >> dropped;
    if (((number.mantissa >> (dropped - 1)) & 1) != 0)
        ++mantissa;
    int exponent = number.exponent;
    // Rounding can carry into one bit too many; this is settled before the range checks, which
    // need the final exponent.
    if ((mantissa >> precision) != 0) {
        mantissa >>= 1;
        ++exponent;
    }
    std::uint64_t sign = negative ? (std::uint64_t{1} << sign_shift) : 0;
    std::uint64_t exponent_all_ones = (std::uint64_t{1} << exponent_bits) - 1;
    if (exponent < min_exponent) {
        result.too_small = true;
        result.bits = sign;
        return result;
    }
    if (exponent > max_exponent) {
        result.too_large = true;
        result.bits = sign | (exponent_all_ones << fraction_bits);
        return result;
    }
    // The bias equals max_exponent, and the mask removes the leading one bit, which the format
    // implies. Single 10 has exponent 3, so 130 is stored with fraction 0x200000: 0x41200000.
    std::uint64_t biased = static_cast<std::uint64_t>(exponent + max_exponent);
    std::uint64_t fraction = mantissa & ((std::uint64_t{1} << fraction_bits) - 1);
    result.bits = sign | (biased << fraction_bits) | fraction;
    return result;
}

}  // namespace kasm
