// Macros, include files and conditional assembly, checked through the bytes they produce and
// the messages they give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness.hpp"
#include "tests/unit/support/scratch_directory.hpp"

using kasm_test::assemble;
using kasm_test::hex_text;

namespace {

struct Case {
    const char* source;  // END is appended
    const char* bytes;
    std::vector<std::string> messages;
};

const char* kLoad = "ld\tMACRO\n\tLDA\t#\\0\n\tENDM\n";

TEST(Macro, ExpansionBytesAndMessages) {
    const std::string load = kLoad;
    const Case cases[] = {
        {"ld\tMACRO\n\tLDA\t#\\0\n\tENDM\n\tld\t5\n", "86 05", {}},
        {"ld\tMACRO\n\tLDA\t#\\0\n\tENDM\n\tld\n", "86 00", {"undefined macro parameter"}},
        // NARG counts the arguments; a trailing comma and blank makes it 16.
        {"n\tMACRO\n\tFCB\tNARG\n\tENDM\n\tn\ta,b,c\n\tn\ta,b, x\n\tn\n", "03 10 00", {}},
        {"n\tMACRO\n\tFCB\tNARG\n\tFCC\t/\\2/\n\tENDM\n\tn\ta,b, \n", "10", {}},
        // A parenthesised argument keeps its commas and blanks.
        {"f\tMACRO\n\tFCB\t\\0\n\tFCC\t/\\1/\n\tENDM\n\tf\t(1,2),(a b)\n", "01 02 61 20 62", {}},
        {"f\tMACRO\n\tFCB\t1\n\tENDM\n\tf\t(1,2\n", "01", {"unbalanced ()'s in macro parameter"}},
        // Local labels: one per expansion, numbered in the order expansions first make one.
        {"b\tMACRO\n\\.x\tBRA\t\\.x\n\tBRA\t\\.x\n\tENDM\n\tb\n\tb\n\tFDB\t.x1,.x2\n",
         "20 FE 20 FC 20 FE 20 FC 00 00 00 04", {}},
        // A macro named like an instruction replaces it in both passes.
        {"lda\tMACRO\n\tFCB\t$AA\n\tENDM\n\tlda\t#1\n", "AA", {}},
        // A label on the call line is defined at the call's location.
        {"m\tMACRO\n\tNOP\n\tENDM\n\tNOP\nhere\tm\n\tFDB\there\n", "12 12 00 01", {}},
        // Nesting: a macro calling itself stops at 16 active expansions.
        {"r\tMACRO\n\tFCB\t1\n\tr\n\tENDM\n\tr\n",
         "01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01", {"excessive macro nesting"}},
        {"o\tMACRO\ni\tMACRO\n\tENDM\n\tFCB\t1\n\tENDM\n\to\n", "01", {"nested macro definition"}},
        {"\tMACRO\n\tENDM\n", "", {"no macro name string"}},
        {"o\tMACRO\n\tFCB\t1\n", "", {"missing ENDM statement"}},
        // Backslash with another character is copied as it stands.
        {"s\tMACRO\n\tFCC\t'\\z'\n\tENDM\n\ts\n", "5C 7A", {}},
        // Comment lines are kept only with the C option.
        {"c\tMACRO\tC\n* note\n\tFCB\t1\n\tENDM\n\tc\n", "01", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto result = assemble(std::string(c.source) + "\tEND\n");
        EXPECT_EQ(hex_text(result.absolute_bytes()), c.bytes);
        EXPECT_EQ(result.messages(), c.messages);
    }
}

TEST(Conditional, Assembly) {
    const Case cases[] = {
        {"\tIF\t0\n\tFCB\t1\n\tELSE\n\tFCB\t2\n\tENDIF\n", "02", {}},
        {"\tIFNE\t1\n\tFCB\t1\n\tELSE\n\tFCB\t2\n\tELSE\n\tFCB\t3\n\tENDC\n", "01 03", {}},
        {"\tIFGE\t-1\n\tFCB\t1\n\tENDIF\n", "", {}},
        {"\tIFLT\t-1\n\tFCB\t1\n\tENDIF\n\tIFGT\t0\n\tFCB\t2\n\tENDIF\n\tIFLE\t0\n\tFCB\t3\n\tENDIF\n",
         "01 03", {}},
        {"\tIFEQ\t0\n\tFCB\t1\n\tENDIF\n\tIFPL\t0\n\tFCB\t2\n\tENDIF\n\tIFMI\t0\n\tFCB\t3\n\tENDIF\n",
         "01 02", {}},
        // An inner level of a skipped level skips whatever its condition and its ELSE.
        {"\tIF\t0\n\tIF\t1\n\tFCB\t1\n\tELSE\n\tFCB\t2\n\tENDIF\n\tFCB\t3\n\tENDIF\n\tFCB\t4\n", "04", {}},
        // No level is opened, so the ENDIF has none to close.
        {"\tIF\tfwd\n\tFCB\t1\n\tENDIF\nfwd\tEQU\t1\n", "01",
         {"must evaluate on pass 1", "conditional assembly not in effect"}},
        {"\tENDIF\n", "", {"conditional assembly not in effect"}},
        {"\tELSE\n", "", {"inappropriate 'else'"}},
        {"\tIF\t1\n", "", {"missing ENDIF statement(s)"}},
        {"\tIFC\tabc,abc\n\tFCB\t1\n\tENDIF\n", "01", {}},
        {"\tIFC\tabc,abc ; note\n\tFCB\t1\n\tENDIF\n", "", {}},
        {"\tIFNC\tabc,abd\n\tFCB\t1\n\tENDIF\n", "01", {}},
        {"\tIFC\tabc\n\tENDIF\n", "", {"incorrect string pair format", "conditional assembly not in effect"}},
        // Inside a macro, IFC \0, tests for an empty first argument (a call without any
        // argument has no slot 0 at all).
        {"e\tMACRO\n\tIFC\t\\0,\n\tFCB\t0\n\tELSE\n\tFCB\t\\0\n\tENDIF\n\tENDM\n\te\t,\n\te\t7\n\te\n",
         "00 07 00", {"undefined macro parameter"}},
        // Skipped lines define no labels and call no macros.
        {"\tIF\t0\nlab\tNOP\n\tbogus\n\tENDIF\n\tFDB\tlab\n", "00 00", {"reference to undefined symbol"}},
        {"\tERRNE\t0\n\tERREQ\t1\n\tERRNZ\t1\n", "", {"programmer defined error"}},
        {"\tERR\ttext\n\tFAIL\n", "", {"programmer defined error", "programmer defined error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto result = assemble(std::string(c.source) + "\tEND\n");
        EXPECT_EQ(hex_text(result.absolute_bytes()), c.bytes);
        EXPECT_EQ(result.messages(), c.messages);
    }
    // 17 nested levels: the 17th overflows (and its ENDIF then closes nothing).
    std::string source;
    for (int i = 0; i < 17; ++i) source += "\tIF\t1\n";
    for (int i = 0; i < 17; ++i) source += "\tENDIF\n";
    auto result = assemble(source + "\tEND\n");
    EXPECT_EQ(result.messages(), (std::vector<std::string>{"conditional stack overflow",
                                                           "conditional assembly not in effect"}));
}

// A changed SET value between the passes moves a label: a phasing error.
TEST(Conditional, PhasingError) {
    // flag is 0 in pass 1 (fwd is not yet known) and 1 in pass 2, so the NOP appears only in
    // pass 2 and lab moves.
    auto result = assemble("flag\tSET\tfwd\n\tIFNE\tflag\n\tNOP\n\tENDIF\nlab\tNOP\nfwd\tEQU\t1\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"phasing error"});
}

TEST(Include, NameFormsAndErrors) {
    const ktest::ScratchDirectory scratch("kasm-include");
    const std::filesystem::path dir(scratch.path());
    auto defs = (dir / "defs.asm").string();
    std::ofstream(defs) << "\tFCB\t7\n";
    auto with_end = (dir / "end.asm").string();
    std::ofstream(with_end) << "\tFCB\t8\n\tEND\n";
    auto result = assemble("\tINCLUDE\t" + defs + "\n\tINCL\t'" + defs + "'\n\tINCLUDE\t\"" + defs +
                           "\"\n\tINCLUDE\t" + (dir / "missing.asm").string() + "\n\tFCB\t1\n\tINCLUDE\n\tEND\n");
    EXPECT_EQ(hex_text(result.absolute_bytes()), "07 07 07 01");
    EXPECT_EQ(result.messages(), (std::vector<std::string>{"can't open input file", "no filename"}));
    result = assemble("\tINCLUDE\t" + with_end + "\n\tFCB\t1\n\tEND\n");
    EXPECT_EQ(hex_text(result.absolute_bytes()), "08");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"included file contains END statement"});
    // A file including itself stops at the depth of the include stack.
    auto self = (dir / "self.asm").string();
    std::ofstream(self) << "\tFCB\t1\n\tINCLUDE\t" << self << "\n";
    result = assemble("\tINCLUDE\t" + self + "\n\tEND\n");
    EXPECT_EQ(result.absolute_bytes().size(), 12u);
    EXPECT_EQ(result.messages(), std::vector<std::string>{"excessive include nesting"});
}

}  // namespace
