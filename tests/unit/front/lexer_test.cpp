// The lexer's constant rules, identifiers, strings, operators, the line reader and the cast
// lookahead, observed through the records and messages of whole compilations.
#include <gtest/gtest.h>

#include <sstream>

#include "harness.hpp"

using kfront_test::compile;

namespace {

// The EXPR line of the static initializer of v.
std::string initializer_of(const std::string& constant) {
    auto r = compile("int v = " + constant + ";\n");
    std::istringstream in(r.body);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("EXPR", 0) == 0) return line;
    return "<none> " + r.out;
}

struct ConstantCase {
    const char* source;
    const char* expr;
};

TEST(Lexer, NumericAndCharacterConstants) {
    const ConstantCase cases[] = {
        {"32767", "EXPR int NUMBER(int,32767)"},
        {"32768", "EXPR long NUMBER(long,32768)"},          // decimal above 32767 is long
        {"0x8000", "EXPR int NUMBER(int,-32768)"},          // fits 16 bits: an int
        {"0xFFFF", "EXPR int NUMBER(int,-1)"},
        {"0x10000", "EXPR long NUMBER(long,65536)"},
        {"0Xab", "EXPR int NUMBER(int,171)"},
        {"5l", "EXPR long NUMBER(long,5)"},
        {"7L", "EXPR long NUMBER(long,7)"},
        {"017", "EXPR int NUMBER(int,15)"},
        {"0", "EXPR int NUMBER(int,0)"},
        {"0177777", "EXPR int NUMBER(int,-1)"},
        {"4294967297", "EXPR int NUMBER(int,1)"},           // accumulated modulo 2 to the 32nd
        {"1.5e3", "EXPR double NUMBER(double, 1.5e3)"},
        {".5", "EXPR double NUMBER(double, .5)"},
        {"1e5", "EXPR double NUMBER(double, 1e5)"},
        {"2.", "EXPR double NUMBER(double, 2.)"},
        {"1.5E-3", "EXPR double NUMBER(double, 1.5E-3)"},
        {"'a'", "EXPR int NUMBER(int,97)"},
        {"'\\377'", "EXPR int NUMBER(int,-1)"},             // signed 8-bit value
        {"'\\101'", "EXPR int NUMBER(int,65)"},
        {"'\\n'", "EXPR int NUMBER(int,10)"},
        {"'\\t'", "EXPR int NUMBER(int,9)"},
        {"'\\b'", "EXPR int NUMBER(int,8)"},
        {"'\\f'", "EXPR int NUMBER(int,12)"},
        {"'\\r'", "EXPR int NUMBER(int,13)"},
        {"'\\''", "EXPR int NUMBER(int,39)"},
        {"'\\\\'", "EXPR int NUMBER(int,92)"},
        {"'\\\"'", "EXPR int NUMBER(int,34)"},
        {"'\\0'", "EXPR int NUMBER(int,0)"},
    };
    for (const auto& c : cases) EXPECT_EQ(initializer_of(c.source), c.expr) << c.source;
}

TEST(Lexer, BadConstantsAreCountedErrors) {
    auto octal = compile("int v = 08;\n");
    EXPECT_EQ(octal.out, "t.c:1: invalid numeric constant\n");
    EXPECT_EQ(octal.status, 1);
    auto suffix = compile("int v = 12ab;\n");
    EXPECT_EQ(suffix.out, "t.c:1: invalid numeric constant\n");
    auto two = compile("int v = 'ab';\n");
    EXPECT_EQ(two.out, "t.c:1: invalid character constant\n");
    auto escape = compile("int v = '\\q';\n");
    EXPECT_EQ(escape.out, "t.c:1: WARNING - unknown character escape sequence\n");
    EXPECT_EQ(escape.status, 0);
    EXPECT_TRUE(escape.body_has("EXPR int NUMBER(int,113)"));
}

TEST(Lexer, IdentifiersKeepSevenCharactersAndTheLast) {
    // abcdefgh and abcdefgxyzh are one name: redeclared.
    EXPECT_TRUE(compile("int abcdefgh;\nint abcdefgxyzh;\n").contains("'abcdefgh' redeclared"));
    EXPECT_EQ(compile("int abcdefgh;\nint abcdefgi;\n").status, 0);
    auto r = compile("int abcdefghij;\n");
    EXPECT_TRUE(r.body_has("NAME 2 \"abcdefgj\"")) << r.body;
    // continue and register are keywords (they are eight characters long)
    auto k = compile("f() { register int i; for (;;) continue; }\n");
    EXPECT_EQ(k.status, 0) << k.out;
}

