// The instruction table against the 6809 opcode map: how many opcodes each page defines, and
// the rows that pair a mnemonic, a mode and a data-sheet cycle count.
#include <gtest/gtest.h>

#include "sim/opcodes.hpp"

namespace ksim {
namespace {

// Compares the instruction table with the documented opcode map from several sides: the number of
// rows per page, the codes that must be undefined, and sample rows with mnemonic, mode and cycles.
// The counts catch a row lost or added anywhere, and the samples catch one with wrong contents.
// Pages are indexed from 0 here, while the comments and messages count them from 1, so index 1 is
// the page behind prefix $10 and index 2 the one behind $11.
std::size_t defined(std::size_t page) {
    std::size_t count = 0;
    // Prefix rows only lead to another page and are no instructions themselves, so they are left
    // out along with the illegal ones.
    for (const Instruction& row : kOpcodePages[page])
        if (row.op != Op::Illegal && row.op != Op::Prefix) ++count;
    return count;
}

// The sums are left unreduced so that each term can be held against its group: page 1 comes to
// 221, page 2 to 38 and page 3 to 9.
TEST(OpcodeTable, PagesDefineTheDocumentedOpcodes) {
    // Page 1: 256 codes less the 33 the opcode map leaves empty and the two prefixes.
    EXPECT_EQ(defined(0), 256u - 33 - 2);
    // Page 2: 15 long branches, SWI2, CMPD and CMPY (4 modes each), LDY and LDS (4), STY and STS (3).
    EXPECT_EQ(defined(1), 15u + 1 + 8 + 8 + 6);
    // Page 3: SWI3, CMPU and CMPS in 4 modes each.
    EXPECT_EQ(defined(2), 1u + 8);
}

// These are the same 33 codes that the page 1 count subtracts. The count alone would still pass if
// one code were wrongly defined and another wrongly missing.
TEST(OpcodeTable, UndefinedPage1CodesAreIllegal) {
    for (std::uint8_t code : {0x01, 0x02, 0x05, 0x0B, 0x14, 0x15, 0x18, 0x1B, 0x38, 0x3E, 0x41, 0x42, 0x45, 0x4B,
                              0x4E, 0x51, 0x52, 0x55, 0x5B, 0x5E, 0x61, 0x62, 0x65, 0x6B, 0x71, 0x72, 0x75, 0x7B,
                              0x87, 0x8F, 0xC7, 0xCD, 0xCF})
        EXPECT_EQ(instruction(0, code).op, Op::Illegal) << std::hex << int(code);
}

TEST(OpcodeTable, RowsMatchTheOpcodeMap) {
    struct Expected {
        std::size_t page;
        std::uint8_t code;
        std::string_view mnemonic;
        Mode mode;
        // The base count. Costs that depend on the operand or the outcome come on top, such as the
        // index postbyte for LEAU, one cycle per byte pulled for PULU, or the larger frame of an
        // RTI that restores all registers.
        unsigned cycles;
    } rows[] = {
        {0, 0x00, "NEG", Mode::Direct, 6},       {0, 0x0E, "JMP", Mode::Direct, 3},
        {0, 0x12, "NOP", Mode::Inherent, 2},     {0, 0x13, "SYNC", Mode::Inherent, 4},
        {0, 0x16, "LBRA", Mode::Relative16, 5},  {0, 0x17, "LBSR", Mode::Relative16, 9},
        {0, 0x19, "DAA", Mode::Inherent, 2},     {0, 0x1A, "ORCC", Mode::Immediate8, 3},
        {0, 0x1E, "EXG", Mode::RegisterPair, 8}, {0, 0x1F, "TFR", Mode::RegisterPair, 6},
        {0, 0x22, "BHI", Mode::Relative8, 3},    {0, 0x2F, "BLE", Mode::Relative8, 3},
        {0, 0x33, "LEAU", Mode::Indexed, 4},     {0, 0x37, "PULU", Mode::RegisterList, 5},
        {0, 0x39, "RTS", Mode::Inherent, 5},     {0, 0x3B, "RTI", Mode::Inherent, 6},
        {0, 0x3C, "CWAI", Mode::Immediate8, 20}, {0, 0x3D, "MUL", Mode::Inherent, 11},
        {0, 0x3F, "SWI", Mode::Inherent, 19},    {0, 0x4F, "CLRA", Mode::Inherent, 2},
        {0, 0x5D, "TSTB", Mode::Inherent, 2},    {0, 0x6E, "JMP", Mode::Indexed, 3},
        {0, 0x7E, "JMP", Mode::Extended, 4},     {0, 0x7F, "CLR", Mode::Extended, 7},
        {0, 0x83, "SUBD", Mode::Immediate16, 4}, {0, 0x8D, "BSR", Mode::Relative8, 7},
        {0, 0x8E, "LDX", Mode::Immediate16, 3},  {0, 0x9D, "JSR", Mode::Direct, 7},
        {0, 0x9F, "STX", Mode::Direct, 5},       {0, 0xAD, "JSR", Mode::Indexed, 7},
        {0, 0xB7, "STA", Mode::Extended, 5},     {0, 0xBD, "JSR", Mode::Extended, 8},
        {0, 0xC3, "ADDD", Mode::Immediate16, 4}, {0, 0xCC, "LDD", Mode::Immediate16, 3},
        {0, 0xCE, "LDU", Mode::Immediate16, 3},  {0, 0xD3, "ADDD", Mode::Direct, 6},
        {0, 0xED, "STD", Mode::Indexed, 5},      {0, 0xFF, "STU", Mode::Extended, 6},
        {1, 0x21, "LBRN", Mode::Relative16, 5},  {1, 0x2F, "LBLE", Mode::Relative16, 5},
        {1, 0x3F, "SWI2", Mode::Inherent, 20},   {1, 0x83, "CMPD", Mode::Immediate16, 5},
        {1, 0x8E, "LDY", Mode::Immediate16, 4},  {1, 0x9F, "STY", Mode::Direct, 6},
        {1, 0xBC, "CMPY", Mode::Extended, 8},    {1, 0xCE, "LDS", Mode::Immediate16, 4},
        {1, 0xEF, "STS", Mode::Indexed, 6},      {1, 0xFF, "STS", Mode::Extended, 7},
        {2, 0x3F, "SWI3", Mode::Inherent, 20},   {2, 0x83, "CMPU", Mode::Immediate16, 5},
        {2, 0x93, "CMPU", Mode::Direct, 7},      {2, 0xAC, "CMPS", Mode::Indexed, 7},
        {2, 0xBC, "CMPS", Mode::Extended, 8},
    };
    for (const Expected& e : rows) {
        const Instruction& row = instruction(e.page, e.code);
        // The page is written before std::hex takes effect, so it shows in decimal and the code in
        // hexadecimal.
        EXPECT_EQ(row.mnemonic, e.mnemonic) << "page " << e.page + 1 << " code " << std::hex << int(e.code);
        EXPECT_EQ(row.mode, e.mode) << e.mnemonic;
        EXPECT_EQ(row.cycles, e.cycles) << e.mnemonic;
    }
}

// Each of these codes is defined on page 1, as BRA, LDA, LDX or not at all in the case of $8F, so
// a lookup that fell back to page 1 for an empty row would be noticed.
TEST(OpcodeTable, NoPage2Or3CodeWithoutARowIsLegal) {
    EXPECT_EQ(instruction(1, 0x20).op, Op::Illegal);  // no long BRA on page 2: LBRA is $16
    EXPECT_EQ(instruction(1, 0x86).op, Op::Illegal);
    EXPECT_EQ(instruction(1, 0x8F).op, Op::Illegal);  // STY has no immediate form
    // $8E is LDX on page 1 and LDY on page 2, but page 3 has nothing there.
    EXPECT_EQ(instruction(2, 0x8E).op, Op::Illegal);
}

}  // namespace
}  // namespace ksim
