// Disassembly for the trace, in the assembler's operand syntax; the expected texts follow the
// assembler's encodings (LDA -16,Y is A6 30, LDX [$123] is AE 9F 01 23, and so on).
#include <gtest/gtest.h>

#include <vector>

#include "sim/disassemble.hpp"

namespace ksim {
namespace {

// Turns single instructions, placed at $1000 in an otherwise blank memory, back into text and
// checks both the text and the byte count. The table holds one or more rows for each kind of
// operand, and one loop runs them all. The address matters because branch and PCR operands are
// printed as absolute targets, counted from the end of the instruction: 20 FE is two bytes long,
// so its target is $1002 - 2 = $1000.
TEST(Disassemble, OperandsInAssemblerSyntax) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* text;
        // Counts prefix, postbyte and operand bytes too. An undefined code still has a length, 1
        // alone or 2 after a prefix.
        std::uint8_t length;
    } cases[] = {
        {{0x12}, "NOP", 1},
        {{0x86, 0xFF}, "LDA   #$FF", 2},
        {{0x10, 0x8E, 0x00, 0x01}, "LDY   #$0001", 4},
        {{0x96, 0x23}, "LDA   <$23", 2},
        {{0xB6, 0x01, 0x23}, "LDA   $0123", 3},
        {{0xA6, 0x84}, "LDA   ,X", 2},
        {{0xA6, 0x0F}, "LDA   15,X", 2},
        {{0xA6, 0x30}, "LDA   -16,Y", 2},
        {{0xA6, 0x88, 0x10}, "LDA   <16,X", 3},
        {{0xA6, 0x89, 0x00, 0xC8}, "LDA   >200,X", 4},
        {{0xA6, 0xC9, 0xFF, 0x38}, "LDA   >-200,U", 4},
        {{0xA6, 0x94}, "LDA   [,X]", 2},
        {{0xA6, 0x98, 0x05}, "LDA   [<5,X]", 3},
        {{0xA6, 0x80}, "LDA   ,X+", 2},
        {{0xA6, 0xE1}, "LDA   ,S++", 2},
        {{0xA6, 0xA2}, "LDA   ,-Y", 2},
        {{0xA6, 0xC3}, "LDA   ,--U", 2},
        {{0xA6, 0x86}, "LDA   A,X", 2},
        {{0xEC, 0xCB}, "LDD   D,U", 2},
        {{0xAE, 0x9F, 0x01, 0x23}, "LDX   [$0123]", 4},
        {{0xA6, 0x8C, 0x02}, "LDA   <$1005,PCR", 3},
        {{0xA6, 0x9D, 0xFF, 0xFC}, "LDA   [>$1000,PCR]", 4},
        {{0x20, 0xFE}, "BRA   $1000", 2},
        {{0x16, 0xFF, 0xFD}, "LBRA  $1000", 3},
        {{0x10, 0x27, 0xFF, 0xFC}, "LBEQ  $1000", 4},
        {{0x1F, 0x89}, "TFR   A,B", 2},
        {{0x1E, 0x01}, "EXG   D,X", 2},
        {{0x34, 0x16}, "PSHS  A,B,X", 2},
        {{0x34, 0xC0}, "PSHS  U,PC", 2},
        {{0x36, 0x40}, "PSHU  S", 2},
        {{0x35, 0xFF}, "PULS  CC,A,B,DP,X,Y,U,PC", 2},
        {{0x1C, 0xAF}, "ANDCC #$AF", 2},
        {{0x11, 0x83, 0x00, 0x01}, "CMPU  #$0001", 4},
        {{0x01}, "???", 1},
        {{0x10, 0x01}, "???", 2},
    };
    for (const Case& c : cases) {
        // A new memory for each row keeps operand bytes of a longer earlier case from showing up
        // behind a shorter one.
        Memory memory{};
        for (std::size_t i = 0; i < c.bytes.size(); ++i) memory[0x1000 + i] = c.bytes[i];
        Disassembly d = disassemble(memory, 0x1000);
        EXPECT_EQ(d.text, c.text);
        // The row's text is added to the message because a bare length mismatch would not tell
        // which row failed.
        EXPECT_EQ(d.length, c.length) << c.text;
    }
}

}  // namespace
}  // namespace ksim
