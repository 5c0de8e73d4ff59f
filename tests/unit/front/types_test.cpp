// Type sizes (short is one byte, structs are unpadded), sizeof forms, and the structural type
// comparison used for redeclarations and members.
#include <gtest/gtest.h>

#include "harness.hpp"

using kfront_test::compile;
using kfront_test::statement_expr;

namespace {

struct SizeCase {
    const char* decls;
    const char* expression;
    int size;
};

TEST(Types, SizesOfTypesAndObjects) {
    const SizeCase cases[] = {
        {"", "sizeof(char)", 1},
        {"", "sizeof(short)", 1},
        {"", "sizeof(short int)", 1},
        {"", "sizeof(int)", 2},
        {"", "sizeof(unsigned)", 2},
        {"", "sizeof(long)", 4},
        {"", "sizeof(float)", 4},
        {"", "sizeof(double)", 8},
        {"", "sizeof(long float)", 8},
        {"", "sizeof(char *)", 2},
        {"", "sizeof(int (*)())", 2},
        {"", "sizeof(int [3][4])", 24},
        {"struct cl { char c; long l; };", "sizeof(struct cl)", 5},
        {"union ul { char c; long l; };", "sizeof(union ul)", 4},
        {"struct n { struct n *next; char name[7]; };", "sizeof(struct n)", 9},
        {"int a[10];", "sizeof a", 20},
        {"int a[10];", "sizeof(a)", 20},
        {"int m[3][4];", "sizeof m[1]", 8},
        {"int m[3][4];", "sizeof m", 24},
        {"char *cp;", "sizeof cp", 2},
        {"long lg;", "sizeof lg", 4},
        // a member of array type: the size of the array, as for a named array
        {"struct sa { int k; char text[10]; } sv;", "sizeof sv.text", 10},
        {"struct sa { int k; char text[10]; } *sp;", "sizeof sp->text", 10},
        {"typedef char NAME8[8];", "sizeof(NAME8)", 8},
    };
    for (const auto& c : cases) {
        std::string expected = "EXPR int NUMBER(int," + std::to_string(c.size) + ") SYMREF(2) ASSIGN(int)";
        EXPECT_EQ(statement_expr(std::string("x = ") + c.expression + ";", c.decls), expected) << c.expression;
    }
}

TEST(Types, DefineRecordsCarryTheSizes) {
    auto r = compile("short s; char c; long l; double d; struct { char c; long l; } sc; char *p;\n");
    EXPECT_TRUE(r.body_has("DEFINE 2 1 1"));  // short: 1 byte
    EXPECT_TRUE(r.body_has("DEFINE 3 1 1"));
    EXPECT_TRUE(r.body_has("DEFINE 4 4 1"));
    EXPECT_TRUE(r.body_has("DEFINE 5 8 1"));
    EXPECT_TRUE(r.body_has("DEFINE 6 5 1"));  // no alignment padding
    EXPECT_TRUE(r.body_has("DEFINE 7 2 1"));
}

TEST(Types, MemberOffsets) {
    EXPECT_EQ(statement_expr("x = st.b;", "struct { char a; int b; long c; } st;"),
              "EXPR int SYMREF(9) ADDR(pointer) NUMBER(int,1) ADD(pointer) INDIR(int) SYMREF(2) ASSIGN(int)");
    EXPECT_EQ(statement_expr("l = un.c;", "union { char a; int b; long c; } un;"),
              "EXPR long SYMREF(9) ADDR(pointer) INDIR(long) SYMREF(3) ASSIGN(long)");
    // a.b.c is one address: the offsets are added at folding time.
    EXPECT_EQ(statement_expr("x = o.in.c;",
                             "struct inner { int b; int c; }; struct outer { char a; struct inner in; } o;"),
              "EXPR int SYMREF(9) ADDR(pointer) NUMBER(int,3) ADD(pointer) INDIR(int) SYMREF(2) ASSIGN(int)");
}

TEST(Types, StructDiagnostics) {
    EXPECT_EQ(compile("struct s *p;\n").out, "t.c:1: at OPERATOR *   - missing structure/union definition\n");
    EXPECT_EQ(compile("struct s { int a; };\nunion s *p;\n").out, "t.c:2: at OPERATOR *   - type clash\n");
    EXPECT_EQ(compile("struct s { int a; struct s b; };\n").out,
              "t.c:1: at OPERATOR }   - recursive structure/union - changed to pointer\n");
    EXPECT_EQ(compile("struct s { int f(); };\n").out,
              "t.c:1: at OPERATOR }   - function illegal as structure/union member\n");
    // Members share one name space: the same name needs the same offset and type.
    // The second report from the same site at the same token is swallowed and skips the "}".
    EXPECT_EQ(compile("struct a { int x; int y; };\nstruct b { int y; int x; };\n").out,
              "t.c:2: at OPERATOR }   - 'y' member offset or type redefined\n"
              "t.c:2: at OPERATOR ;   - missing '}'\n");
    EXPECT_EQ(compile("struct a { int x; int y; };\nstruct b { int y; };\n").out,
              "t.c:2: at OPERATOR }   - 'y' member offset or type redefined\n");
    EXPECT_EQ(compile("struct a { int x; };\nstruct b { int x; char c; };\n").out, "");
    EXPECT_EQ(compile("struct s { int a; };\nstruct s { int b; };\n").out,
              "t.c:2: at OPERATOR {   - 's' redeclared\n");
}

TEST(Types, SelfReferentialStructsCompareEqual) {
    // Two declarations of a function returning a pointer to a self-referential struct agree.
    auto r = compile("struct n { struct n *next; int v; };\nstruct n *f();\nstruct n *f() { return 0; }\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0);
    // Different return types do not.
    EXPECT_EQ(compile("int *f();\nchar *f() { return 0; }\n").out,
              "t.c:2: at OPERATOR {   - 'f' redeclared\n");
}

TEST(Types, IllegalCombinations) {
    EXPECT_TRUE(compile("typedef int F();\nF f();\n").contains("illegal type combination"));
    EXPECT_TRUE(compile("int f()[3];\n").contains("illegal type combination"));
    EXPECT_TRUE(compile("struct s { int a; };\nstruct s f();\n").contains("illegal type combination"));
    EXPECT_TRUE(compile("typedef int F();\nF a[3];\n").contains("illegal type combination"));
    EXPECT_EQ(compile("int (*fp)();\nint (*fa[3])();\n").out, "");
}

}  // namespace
