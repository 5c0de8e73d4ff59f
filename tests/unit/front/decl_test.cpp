// Declarations, initializers and statements: the records they write and their diagnostics.
#include <gtest/gtest.h>

#include "harness.hpp"

using kfront_test::compile;

namespace {

TEST(Declarations, StaticInitializers) {
    // The text plus its terminator takes 4 bytes. In t that leaves 6 - 4 = 2 bytes, which a second
    // STRING record fills with zeros.
    auto s = compile("char s[] = \"abc\";\nchar t[6] = \"abc\";\n");
    EXPECT_EQ(s.out, "");
    // s gets the dimension 4 (no storage reserved since the data follows)
    EXPECT_NE(s.body.find("NAME 2 \"s\"\nDEFINE 2 0 1\nSTRING 4 \"abc\\x00\"\n"), std::string::npos) << s.body;
    EXPECT_NE(s.body.find("STRING 4 \"abc\\x00\"\nSTRING 2 \"\\x00\\x00\"\n"), std::string::npos) << s.body;
    // Even without its terminator the text has 3 characters, one more than the array holds.
    EXPECT_EQ(compile("char u[2] = \"abc\";\n").out, "t.c:1: at OPERATOR ;   - too many characters in string\n");
    // Members without an initializer are written as zeros of their own type, here an int
    // expression stored as DATA char.
    auto st = compile("struct { int a; char b; } x = { 1 };\n");
    EXPECT_NE(st.body.find("EXPR int NUMBER(int,1)\nDATA int\nEXPR int NUMBER(int,0)\nDATA char\n"), std::string::npos) << st.body;
    // The dimension is fixed by the list before n is compiled: 3 elements of 2 bytes give 6.
    auto arr = compile("int a[] = { 1, 2, 3 };\nint n = sizeof a;\n");
    EXPECT_TRUE(arr.body_has("EXPR int NUMBER(int,6)")) << arr.body;
    // The inner braces close the first row after one value, so its second element is filled with
    // 0. The unbraced 2 and 3 then fill the second row.
    auto nested = compile("int m[2][2] = { { 1 }, 2, 3 };\n");
    EXPECT_EQ(nested.out, "");
    EXPECT_NE(nested.body.find("NUMBER(int,1)\nDATA int\nEXPR int NUMBER(int,0)\nDATA int\nEXPR int NUMBER(int,2)\nDATA int\nEXPR int NUMBER(int,3)\nDATA int\n"), std::string::npos) << nested.body;
    // Symbol numbers start at 2 and follow the declarations, so x is 2, p is 3 and y is 4. The
    // offset in y + 2 is in bytes: 2 elements of 2 bytes give 4.
    auto addr = compile("int x; int *p = &x; int y[4]; int *q = y + 2; char *r = \"s\";\n");
    EXPECT_EQ(addr.out, "");
    EXPECT_TRUE(addr.body_has("EXPR pointer SYMREF(2) ADDR(pointer)"));
    EXPECT_TRUE(addr.body_has("EXPR pointer SYMREF(4) ADDR(pointer) NUMBER(int,4) ADD(pointer)"));
    // Int constants are 16 bits wide and shown signed: 0xFF00 is 65280, and 65280 - 65536 = -256.
    auto port = compile("char *port = (char *)0xFF00;\nint n = (int)&port;\n");
    EXPECT_EQ(port.out, "");
    EXPECT_TRUE(port.body_has("EXPR pointer NUMBER(int,-256) CONVERT(int->pointer)")) << port.body;
    // A static needs a value known before the program runs. The constant 1 qualifies, but the
    // address of the automatic a does not exist until f is entered.
    EXPECT_EQ(compile("f() { static int z = 1; int a; static int *b = &a; }\n").out,
              "t.c:1: at OPERATOR ;   - illegal initialization\n");
    // The message comes at the first surplus value, and skipping to the brace keeps further ones
    // from being reported.
    EXPECT_EQ(compile("int a[2] = { 1, 2, 3 };\n").out,
              "t.c:1: at CONSTANT 3 - too many initializers - skipping to '}'\n");
    // The comparison stops after 44 characters, in the middle of a word, so the end of this
    // message is left open.
    EXPECT_EQ(compile("union u { int i; char c; } v = { 1 };\n").out.substr(0, 44),
              "t.c:1: at OPERATOR {   - can't initialize un");
}

TEST(Declarations, AutomaticInitializersFollowTheBlock) {
    auto r = compile("f()\n{\n\tint a = 1, b;\n\tchar c = a;\n\tb = 2;\n}\n");
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.body.find("BLOCK 5\nLINE 5\nEXPR int NUMBER(int,1) SYMREF(3) ASSIGN(int)\n"
                          "EXPR char SYMREF(3) CONVERT(int->char) SYMREF(5) ASSIGN(char)\n"),
              std::string::npos)
        << r.body;
    // Static initializers between them reset the expression pool after each data record; the
    // pending assignments keep their pointer types (a freed type shows under the sanitizers).
    auto mixed = compile("int g;\nf()\n{\n\tint *p = &g;\n\tstatic char *q = (char *)1;\n"
                         "\tregister char *r = (char *)&g + 1;\n"
                         "\tstatic int t[2] = { (int)(char *)2, 3 };\n\treturn *p;\n}\n");
    EXPECT_EQ(mixed.out, "");
    // With g 2, f 3, p 4, q 5 and r 6, only the automatic p and the register r appear here, next
    // to each other although statics were declared between them. The step of r is 1 and not 2,
    // since the cast makes it a char pointer.
    EXPECT_NE(mixed.body.find("BLOCK 4\nLINE 8\nEXPR pointer SYMREF(2) ADDR(pointer) SYMREF(4) ASSIGN(pointer)\n"
                              "EXPR pointer SYMREF(2) ADDR(pointer) NUMBER(int,1) ADD(pointer) SYMREF(6) "
                              "ASSIGN(pointer)\n"),
              std::string::npos)
        << mixed.body;
    // After the first message the value is still compiled as an assignment to the array, which
    // brings the second message.
    EXPECT_EQ(compile("f() { auto int a[2] = 1; }\n").out,
              "t.c:1: at CONSTANT 1 - can't initialize auto aggregates\n"
              "t.c:1: at OPERATOR ;   - illegal operand type for assignment\n");
    EXPECT_EQ(compile("f() { int a = ; }\n").out, "t.c:1: at OPERATOR ;   - missing initializer - assumed 0\n");
}

