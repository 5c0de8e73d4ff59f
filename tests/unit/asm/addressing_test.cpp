// Addressing modes: direct or extended through SETDP, offset sizes, forced sizes, forward
// references, indirection, auto increment and decrement, accumulator offsets, PC-relative
// offsets, branch range; each case with the message it must give.
#include <gtest/gtest.h>

#include "harness.hpp"

using kasm_test::assemble;
using kasm_test::bytes_of;
using kasm_test::hex_text;

namespace {

// One source line with the bytes and the message it must give. A case with a message can still
// expect bytes, because the assembler goes on after an error: LDA <$123 reports the operand and
// still emits 96 23, with the address cut to its low byte.
struct Case {
    // Whole source lines that go before the tested line, each ending in its own newline, or "" for
    // none.
    const char* setup;
    // Begins with the tab that leaves the label field empty and has no newline; the test adds one.
    const char* line;
    // Upper-case hex pairs separated by single blanks, compared as text; "" when nothing is
    // emitted.
    const char* bytes;
    const char* message;  // "" when the line must assemble without error
};

// The cases sit on the edges of the encodings. Constant offsets from -16 to 15 go into the
// postbyte, those from -128 to 127 take one more byte and others two; indirection has no postbyte
// form, so [5,X] becomes 98 05. Relative offsets count from the end of the instruction: LEAX
// $110,PC ends at $103 and gives $0D, while BRA $182 ends at $102 and needs $80, one more than a
// short branch reaches forward. In an immediate operand * is the address of the operand itself,
// $101 after LDX and $102 after the two opcode bytes of LDY.
const Case kCases[] = {
    // Direct page against extended.
    {"", "\tLDA\t$12", "96 12", ""},
    {"", "\tLDA\t$123", "B6 01 23", ""},
    {"\tSETDP\t$01\n", "\tLDA\t$123", "96 23", ""},
    {"\tSETDP\t$01\n", "\tLDA\t$12", "B6 00 12", ""},
    {"", "\tLDA\t<$123", "96 23", "forced 8 bit operand insufficient"},
    {"", "\tLDA\t>$12", "B6 00 12", ""},
    {"", "\tLDA\t&$12", "96 12", ""},
    {"", "\tSETDP\t$100", "", "invalid direct page value"},
    // Offset sizes.
    {"", "\tLDA\t,X", "A6 84", ""},
    {"", "\tLDA\t0,X", "A6 84", ""},
    {"", "\tLDA\t15,X", "A6 0F", ""},
    {"", "\tLDA\t-16,Y", "A6 30", ""},
    {"", "\tLDA\t16,X", "A6 88 10", ""},
    {"", "\tLDA\t-128,U", "A6 C8 80", ""},
    {"", "\tLDA\t127,S", "A6 E8 7F", ""},
    {"", "\tLDA\t200,X", "A6 89 00 C8", ""},
    {"", "\tLDA\t-129,X", "A6 89 FF 7F", ""},
    {"", "\tLDA\t<1,X", "A6 88 01", ""},
    {"", "\tLDA\t>1,X", "A6 89 00 01", ""},
    {"", "\tLDA\t<200,X", "A6 88 C8", "forced 8 bit operand insufficient"},
    {"", "\tLDA\tX", "A6 84", ""},
    // Indirection.
    {"", "\tLDA\t[0,X]", "A6 94", ""},
    {"", "\tLDA\t[5,X]", "A6 98 05", ""},
    {"", "\tLDA\t[300,X]", "A6 99 01 2C", ""},
    {"", "\tLDA\t[,X++]", "A6 91", ""},
    {"", "\tLDA\t[,--S]", "A6 F3", ""},
    {"", "\tLDA\t[B,Y]", "A6 B5", ""},
    {"", "\tLDX\t[$123]", "AE 9F 01 23", ""},
    {"", "\tLDX\t<[$12]", "AE 9F 00 12", "indirection requires 16 bits"},
    {"", "\tLDY\t[$123]", "10 AE 9F 01 23", ""},
    // Auto increment and decrement.
    {"", "\tLDA\t,X+", "A6 80", ""},
    {"", "\tLDA\t,X++", "A6 81", ""},
    {"", "\tLDA\t,-Y", "A6 A2", ""},
    {"", "\tLDA\t,--U", "A6 C3", ""},
    {"", "\tLDD\t0,S+", "EC E0", ""},
    {"", "\tSTD\t0,--U", "ED C3", ""},
    {"", "\tLDA\t[,X+]", "A6 80", "illegal indirection"},
    {"", "\tLDA\t2,X+", "A6 02", "illegal auto increment/decrement"},
    // Accumulator offsets.
    {"", "\tLDA\tA,X", "A6 86", ""},
    {"", "\tLDB\tB,S", "E6 E5", ""},
    {"", "\tLDD\tD,U", "EC CB", ""},
    {"", "\tLDA\tA,X+", "A6 86", "illegal index operation"},
    {"", "\tLDA\tA,Q", "A6 86", "unknown indexable register"},
    // A symbol that begins like a register is a symbol.
    {"xa\tEQU\t$1234\n", "\tLDA\txa", "B6 12 34", ""},
    {"", "\tLDA\t5,Q", "96 05", "unknown indexable register"},
    // Immediate operands.
    {"", "\tLDA\t#256", "86 00", "value too large for field"},
    {"", "\tLDA\t#-1", "86 FF", ""},
    {"", "\tLDA\t#>$123", "86 01", ""},
    {"", "\tLDA\t#<$123", "86 23", ""},
    {"", "\tLDY\t#1", "10 8E 00 01", ""},
    {"", "\tCMPU\t#1", "11 83 00 01", ""},
    {"", "\tSTA\t#1", "", "no immediate mode for this instruction"},
    {"", "\tSTY\t#1", "10", "no immediate mode for this instruction"},
    {"", "\tLDA\t#1x", "86 01", "expression evaluation error"},
    {"", "\tLDAA\t#1", "86 01", ""},
    {"", "\tLDA A\t#1", "86 01", ""},
    {"", "\tADD B\t#1", "CB 01", ""},
    {"", "\tLDX\t#*", "8E 01 01", ""},
    {"", "\tLDY\t#*", "10 8E 01 02", ""},
    {"", "\tLDA\t*", "B6 01 00", ""},
    // PC-relative offsets within the absolute section.
    {"", "\tLDA\t*,PCR", "A6 8C FD", ""},
    {"", "\tLEAX\t$110,PC", "30 8C 0D", ""},
    {"", "\tLEAX\t$1000,PCR", "30 8D 0E FC", ""},
    {"", "\tLDY\t$1000,PCR", "10 AE 8D 0E FB", ""},
    {"", "\tLEAX\t[$110,PCR]", "30 9C 0D", ""},
    // Branch range.
    {"", "\tBRA\t$181", "20 7F", ""},
    {"", "\tBRA\t$182", "20 80", "short branch won't reach"},
    {"", "\tBRA\t$82", "20 80", ""},
    {"", "\tBEQ\t$1C8", "27 C6", "short branch won't reach"},
    // Load effective address needs an indexed operand.
    {"", "\tLEAX\t$123", "30 8F 01 23", "indexed address mode required"},
    {"", "\tLEAX\t1,X", "30 01", ""},
    // Register and condition-code errors.
    {"", "\tTFR\tA,X", "1F 81", "both registers must be same size"},
    {"", "\tTFR\tX", "1F 10", "unknown register"},
    {"", "\tPSHS\tD,A", "34 06", "register already in list"},
    {"", "\tPSHS\tS", "34 00", "'s' appears in register list"},
    {"", "\tPULU\tU", "37 00", "'u' appears in register list"},
    {"", "\tPSHS\tA,Q", "34 02", "unknown register operand"},
    {"", "\tORCC\tQ", "1A 00", "unknown condition codes bit"},
    {"", "\tANDCC\t#$100", "1C 00", "expression names unknown bit"},
    {"SAVE\tREG\tA,X\n", "\tPSHS\t#SAVE", "34 12", ""},
    {"SAVE\tREG\tA,X\n", "\tPSHU\t#SAVE", "36 12", ""},
    {"R1\tREG\tA\nR2\tREG\tU\n", "\tPSHS\t#R1!+R2", "34 42", ""},
    {"R1\tREG\tA\nR2\tREG\tA,B\n", "\tPSHS\t#R1!+R2", "34 06", "register duplication"},
    {"X1\tEQU\t2\n", "\tPSHS\t#X1", "34 00", "inappropriate symbol in list"},
};

TEST(Addressing, BytesAndMessages) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.setup) + c.line);
        // bytes_of takes the tested line first and the setup second, the reverse of their order in
        // Case.
        EXPECT_EQ(hex_text(bytes_of(c.line, c.setup)), c.bytes);
        // The origin matters for the messages too: whether BRA $181 or $182 is in range depends on
        // the branch standing at $100.
        std::string source = std::string("\tORG\t$100\n") + c.setup + c.line + "\n\tEND\n";
        auto messages = assemble(source).messages();
        if (*c.message == 0) {
            // The streamed text is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(messages.empty()) << messages.front();
        } else {
            // ASSERT leaves the test function at once, which keeps messages[0] from being read
            // when there is no message; the remaining cases are then not run.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], c.message);
        }
    }
}

