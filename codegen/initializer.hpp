// Initialiser items whose value is a constant under conversions, where a float or double takes
// part (the constant, a conversion, or the item's own type): folded into one constant of the
// item's type, so that the data directive gets an operand the assembler reads.
#pragma once

#include <cstdint>

#include "codegen/tree.hpp"

namespace kgen {

// What a DATA item writes: the directive's type and the value node.
struct DataItem {
    std::uint8_t type = 0;
    const Node* value = nullptr;
};

// The item for `value` (the root of `tree`) under a DATA record of `type`. Each conversion
// gives what C gives, and what the run-time conversions give where C leaves the result open:
// a floating value truncated toward zero and held to the target's range (char 0 to 255, short
// -128 to 127, int -32768 to 32767, unsigned and pointer 0 to 65535, long -2^31 to 2^31-1),
// NaN 0; integer to integer keeps the low bytes; to float or double rounds to nearest, ties to
// even. A floating constant whose own text already gives the result keeps that text; a result
// that no decimal operand of FFC or FDC gives (an infinity, a number below the smallest normal
// one, a computed -0) is written as its bit pattern in FDB words. Values in which no float or
// double takes part, and address expressions, come back unchanged.
DataItem fold_initializer(Tree& tree, std::uint8_t type, const Node* value);

}  // namespace kgen