TEST(Declarations, DeclarationDiagnostics) {
    // A message names the token being read when the error was noticed, often one past the culprit:
    // a redeclared x is reported at the semicolon behind it. An empty out means that the source
    // compiles without any message.
    struct Case {
        const char* source;
        const char* out;
    } cases[] = {
        {"int x; int x;\n", "t.c:1: at OPERATOR ;   - 'x' redeclared\n"},
        {"int x; extern int x;\n", "t.c:1: at OPERATOR ;   - 'x' redeclared\n"},
        {"int f(); int f() { }\n", ""},
        {"int f(a) { }\n", "t.c:1: at OPERATOR {   - 'a' undeclared\n"},
        {"int f(a) int c; { }\n", "t.c:1: at OPERATOR ;   - 'c' not a parameter\nt.c:1: at OPERATOR {   - 'a' undeclared\n"},
        {"int a[];\n", "t.c:1: at OPERATOR ;   - 'a' missing dimension - 0 assumed\n"},
        {"extern int a[];\n", ""},
        {"int f() = 1;\n", "t.c:1: at CONSTANT 1 - can't initialize function - skipping to ';'\n"},
        {"int f() = 1", "t.c:1: at CONSTANT 1 - can't initialize function - skipping to ';'\nt.c:2: at END OF FILE - ';' required\n"},
        {"int f(a); int y;\n", "t.c:1: at IDENTIFIER y - unused parameter list in previous declarator\n"},
        {"int (*g)(a);\n", "t.c:1: at IDENTIFIER a - inappropriate formal parameter list\n"},
        {"f(s) struct t { int a; } s; { }\n", "t.c:1: at OPERATOR ;   - illegal parameter type\n"},
        {"}\n", "t.c:1: at OPERATOR }   - missing identifier\n"},
        {"int f() { } }\n", "t.c:1: at END OF FILE - too many '}'s\n"},
        {"int a b;\n", "t.c:1: at IDENTIFIER b - missing ';' or '{'\n"},
    };
    // The whole output is compared, so a needless follow-on message fails the case too.
    for (const auto& c : cases) EXPECT_EQ(compile(c.source).out, c.out) << c.source;
}

TEST(Declarations, CharParametersArePadded) {
    // The second number of DEFINE is a size in bytes. The char a (symbol 3) takes 1 byte, and a
    // nameless 1-byte entry under symbol 1 fills it up to the 2 bytes of an int before b (symbol
    // 4) follows.
    auto r = compile("int f(a, b) char a; int b; { }\n");
    EXPECT_NE(r.body.find("DEFINE 3 1 6\nDEFINE 1 1 6\nDEFINE 4 2 6\nCODESECT\nDEFINE 2 0 1\nFUNCTION 4 2\n"), std::string::npos) << r.body;
    // float parameters are double, array parameters pointers
    auto adj = compile("f(d, v) float d; int v[]; { }\n");
    // The sizes show the adjusted types: 8 bytes for the double d and 2 for the pointer v.
    EXPECT_NE(adj.body.find("DEFINE 3 8 6\nDEFINE 4 2 6\n"), std::string::npos) << adj.body;
}

TEST(Declarations, BlockScopeExternSurvivesTheBlock) {
    // The use of e after the inner block must find the same symbol, so there is no message, and
    // the external reference is written to the declaration file under its number 3.
    auto r = compile("f() { { extern int e; } e = 1; }\n");
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.decl.find("EXTREF 3 \"e\""), std::string::npos) << r.decl;
}

