// Folding initialiser constants in which a float or double takes part.
#include "codegen/initializer.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kgen {
namespace {

// Significant digits of a decimal operand written for a computed float or double: enough that
// the assembler's reading of the text lies far inside the value's rounding interval.
constexpr int kFloatDigits = 9;
constexpr int kDoubleDigits = 19;
// Integral values below this magnitude are written as plain integers (exact in the text).
constexpr double kIntegralTextMax = 1e17;

// A constant while it is folded: an integer of an integer type, or a floating value (a float's
// value held exactly in a double).
struct Constant {
    std::uint8_t type = 0;
    std::int64_t integer = 0;
    double real = 0;
};

bool is_floating(std::uint8_t t) {
    return t == ty::Float || t == ty::Double;
}
bool is_integer(std::uint8_t t) {
    return ty::is_value(t) && !is_floating(t);
}

// The range a truncated floating value is held to, as the run-time conversions do.
struct Range {
    std::uint8_t type;
    std::int64_t low, high;
};
constexpr Range kTruncationRanges[] = {
    {ty::Char, 0, 255},
    {ty::Short, -128, 127},
    {ty::Int, -32768, 32767},
    {ty::Unsigned, 0, 65535},
    {ty::Pointer, 0, 65535},
    {ty::Long, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
};

// An integer as a value of `type`: its low bytes, read signed or unsigned.
std::int64_t wrap(std::int64_t v, std::uint8_t type) {
    switch (type) {
        case ty::Char:
            return v & 0xFF;
        case ty::Short:
            return static_cast<std::int8_t>(v & 0xFF);
        case ty::Int:
            return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
        case ty::Unsigned:
        case ty::Pointer:
            return static_cast<std::uint16_t>(v);
        default:
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
}

std::int64_t truncate(double v, std::uint8_t type) {
    if (std::isnan(v))
        return 0;
    for (const Range& r : kTruncationRanges) {
        if (r.type != type)
            continue;
        const double t = std::trunc(v);
        if (t < static_cast<double>(r.low))
            return r.low;
        if (t > static_cast<double>(r.high))
            return r.high;
        return static_cast<std::int64_t>(t);
    }
    return 0;
}

Constant convert(const Constant& c, std::uint8_t to) {
    Constant r;
    r.type = to;
    if (is_floating(c.type)) {
        if (is_floating(to))
            r.real = to == ty::Float ? static_cast<double>(static_cast<float>(c.real)) : c.real;
        else
            r.integer = truncate(c.real, to);
    } else if (is_floating(to)) {
        r.real = to == ty::Float ? static_cast<double>(static_cast<float>(c.integer))
                                 : static_cast<double>(c.integer);
    } else {
        r.integer = wrap(c.integer, to);
    }
    return r;
}

// A decimal constant's text read as a value of the floating `type`, as C reads it (nearest
// value); none when it is no plain decimal number within the type's range.
std::optional<double> read_decimal(const std::string& text, std::uint8_t type) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && *first == ' ')
        ++first;
    if (first != last && *first == '+')
        ++first;
    if (type == ty::Float) {
        float f = 0;
        auto [end, ec] = std::from_chars(first, last, f, std::chars_format::general);
        if (ec != std::errc{} || end != last)
            return std::nullopt;
        return f;
    }
    double d = 0;
    auto [end, ec] = std::from_chars(first, last, d, std::chars_format::general);
    if (ec != std::errc{} || end != last)
        return std::nullopt;
    return d;
}

std::uint64_t bits_of(double v, std::uint8_t type) {
    return type == ty::Float ? std::bit_cast<std::uint32_t>(static_cast<float>(v))
                             : std::bit_cast<std::uint64_t>(v);
}

// Whether the assembler's FFC or FDC gives the value from a decimal text: it produces no
// infinity, no number below the smallest normal one, and +0 for every zero.
bool decimal_gives(double v, std::uint8_t type) {
    if (v == 0)
        return !std::signbit(v);
    return type == ty::Float ? std::isnormal(static_cast<float>(v)) : std::isnormal(v);
}

// Whether a constant's text has only zero digits before any exponent.
bool zero_digits(const std::string& text) {
    for (char c : text) {
        if (c == 'e' || c == 'E')
            break;
        if (c >= '1' && c <= '9')
            return false;
    }
    return true;
}

// The constant's own text gives `v` as the floating `type`.
bool text_gives(const Node* leaf, double v, std::uint8_t type) {
    if (!is_floating(leaf->type))
        return false;
    const std::optional<double> read = read_decimal(leaf->text, type);
    if (!read || bits_of(*read, type) != bits_of(v, type))
        return false;
    // A zero read from nonzero digits is an underflow, which the assembler rejects.
    return *read == 0 ? zero_digits(leaf->text) : decimal_gives(*read, type);
}

std::string decimal_text(double v, std::uint8_t type) {
    char buffer[64];
    const bool integral = std::trunc(v) == v && std::fabs(v) < kIntegralTextMax;
    const auto result =
        integral ? std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 0)
                 : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general,
                                 type == ty::Float ? kFloatDigits : kDoubleDigits);
    return std::string(buffer, result.ptr);
}

