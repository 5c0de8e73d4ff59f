// Every mnemonic in every addressing mode it allows. The opcodes below are transcribed from
// the 6809 opcode map (immediate, direct, indexed, extended columns), not from the
// assembler's own table.
#include <gtest/gtest.h>

#include "harness.hpp"

using kasm_test::bytes_of;
using kasm_test::hex_bytes;
using kasm_test::hex_text;

namespace {

// The opcodes of one mnemonic in its addressing modes. The test builds an operand for each column
// and expects the page byte, if there is one, then the opcode and the operand bytes.
struct MemoryRow {
    const char* mnemonic;
    // Already hex text, "10" or "11", because it goes into the expected string unchanged.
    const char* prefix;  // page byte or ""
    // Must be negative when absent, as 0 and above count as an opcode.
    int immediate;       // -1: no immediate form
    // Has no effect when immediate is -1.
    bool wide;           // 16-bit immediate
    int direct, indexed, extended;
};

// Alternative names have rows of their own with equal opcodes, such as lda and ldaa or cmpx and
// cpx, so each name is tested. Some rows differ only in the page byte: ldx and ldy share 8E, ldu
// and lds share CE, and cmpd and cmpu share 83 with subd. A wrong prefix would therefore encode a
// different valid instruction. jsr has no immediate opcode, since 8D in that column belongs to bsr
// in the branch table below.
const MemoryRow kMemoryRows[] = {
    {"neg", "", -1, false, 0x00, 0x60, 0x70},  {"com", "", -1, false, 0x03, 0x63, 0x73},
    {"lsr", "", -1, false, 0x04, 0x64, 0x74},  {"ror", "", -1, false, 0x06, 0x66, 0x76},
    {"asr", "", -1, false, 0x07, 0x67, 0x77},  {"asl", "", -1, false, 0x08, 0x68, 0x78},
    {"lsl", "", -1, false, 0x08, 0x68, 0x78},  {"rol", "", -1, false, 0x09, 0x69, 0x79},
    {"dec", "", -1, false, 0x0A, 0x6A, 0x7A},  {"inc", "", -1, false, 0x0C, 0x6C, 0x7C},
    {"tst", "", -1, false, 0x0D, 0x6D, 0x7D},  {"jmp", "", -1, false, 0x0E, 0x6E, 0x7E},
    {"clr", "", -1, false, 0x0F, 0x6F, 0x7F},
    {"suba", "", 0x80, false, 0x90, 0xA0, 0xB0}, {"cmpa", "", 0x81, false, 0x91, 0xA1, 0xB1},
    {"sbca", "", 0x82, false, 0x92, 0xA2, 0xB2}, {"anda", "", 0x84, false, 0x94, 0xA4, 0xB4},
    {"bita", "", 0x85, false, 0x95, 0xA5, 0xB5}, {"lda", "", 0x86, false, 0x96, 0xA6, 0xB6},
    {"ldaa", "", 0x86, false, 0x96, 0xA6, 0xB6}, {"eora", "", 0x88, false, 0x98, 0xA8, 0xB8},
    {"adca", "", 0x89, false, 0x99, 0xA9, 0xB9}, {"ora", "", 0x8A, false, 0x9A, 0xAA, 0xBA},
    {"oraa", "", 0x8A, false, 0x9A, 0xAA, 0xBA}, {"adda", "", 0x8B, false, 0x9B, 0xAB, 0xBB},
    {"subb", "", 0xC0, false, 0xD0, 0xE0, 0xF0}, {"cmpb", "", 0xC1, false, 0xD1, 0xE1, 0xF1},
    {"sbcb", "", 0xC2, false, 0xD2, 0xE2, 0xF2}, {"andb", "", 0xC4, false, 0xD4, 0xE4, 0xF4},
    {"bitb", "", 0xC5, false, 0xD5, 0xE5, 0xF5}, {"ldb", "", 0xC6, false, 0xD6, 0xE6, 0xF6},
    {"ldab", "", 0xC6, false, 0xD6, 0xE6, 0xF6}, {"eorb", "", 0xC8, false, 0xD8, 0xE8, 0xF8},
    {"adcb", "", 0xC9, false, 0xD9, 0xE9, 0xF9}, {"orb", "", 0xCA, false, 0xDA, 0xEA, 0xFA},
    {"orab", "", 0xCA, false, 0xDA, 0xEA, 0xFA}, {"addb", "", 0xCB, false, 0xDB, 0xEB, 0xFB},
    {"sta", "", -1, false, 0x97, 0xA7, 0xB7},    {"staa", "", -1, false, 0x97, 0xA7, 0xB7},
    {"stb", "", -1, false, 0xD7, 0xE7, 0xF7},    {"stab", "", -1, false, 0xD7, 0xE7, 0xF7},
    {"std", "", -1, false, 0xDD, 0xED, 0xFD},    {"stad", "", -1, false, 0xDD, 0xED, 0xFD},
    {"stx", "", -1, false, 0x9F, 0xAF, 0xBF},    {"stu", "", -1, false, 0xDF, 0xEF, 0xFF},
    {"jsr", "", -1, false, 0x9D, 0xAD, 0xBD},
    {"sty", "10", -1, false, 0x9F, 0xAF, 0xBF},  {"sts", "10", -1, false, 0xDF, 0xEF, 0xFF},
    {"subd", "", 0x83, true, 0x93, 0xA3, 0xB3},  {"addd", "", 0xC3, true, 0xD3, 0xE3, 0xF3},
    {"ldd", "", 0xCC, true, 0xDC, 0xEC, 0xFC},   {"ldad", "", 0xCC, true, 0xDC, 0xEC, 0xFC},
    {"ldx", "", 0x8E, true, 0x9E, 0xAE, 0xBE},   {"ldu", "", 0xCE, true, 0xDE, 0xEE, 0xFE},
    {"cmpx", "", 0x8C, true, 0x9C, 0xAC, 0xBC},  {"cpx", "", 0x8C, true, 0x9C, 0xAC, 0xBC},
    {"cmpd", "10", 0x83, true, 0x93, 0xA3, 0xB3}, {"cmpy", "10", 0x8C, true, 0x9C, 0xAC, 0xBC},
    {"ldy", "10", 0x8E, true, 0x9E, 0xAE, 0xBE},  {"lds", "10", 0xCE, true, 0xDE, 0xEE, 0xFE},
    {"cmpu", "11", 0x83, true, 0x93, 0xA3, 0xB3}, {"cmps", "11", 0x8C, true, 0x9C, 0xAC, 0xBC},
};

// Joins the page byte and the rest with one blank: "10" and "9E 12" give "10 9E 12". An empty
// prefix adds no blank, because the strings are compared exactly and a leading blank would fail
// each row without a page byte.
std::string with_prefix(const char* prefix, const std::string& rest) {
    return *prefix ? std::string(prefix) + " " + rest : rest;
}

// Gives two upper-case digits, the form of the expected strings; 3 becomes "03". The mask keeps a
// negative value to two digits, but it would turn the -1 of a missing immediate form into a
// plausible FF, so callers must test for that first.
std::string hex2(int value) {
    char text[12];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

TEST(Encode, EveryMemoryInstructionInEveryMode) {
    for (const MemoryRow& row : kMemoryRows) {
        SCOPED_TRACE(row.mnemonic);
        // Mnemonic and the tabs around it, ready for an operand: "lda" becomes a line that starts
        // with an empty label field.
        std::string m = std::string("\t") + row.mnemonic + "\t";
        // $12 lies on page 0, the direct page when no SETDP is given, so one address byte is
        // enough; lda gives 96 12.
        EXPECT_EQ(hex_text(bytes_of(m + "$12")), with_prefix(row.prefix, hex2(row.direct) + " 12"));
        // $1234 is off the direct page and takes the extended opcode with the high byte first; lda
        // gives B6 12 34.
        EXPECT_EQ(hex_text(bytes_of(m + "$1234")), with_prefix(row.prefix, hex2(row.extended) + " 12 34"));
        // A zero offset from X is held wholly in the postbyte 84, so no offset byte follows.
        EXPECT_EQ(hex_text(bytes_of(m + ",X")), with_prefix(row.prefix, hex2(row.indexed) + " 84"));
        // Extended indirect has no opcode column of its own: it uses the indexed opcode with
        // postbyte 9F and a 16-bit address, so ldy gives 10 AE 9F 12 34.
        EXPECT_EQ(hex_text(bytes_of(m + "[$1234]")),
                  with_prefix(row.prefix, hex2(row.indexed) + " 9F 12 34"));
        // Has to come before the other two branches, which pass the column to hex2.
        if (row.immediate < 0) {
            // No immediate form: nothing but the page byte is emitted.
            EXPECT_EQ(hex_text(bytes_of(m + "#1")), std::string(row.prefix));
        } else if (row.wide) {
            // A 16-bit register takes two operand bytes, so ldy gives 10 8E 12 34.
            EXPECT_EQ(hex_text(bytes_of(m + "#$1234")), with_prefix(row.prefix, hex2(row.immediate) + " 12 34"));
        } else {
            // $12 fits the 8-bit operand, so lda gives 86 12 and no range message is involved.
            EXPECT_EQ(hex_text(bytes_of(m + "#$12")), with_prefix(row.prefix, hex2(row.immediate) + " 12"));
        }
    }
}

// An instruction whose encoding does not vary with an address, with its full bytes. Register lists
// add up one bit per register: pshs a,b,x is 02 + 04 + 10, giving 16. clcc names the bits to clear
// and emits the complement, so i,f is 10 + 40 and becomes AF, while andcc c,v emits the named bits
// as they are, 03.
struct FixedRow {
    // One blank separates the mnemonic from its operand; the test turns it into a tab.
    const char* line;
    const char* bytes;
};

// Inherent instructions and 6800 sequences.
const FixedRow kFixedRows[] = {
    {"nop", "12"},   {"sync", "13"},  {"daa", "19"},   {"sex", "1D"},   {"rts", "39"},
    {"abx", "3A"},   {"rti", "3B"},   {"mul", "3D"},   {"swi", "3F"},   {"swi2", "10 3F"},
    {"swi3", "11 3F"}, {"nega", "40"}, {"coma", "43"}, {"lsra", "44"},  {"rora", "46"},
    {"asra", "47"},  {"asla", "48"},  {"lsla", "48"},  {"rola", "49"},  {"deca", "4A"},
    {"inca", "4C"},  {"tsta", "4D"},  {"clra", "4F"},  {"negb", "50"},  {"comb", "53"},
    {"lsrb", "54"},  {"rorb", "56"},  {"asrb", "57"},  {"aslb", "58"},  {"lslb", "58"},
    {"rolb", "59"},  {"decb", "5A"},  {"incb", "5C"},  {"tstb", "5D"},  {"clrb", "5F"},
    // 6800 sequences, each the 6809 code of its meaning.
    {"aba", "34 04 AB E0"}, {"cba", "34 04 A1 E0"}, {"sba", "34 04 A0 E0"},
    {"asld", "58 49"}, {"lsld", "58 49"}, {"asrd", "47 56"}, {"lsrd", "44 56"},
    {"rold", "59 49"}, {"rord", "46 56"}, {"clrd", "5F 4F"}, {"comd", "53 43"},
    {"negd", "43 50 82 FF"}, {"decd", "83 00 01"}, {"incd", "C3 00 01"},
    {"clc", "1C FE"}, {"clv", "1C FD"}, {"cli", "1C EF"}, {"clf", "1C BF"}, {"clif", "1C AF"},
    {"sec", "1A 01"}, {"sev", "1A 02"}, {"sei", "1A 10"}, {"sef", "1A 40"}, {"seif", "1A 50"},
    {"des", "32 7F"}, {"dex", "30 1F"}, {"dey", "31 3F"}, {"deu", "33 5F"},
    {"ins", "32 61"}, {"inx", "30 01"}, {"iny", "31 21"}, {"inu", "33 41"},
    {"psha", "34 02"}, {"pshb", "34 04"}, {"pshx", "34 10"},
    {"pula", "35 02"}, {"pulb", "35 04"}, {"pulx", "35 10"},
    {"tab", "1F 89 4D"}, {"tba", "1F 98 4D"}, {"tap", "1F 8A"}, {"tpa", "1F A8"},
    {"tsx", "1F 41"}, {"txs", "1F 14"}, {"wai", "3C FF"},
    // Register pairs, lists and condition codes.
    {"tfr a,b", "1F 89"}, {"tfr x,y", "1F 12"}, {"exg d,x", "1E 01"}, {"tfr cc,a", "1F A8"},
    {"tfr dp,b", "1F B9"}, {"exg u,s", "1E 34"}, {"tfr pc,x", "1F 51"},
    {"pshs a,b,x", "34 16"}, {"pshs u,pc", "34 C0"}, {"pshu s", "36 40"},
    {"puls cc,dp,d,x,y", "35 3F"}, {"pulu d,x,y,s,pc", "37 F6"},
    {"andcc #$AF", "1C AF"}, {"orcc #$50", "1A 50"}, {"cwai #$EF", "3C EF"},
    {"clcc i,f", "1C AF"}, {"secc c", "1A 01"}, {"cwai e", "3C 7F"}, {"andcc c,v", "1C 03"},
    {"clcc #$50", "1C AF"},
    // Load effective address.
    {"leax 1,x", "30 01"}, {"leay -1,y", "31 3F"}, {"leas 2,s", "32 62"}, {"leau ,u", "33 C4"},
    {"leax d,u", "30 CB"}, {"leay [,x]", "31 94"},
};

// The two-register sequences depend on the order of their bytes, because the carry links the
// halves of D. negd is COMA, NEGB, SBCA #$FF: for D = 0001, A becomes FF, B becomes FF with carry
// set, and FF - FF - 1 leaves FF, so D is FFFF. For D = 0000 the carry stays clear and the result
// is 0000.
TEST(Encode, InherentSequencesRegistersAndConditionCodes) {
    for (const FixedRow& row : kFixedRows) {
        SCOPED_TRACE(row.line);
        std::string line = row.line;
        auto blank = line.find(' ');
        // "tfr a,b" gets a tab before tfr and another in place of the blank, while "nop" gets only
        // the leading tab. Without the leading tab the mnemonic would stand in the label column.
        std::string text = "\t" + (blank == std::string::npos ? line : line.substr(0, blank) + "\t" + line.substr(blank + 1));
        EXPECT_EQ(hex_text(bytes_of(text)), row.bytes);
    }
}

// Branches at $0100: short offsets count from the end of the 2-byte instruction, long ones
// from the end of the 3- or 4-byte instruction.
TEST(Encode, EveryBranch) {
    // Here is_long selects the offset size and page the length of the opcode, so together they
    // give an instruction of 2, 3 or 4 bytes.
    struct Branch {
        const char* mnemonic;
        int opcode;
        bool is_long;
        bool page;  // long conditional branches carry the page byte 10
    };
    // Long conditional branches reuse the short opcode behind the page byte: beq is 27 and lbeq is
    // 10 27. lbra and lbsr have one-byte opcodes of their own, 16 and 17, and are therefore long
    // without a page byte. Names for the same condition share an opcode, such as bhs and bcc with
    // 24.
    const Branch branches[] = {
        {"bra", 0x20, false, false}, {"brn", 0x21, false, false}, {"bhi", 0x22, false, false},
        {"bls", 0x23, false, false}, {"bhs", 0x24, false, false}, {"bcc", 0x24, false, false},
        {"blo", 0x25, false, false}, {"bcs", 0x25, false, false}, {"bne", 0x26, false, false},
        {"beq", 0x27, false, false}, {"bvc", 0x28, false, false}, {"bvs", 0x29, false, false},
        {"bpl", 0x2A, false, false}, {"bmi", 0x2B, false, false}, {"bge", 0x2C, false, false},
        {"blt", 0x2D, false, false}, {"bgt", 0x2E, false, false}, {"ble", 0x2F, false, false},
        {"bsr", 0x8D, false, false}, {"lbra", 0x16, true, false}, {"lbsr", 0x17, true, false},
        {"lbrn", 0x21, true, true},  {"lbhi", 0x22, true, true},  {"lbls", 0x23, true, true},
        {"lbhs", 0x24, true, true},  {"lbcc", 0x24, true, true},  {"lblo", 0x25, true, true},
        {"lbcs", 0x25, true, true},  {"lbne", 0x26, true, true},  {"lbeq", 0x27, true, true},
        {"lbvc", 0x28, true, true},  {"lbvs", 0x29, true, true},  {"lbpl", 0x2A, true, true},
        {"lbmi", 0x2B, true, true},  {"lbge", 0x2C, true, true},  {"lblt", 0x2D, true, true},
        {"lbgt", 0x2E, true, true},  {"lble", 0x2F, true, true},
    };
    for (const Branch& b : branches) {
        SCOPED_TRACE(b.mnemonic);
        std::string m = std::string("\t") + b.mnemonic + "\t";
        if (!b.is_long) {
            // $0110 - $0102 = $0E; $00F0 - $0102 = -$12 = $EE
            EXPECT_EQ(hex_text(bytes_of(m + "$110")), hex2(b.opcode) + " 0E");
            EXPECT_EQ(hex_text(bytes_of(m + "$F0")), hex2(b.opcode) + " EE");
        } else {
            // Carries its own trailing blank, so an empty page adds nothing to the expected text.
            std::string page = b.page ? "10 " : "";
            // The address after the instruction: $100 plus one or two opcode bytes and a two-byte
            // offset.
            int end = b.page ? 0x104 : 0x103;
            // With a page byte $1000 - $104 is $0EFC, without one $1000 - $103 is $0EFD.
            int offset = (0x1000 - end) & 0xFFFF;
            char expected[16];
            std::snprintf(expected, sizeof expected, "%02X %02X", offset >> 8, offset & 0xFF);
            EXPECT_EQ(hex_text(bytes_of(m + "$1000")), page + hex2(b.opcode) + " " + expected);
        }
    }
}

// The offset is minus the length of the instruction, whatever its address: -2 is FE for BRA, -3 is
// FFFD for LBRA, and -4 is FFFC for LBEQ, which has the page byte as well.
TEST(Encode, BranchesToThemselves) {
    EXPECT_EQ(hex_text(bytes_of("\tBRA\t*")), "20 FE");
    EXPECT_EQ(hex_text(bytes_of("\tLBRA\t*")), "16 FF FD");
    EXPECT_EQ(hex_text(bytes_of("\tLBEQ\t*")), "10 27 FF FC");
}

}  // namespace