TEST(Statements, ControlFlowDiagnostics) {
    struct Case {
        const char* body;
        const char* out;
    } cases[] = {
        {"break;", "t.c:2: at OPERATOR ;   - inappropriate 'break' - ignored\n"},
        {"continue;", "t.c:2: at OPERATOR ;   - inappropriate 'continue' - ignored\n"},
        {"case 1: ;", "t.c:2: at OPERATOR ;   - inappropriate 'case'\n"},
        {"default: ;", "t.c:2: at OPERATOR ;   - inappropriate 'default' label\n"},
        {"switch (x) { case 1: case 1: ; }", "t.c:2: at OPERATOR ;   - duplicate 'case'\n"},
        {"switch (x) { case x: ; }", "t.c:2: at OPERATOR :   - integer constant required - 1 used\n"},
        {"switch (x) { default: default: ; }", "t.c:2: at OPERATOR ;   - multiple 'default' labels\n"},
        {"lab: lab: ;", "t.c:2: at OPERATOR ;   - 'lab' multiply defined label\n"},
        {"x: ;", "t.c:2: at OPERATOR ;   - 'x' multiply defined label\n"},
        {"goto x;", "t.c:2: at OPERATOR ;   - 'x' identifier must be a label\n"},
        {"goto nowhere;", "t.c:3: at OPERATOR }   - 'nowhere' label referenced but never defined\n"},
        {"goto 5;", "t.c:2: at CONSTANT 5 - identifier required\n"},
        {"do x = 1; until (x);", "t.c:2: at IDENTIFIER until - 'while' expected\n"},
        {"if x) ;", "t.c:2: at IDENTIFIER x - missing '('\n"},
        {"if (x ;", "t.c:2: at OPERATOR ;   - missing ')'\n"},
        {"x = 1", "t.c:3: at OPERATOR }   - ';' required\n"},
        {"else ;", "t.c:2: at KEYWORD else - missing '}'\n"},
    };
    for (const auto& c : cases) {
        auto r = compile(std::string("int x;\nf() { ") + c.body + "\n}\n");
        // Only the start of the output is compared, because a broken statement may draw further
        // messages after the expected one.
        EXPECT_TRUE(r.out.rfind(c.out, 0) == 0) << c.body << "\n" << r.out;
    }
}

TEST(Statements, ShortCircuitConditions) {
    // labels: f's exit 1; T 2, F 3; then one "n" label per logical node
    auto both = compile("int a, b, c, x;\nf() { if (a && (b || c)) x = 1; }\n");
    // SYMREF and label numbers are separate series: SYMREF(2) is a, while label 2 is the true
    // branch. A false a goes straight to 3 without testing b or c. A true b goes to 2, and only
    // when c fails as well is the final JUMP 3 reached.
    EXPECT_NE(both.body.find("EXPR int SYMREF(2)\nJUMPFALSE int 3\nEXPR int SYMREF(3)\nJUMPTRUE int 2\n"
                             "EXPR int SYMREF(4)\nJUMPTRUE int 2\nJUMP 3\nLABEL 2\n"),
              std::string::npos) << both.body;
    auto either = compile("int a, b, c, x;\nf() { if ((a || b) && c) x = 1; }\n");
    // Here a true a or b does not settle the result, since c must still be tested. Both therefore
    // jump to the extra label 4 in front of that test, and when both are false JUMP 3 skips it.
    EXPECT_NE(either.body.find("EXPR int SYMREF(2)\nJUMPTRUE int 4\nEXPR int SYMREF(3)\nJUMPTRUE int 4\n"
                               "JUMP 3\nLABEL 4\nEXPR int SYMREF(4)\nJUMPFALSE int 3\nEXPR int NUMBER(int,1)"),
              std::string::npos) << either.body;
    auto chain = compile("int a, b, c, x;\nf() { while (a && b && c) x = 1; }\n");
    // All three tests share the false target 4. After the last one control falls into the loop
    // body, so no jump to a true label is needed.
    EXPECT_NE(chain.body.find("LABEL 2\nEXPR int SYMREF(2)\nJUMPFALSE int 4\nEXPR int SYMREF(3)\nJUMPFALSE int 4\n"
                              "EXPR int SYMREF(4)\nJUMPFALSE int 4\nEXPR int NUMBER(int,1)"),
              std::string::npos) << chain.body;
}

TEST(Statements, LoopsAndSwitchRecords) {
    auto r = compile("int x;\nf() { for (;;) ; if () x; do { continue; } while (x); }\n");
    EXPECT_EQ(r.out, "");
    // for (;;) writes no conditional jump; if () compiles its statement unconditionally
    EXPECT_NE(r.body.find("LABEL 2\nLABEL 3\nJUMP 2\nLABEL 5\nEXPR int SYMREF(2)\nLABEL 7\n"), std::string::npos) << r.body;
    // do: continue goes to C, placed before the condition
    EXPECT_NE(r.body.find("LABEL 9\nJUMP 10\nLABEL 10\nEXPR int SYMREF(2)\nJUMPFALSE int 13\nJUMP 9\nLABEL 13\n"), std::string::npos) << r.body;
}

}  // namespace