TEST(Lexer, StringLimits) {
    std::string s119(119, 'a'), s120(120, 'a');
    auto ok = compile("char *p = \"" + s119 + "\";\n");
    EXPECT_EQ(ok.status, 0) << ok.out;
    EXPECT_NE(ok.body.find("STRING 120 "), std::string::npos);
    EXPECT_EQ(compile("char *p = \"" + s120 + "\";\n").out, "t.c:1: string too long\n");
    EXPECT_EQ(compile("char *p = \"abc;\n").out.rfind("t.c:1: string not terminated\n", 0), 0u);
    auto joined = compile("char *p = \"ab\\\ncd\";\nint y;\n");
    EXPECT_NE(joined.body.find("STRING 5 \"abcd\\x00\""), std::string::npos) << joined.body;
    EXPECT_TRUE(joined.body_has("LINE 3")) << joined.body;  // the joined line end still counts
    auto escapes = compile("char *p = \"a\\tb\\\"\\101\";\n");
    EXPECT_NE(escapes.body.find("STRING 6 \"a\\x09b\\\"A\\x00\""), std::string::npos) << escapes.body;
}

TEST(Lexer, CommentsAndDollarLines) {
    // A comment left open takes the rest of the input: a counted error at its end.
    auto open = compile("int x; /* never closed\nint y;\n");
    EXPECT_EQ(open.out, "t.c:1: comment not terminated\n");
    EXPECT_EQ(open.status, 1);
    auto r = compile("$ ignored line\nint /* a\ncomment */ x;\n");
    EXPECT_EQ(r.status, 0) << r.out;
    // The "$" line is not counted: x is declared on line 1.
    EXPECT_TRUE(r.body_has("LINE 1")) << r.body;
    auto after = compile("$ skipped\n$ skipped\nint x\n");
    EXPECT_EQ(after.out, "t.c:2: at END OF FILE - missing ';' or '{'\n");
}

TEST(Lexer, CrLfLineEnds) {
    auto r = compile("int x;\r\n#define Y 2\r\nint y = Y;\r\nint z\r\n");
    EXPECT_EQ(r.out, "t.c:5: at END OF FILE - missing ';' or '{'\n");
    EXPECT_TRUE(r.body_has("EXPR int NUMBER(int,2)")) << r.body;
}

TEST(Lexer, LongLinesAreSplit) {
    std::string pad136(136 - 7, ' ');
    auto fits = compile("int x;" + pad136 + "\nint y;\n");  // 136 characters and the line end
    EXPECT_EQ(fits.out, "");
    std::string pad137(137 - 6, ' ');
    auto split = compile("int x;" + pad137 + "int y;\nint z;\n");
    EXPECT_EQ(split.out, "t.c:1: input line too long - line split - WARNING\n");
    EXPECT_EQ(split.status, 0);
    EXPECT_TRUE(split.body_has("NAME 3 \"y\""));
    EXPECT_TRUE(split.body_has("LINE 2"));  // no line number is lost or added at the split
}

TEST(Lexer, OperatorsAndCastOpener) {
    EXPECT_EQ(kfront_test::statement_expr("x <<= 2;"),
              "EXPR int SYMREF(2) NUMBER(int,2) SHL(int) SYMREF(2) OPASSIGN(int)");
    // a< <=b is "<" then "<=": a syntax error at "<="
    EXPECT_NE(kfront_test::statement_expr("x < <= 2;").find("<none>"), std::string::npos);
    auto illegal = compile("int x; f() { x = 1 @ 2; }\n");
    EXPECT_TRUE(illegal.contains("t.c:1: illegal operator\n")) << illegal.out;
    // (T) with a typedef name is a cast; (y) with a variable is a parenthesis.
    EXPECT_EQ(kfront_test::statement_expr("x = (T)l;", "typedef int T;"),
              "EXPR int SYMREF(3) CONVERT(long->int) SYMREF(2) ASSIGN(int)");
    EXPECT_EQ(kfront_test::statement_expr("x = (x);"), "EXPR int SYMREF(2) SYMREF(2) ASSIGN(int)");
    // a "(" right after another "(" is looked ahead at too
    EXPECT_EQ(kfront_test::statement_expr("x = ((char)x);"),
              "EXPR int SYMREF(2) CONVERT(int->char) CONVERT(char->int) SYMREF(2) ASSIGN(int)");
    EXPECT_EQ(kfront_test::statement_expr("x = !((unsigned)x == u);"),
              "EXPR int SYMREF(2) CONVERT(int->unsigned) SYMREF(4) EQ(unsigned) NOT(int) SYMREF(2) ASSIGN(int)");
    EXPECT_EQ(kfront_test::statement_expr("x = (char)x;"),
              "EXPR int SYMREF(2) CONVERT(int->char) CONVERT(char->int) SYMREF(2) ASSIGN(int)");
}

}  // namespace