// A forward reference is long in both passes, even when its value would fit 8 bits.
TEST(Addressing, ForwardReferencesStayLong) {
    // The third argument is source that follows the tested line, so fwd is still unknown when pass
    // 1 has to fix the length of LDA.
    EXPECT_EQ(hex_text(bytes_of("\tLDA\tfwd", "", "fwd\tEQU\t$12\n")), "B6 00 12");
    // An offset of 1 would fit the postbyte, but as a forward reference it takes the 16-bit form.
    EXPECT_EQ(hex_text(bytes_of("\tLDA\tfwd,X", "", "fwd\tEQU\t1\n")), "A6 89 00 01");
    // The < settles the size without the value, so the 8-bit form is used even here.
    EXPECT_EQ(hex_text(bytes_of("\tLDA\t<fwd,X", "", "fwd\tEQU\t1\n")), "A6 88 01");
    // A label defined later on page 0.
    auto result = assemble("\tORG\t0\n\tLDA\tfwd\nfwd\tFCB\t1\n\tEND\n");
    // LDA takes the three bytes at 0000 to 0002, which puts fwd at 0003; a shorter form in pass 2
    // would move the label.
    EXPECT_EQ(hex_text(result.absolute_bytes()), "B6 00 03 01");
    EXPECT_TRUE(result.messages().empty());
    // A backward reference to page 0 is direct.
    result = assemble("\tORG\t0\nback\tFCB\t1\n\tLDA\tback\n\tEND\n");
    // back is known to be 0 when LDA is read, and without SETDP page 0 is the direct page.
    EXPECT_EQ(hex_text(result.absolute_bytes()), "01 96 00");
}

}  // namespace