// The value's bit pattern as FDB operands: "$7F80,$0000".
std::string word_text(double v, std::uint8_t type) {
    const std::uint64_t bits = bits_of(v, type);
    const int words = type == ty::Float ? 2 : 4;
    std::string text;
    for (int i = words - 1; i >= 0; --i) {
        char word[8];
        std::snprintf(word, sizeof word, "$%04X",
                      static_cast<unsigned>((bits >> (16 * i)) & 0xFFFF));
        if (!text.empty())
            text += ',';
        text += word;
    }
    return text;
}

}  // namespace

DataItem fold_initializer(Tree& tree, std::uint8_t type, const Node* value) {
    const DataItem unchanged{type, value};
    if (!ty::is_value(type))
        return unchanged;
    // The chain of conversions from the root down to the constant.
    std::vector<const Node*> conversions;
    const Node* leaf = value;
    bool floating = is_floating(type);
    while (leaf && leaf->is_convert()) {
        floating = floating || is_floating(leaf->convert_from()) || is_floating(leaf->type);
        conversions.push_back(leaf);
        leaf = leaf->left;
    }
    if (!leaf || !leaf->is_number() || !ty::is_value(leaf->type))
        return unchanged;
    floating = floating || is_floating(leaf->type);
    if (!floating)
        return unchanged;

    Constant c;
    c.type = leaf->type;
    if (is_floating(leaf->type)) {
        const std::optional<double> read = read_decimal(leaf->text, leaf->type);
        if (!read)
            return unchanged;
        c.real = *read;
    } else {
        c.integer = wrap(leaf->value, leaf->type);
    }
    for (auto it = conversions.rbegin(); it != conversions.rend(); ++it) {
        const Node* cv = *it;
        if (!ty::is_value(cv->type) || !ty::is_value(cv->convert_from()))
            return unchanged;
        // A conversion between 16-bit types was dropped when the tree was read: the operand
        // is first taken as the type this one converts from.
        if (is_integer(c.type) && is_integer(cv->convert_from()))
            c = convert(c, cv->convert_from());
        c = convert(c, cv->type);
    }
    // Likewise a dropped conversion at the root leaves its type only in the EXPR type byte.
    if (ty::is_16bit(c.type) && ty::is_16bit(tree.type))
        c = convert(c, tree.type);
    c = convert(c, type);

    if (is_integer(type))
        return {type, tree.make_number(type, c.integer)};
    if (text_gives(leaf, c.real, type))
        return {type, leaf};
    Node* n = tree.make_number(type, 0);
    if (decimal_gives(c.real, type)) {
        n->text = decimal_text(c.real, type);
        return {type, n};
    }
    n->text = word_text(c.real, type);
    return {ty::Unsigned, n};  // FDB words
}

}  // namespace kgen
