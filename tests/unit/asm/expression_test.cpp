// Expressions and symbols: number forms, character constants, term operators, relocation
// accounting, externals with net counts, EQU, SET and the doubly-defined rules.
#include <gtest/gtest.h>

#include "harness.hpp"

using kasm_test::assemble;
using kasm_test::bytes_of;
using kasm_test::hex_text;

namespace {

struct ValueCase {
    const char* expression;
    unsigned value;
    const char* message;
};

// Each expression is assembled as FDB, so the value shows as its two bytes.
const ValueCase kValues[] = {
    {"$1F", 31, ""},        {"%101", 5, ""},       {"^101", 5, ""},     {"&10", 10, ""},
    {"@17", 15, ""},        {"0FFh", 255, ""},     {"12", 12, ""},      {"12o", 10, ""},
    {"17q", 15, ""},        {"11b", 3, ""},        {"19d", 19, ""},     {"$ffff", 0xFFFF, ""},
    {"1a", 20, "digit too large for radix"},        {"12b", 4, "digit too large for radix"},
    {"70000", 70000 & 0xFFFF, ""},
    {"'A", 65, ""},         {"'A'", 65, "old form character constant"},
    {"1+2*3", 7, ""},       {"2*3+1", 7, ""},      {"2!+1*3", 9, ""},   {"7!.3", 3, ""},
    {"5!X3", 6, ""},        {"1!<4", 16, ""},      {"1!<16", 0, ""},    {"$8000!>15", 1, ""},
    {"$8001!L1", 3, ""},    {"$8001!R1", 0xC000, ""}, {"1!<33", 2, ""},
    {"10/3", 3, ""},        {"10/0", 10, "attempt to divide by zero"},
    {"-1", 0xFFFF, ""},     {"+5-2", 3, ""},       {"(1+2)*3", 9, ""},  {"-(2-5)", 3, ""},
    {"(1+2", 3, "missing ')'"},
    {"1!Z2", 1, "unknown 2 character operator"},
    {"$g1", 0, "reference to undefined symbol"},
};

TEST(Expression, Values) {
    for (const ValueCase& c : kValues) {
        SCOPED_TRACE(c.expression);
        std::string source = std::string("\tFDB\t") + c.expression + "\n\tEND\n";
        auto result = assemble(source);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02X %02X", c.value >> 8, c.value & 0xFF);
        EXPECT_EQ(hex_text(result.absolute_bytes()), expected);
        auto messages = result.messages();
        if (*c.message == 0) {
            EXPECT_TRUE(messages.empty()) << messages.front();
        } else {
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages[0], c.message);
        }
    }
}

TEST(Expression, NamesAreSignificantToEightCharacters) {
    auto result = assemble("abcdefgh1\tEQU\t5\n\tFDB\tabcdefgh2\n\tEND\n");
    EXPECT_EQ(hex_text(result.absolute_bytes()), "00 05");
    EXPECT_TRUE(result.messages().empty());
    // Case matters.
    result = assemble("abc\tEQU\t5\n\tFDB\tABC\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"reference to undefined symbol"});
}

struct RelocationCase {
    const char* expression;
    const char* message;
};

TEST(Expression, RelocationAccounting) {
    const RelocationCase cases[] = {
        {"-one", "illegal relocation in expression"},
        {"one+two", "illegal relocation in expression"},
        {"two-one", ""},
        {"one*2", "illegal operation for relocatable expression"},
        {"2*one", "illegal operation for relocatable expression"},
        {"(two-one)*2", ""},
        {"ext*2", "illegal operation involving externals"},
        {"ext+one", ""},
        {"one-ext", ""},
    };
    for (const RelocationCase& c : cases) {
        SCOPED_TRACE(c.expression);
        std::string source = std::string("\tEXTERN\text\n\tPSCT\none\tNOP\ntwo\tNOP\n\tFDB\t") +
                             c.expression + "\n\tEND\n";
        auto messages = assemble(source).messages();
        if (*c.message == 0)
            EXPECT_TRUE(messages.empty()) << messages.front();
        else
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
    }
}

TEST(Expression, SymbolRules) {
    // Forward references are fine; a symbol never defined is reported in pass 2 only once.
    auto result = assemble("\tFDB\tlater\nlater\tEQU\t7\n\tFDB\tnever\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"reference to undefined symbol"});
    EXPECT_EQ(result.status, 1);
    // EQU of a name defined later.
    result = assemble("x\tEQU\ty\ny\tEQU\t1\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"must evaluate on pass 1"});
    // SET may be repeated; SET over an EQU name is doubly defined.
    result = assemble("s\tSET\t1\n\tFCB\ts\ns\tSET\t2\n\tFCB\ts\ne\tEQU\t1\ne\tSET\t2\n\tEND\n");
    EXPECT_EQ(hex_text(result.absolute_bytes()), "01 02");
    // The SET line makes e doubly defined, so in pass 2 its EQU line reports as well.
    EXPECT_EQ(result.messages(), (std::vector<std::string>{"label doubly defined", "label doubly defined"}));
    // Two equal EQUs are accepted; different values are doubly defined in pass 2.
    result = assemble("a\tEQU\t1\na\tEQU\t1\nb\tEQU\t1\nb\tEQU\t2\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"label doubly defined"});
    // A label defined twice: both lines and every reference report.
    result = assemble("l\tNOP\n\tFDB\tl\nl\tNOP\n\tEND\n");
    EXPECT_EQ(result.messages(), (std::vector<std::string>{"doubly defined label",
                                                           "reference to doubly defined symbol",
                                                           "doubly defined label"}));
    // A label alone on a line is an equate of the current location.
    result = assemble("\tORG\t$10\nstart\n\tFDB\tstart\n\tEND\n");
    EXPECT_EQ(hex_text(result.absolute_bytes()), "00 10");
    EXPECT_TRUE(result.messages().empty());
    // A label on a line with an unknown operation is not defined.
    result = assemble("lab\tbogus\n\tFDB\tlab\n\tEND\n");
    EXPECT_EQ(result.messages(), (std::vector<std::string>{"unknown mnemonic/macro",
                                                           "reference to undefined symbol"}));
    // Redefining a label with EQU, SET, as a section name and as a register list.
    result = assemble("a\tEQU\t1\na\tNOP\nb\tSET\t1\nb\tNOP\nr\tREG\tA\nr\tNOP\nsec\tPSCT\nsec\tNOP\n\tEND\n");
    EXPECT_EQ(result.messages(), (std::vector<std::string>{
                                     "label previously defined by equate",
                                     "label previously defined by set",
                                     "label previously used as register list",
                                     "label used elsewhere as section name"}));
}

TEST(Expression, LabelOperandForms) {
    // Two spaces between LDA and A: the operation is lda and the operand the symbol A.
    auto result = assemble("\tLDA  A\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"reference to undefined symbol"});
    // Blanks before a star: the star is the operation.
    result = assemble("   *\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"unknown mnemonic/macro"});
    // Comments in column 1.
    result = assemble("* comment\n; comment\n\n\tEND\n");
    EXPECT_TRUE(result.messages().empty());
    // CR LF line ends read like LF.
    result = assemble("\tORG\t$10\r\nlab\r\n\tFDB\tlab\r\n\tEND\r\n");
    EXPECT_TRUE(result.messages().empty());
    EXPECT_EQ(hex_text(result.absolute_bytes()), "00 10");
}

// A physical line longer than 131 characters is read as several lines; the later pieces are
// comment (the code generator copies C source lines of up to 137 characters after "* ").
TEST(Expression, OverlongLines) {
    auto result = assemble("* " + std::string(130, 'a') + " b c d\n\tEND\n");
    EXPECT_TRUE(result.messages().empty());
    result = assemble("\tFCC\t'" + std::string(140, 'x') + "'\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"string improperly terminated"});
    EXPECT_EQ(result.absolute_bytes().size(), 131u - 6u);
}

}  // namespace
