// The preprocessor: definitions and their normalised bodies, function-like macros, the
// conditional stack, #line, #list, #include and the expansion limit.
#include <gtest/gtest.h>

#include "harness.hpp"

using kfront_test::compile;
using kfront_test::statement_expr;

namespace {

TEST(Preprocessor, Redefinition) {
    auto same = compile("#define X 1\n#define X 1\nint v = X;\n");
    EXPECT_EQ(same.out, "");
    // Blank runs are normalised, so a differently spaced equal body is the same definition.
    EXPECT_EQ(compile("#define X  1\n#define X 1   /* c */\n").out, "");
    auto changed = compile("#define X 1\n#define X 2\nint v = X;\n");
    EXPECT_EQ(changed.out, "t.c:2: macro redefined\n");
    EXPECT_EQ(changed.status, 1);
    // The new definition holds (the body file stops at the error, so look at a folded test).
    auto holds = compile("#define X 1\n#define X 2\n#if X != 2\nint v = 08;\n#endif\n");
    EXPECT_EQ(holds.out, "t.c:2: macro redefined\n");
    EXPECT_EQ(compile("#undef Y\n").out, "t.c:1: macro not defined\n");
    EXPECT_EQ(compile("#define\n").out, "t.c:1: identifier required in directive\n");
    auto undone = compile("#define Z 3\n#undef Z\nint Z;\n");
    EXPECT_EQ(undone.status, 0);
    EXPECT_TRUE(undone.body_has("NAME 2 \"Z\""));
}

TEST(Preprocessor, DirectiveRecognition) {
    // Only a "#" in the first column starts a directive.
    auto indented = compile("  #define X 1\n");
    EXPECT_TRUE(indented.contains("illegal operator")) << indented.out;
    EXPECT_EQ(compile("#\n").out, "t.c:1: unknown preprocessor directive\n");
    EXPECT_EQ(compile("#if 0\n#\n#bogus\n#endif\n").out,
              "t.c:2: unknown preprocessor directive\nt.c:3: unknown preprocessor directive\n");
    EXPECT_EQ(compile("#debug anything\n#include\n").out, "t.c:2: illegal filename delimiter\n");
}

TEST(Preprocessor, FunctionLikeMacros) {
    EXPECT_EQ(statement_expr("x = F(1,(2,3));", "#define F(a,b) a+b"),
              "EXPR int NUMBER(int,1) NUMBER(int,2) NUMBER(int,3) COMMA(int,int) ADD(int) SYMREF(2) "
              "ASSIGN(int)");
    // A string argument holding a comma stays one argument.
    auto s = compile("#define S(a, b) a\nchar *p = S(\"x,y\", 2);\n");
    EXPECT_NE(s.body.find("STRING 4 \"x,y\\x00\""), std::string::npos) << s.out << s.body;
    // Arguments may continue on the following lines.
    EXPECT_EQ(statement_expr("x = F(1,\n 2);", "#define F(a,b) a-b"),
              "EXPR int NUMBER(int,-1) SYMREF(2) ASSIGN(int)");
    // Parameters are replaced inside the body but not inside its quotes.
    auto q = compile("#define Q(a) \"a\"\nchar *p = Q(1);\n");
    EXPECT_NE(q.body.find("STRING 2 \"a\\x00\""), std::string::npos) << q.body;
    // A name without "(" still collects its arguments, after the message.
    auto missing = compile("#define G(a) a\nint v = G 1);\n");
    EXPECT_TRUE(missing.contains("t.c:2: macro parameter list missing\n")) << missing.out;
}

TEST(Preprocessor, WrongArgumentCountsExpandSafely) {
    // Extra arguments are dropped; parameters without an argument expand to nothing.
    EXPECT_EQ(statement_expr("x = H(5, 6, 7);", "#define H(a,b) a"),
              "EXPR int NUMBER(int,5) SYMREF(2) ASSIGN(int)");
    EXPECT_EQ(statement_expr("x = H(5);", "#define H(a,b) a b"),
              "EXPR int NUMBER(int,5) SYMREF(2) ASSIGN(int)");
    EXPECT_EQ(statement_expr("x = 4 H();", "#define H(a,b) a b"),
              "EXPR int NUMBER(int,4) SYMREF(2) ASSIGN(int)");
    // End of input inside the argument list ends the collection.
    auto eof = compile("#define H(a) a\nint v = H(1");
    EXPECT_EQ(eof.status, 1);
}

TEST(Preprocessor, ExpansionLimit) {
    auto r = compile("#define R R\nint R;\n");
    EXPECT_TRUE(r.contains("t.c:2: macro's nested too deeply\n")) << r.out;
    // Nineteen levels of nesting are fine.
    std::string defs;
    for (int i = 0; i < 19; ++i) defs += "#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + "\n";
    defs += "#define M19 7\n";
    EXPECT_EQ(statement_expr("x = M0;", defs), "EXPR int NUMBER(int,7) SYMREF(2) ASSIGN(int)");
}

TEST(Preprocessor, Conditionals) {
    EXPECT_EQ(statement_expr("x = V;", "#define A\n#ifdef A\n#define V 1\n#else\n#define V 2\n#endif"),
              "EXPR int NUMBER(int,1) SYMREF(2) ASSIGN(int)");
    EXPECT_EQ(statement_expr("x = V;", "#ifndef A\n#define V 1\n#else\n#define V 2\n#endif"),
              "EXPR int NUMBER(int,1) SYMREF(2) ASSIGN(int)");
    EXPECT_EQ(statement_expr("x = V;", "#define N 3\n#if N * 2 == 6\n#define V 1\n#else\n#define V 2\n#endif"),
              "EXPR int NUMBER(int,1) SYMREF(2) ASSIGN(int)");
    // A nested true #if inside a false one stays inactive; #else of an inactive parent too.
    EXPECT_EQ(statement_expr("x = V;", "#define V 1\n#if 0\n#if 1\n#undef V\n#else\n#undef V\n#endif\n#endif"),
              "EXPR int NUMBER(int,1) SYMREF(2) ASSIGN(int)");
    EXPECT_EQ(compile("#else\n#endif\n").out, "t.c:1: inappropriate #else\nt.c:2: inappropriate #endif\n");
    EXPECT_EQ(compile("#if\n#endif\n").out, "t.c:1: missing constant-expression - assumed 0\n");
    EXPECT_EQ(compile("#if 1 +\n#endif\n").out, "t.c:1: at UNKNOWN TOKEN CLASS - missing expression - 1 used\n");
    EXPECT_EQ(compile("#if 1 2\n#endif\n").out, "t.c:1: malformed preprocessor directive\n");
    EXPECT_EQ(compile("#if nothing\n#endif\n").out,
              "t.c:1: at UNKNOWN TOKEN CLASS - 'nothing' undefined symbol\n"
              "t.c:1: at UNKNOWN TOKEN CLASS - integer value required - 1 used\n");
    // An #if in the middle of a declaration does not disturb its tokens.
    EXPECT_EQ(compile("int\n#if 1\nx\n#endif\n;\n").status, 0);
}

TEST(Preprocessor, NestingDepth) {
    std::string twenty, twenty_one;
    for (int i = 0; i < 20; ++i) twenty += "#if 1\n";
    for (int i = 0; i < 20; ++i) twenty += "#endif\n";
    EXPECT_EQ(compile(twenty).out, "");
    for (int i = 0; i < 21; ++i) twenty_one += "#ifdef X\n";
    auto deep = compile(twenty_one);
    EXPECT_EQ(deep.out, "t.c:21: #ifxxx's nested too deeply\n");
}

TEST(Preprocessor, LineAndList) {
    auto line = compile("#line 100\nint x;\n");
    EXPECT_TRUE(line.body_has("LINE 100")) << line.body;
    auto named = compile("#line 7 \"other.c\"\nint x\n");
    EXPECT_EQ(named.out, "\"other.c\":8: at END OF FILE - missing ';' or '{'\n");
    EXPECT_EQ(compile("#line x\n").out, "t.c:1: integer constant required - directive ignored\n");
    auto listed = compile("int a;\n#list on\nint b;\n#list off\nint c;\n");
    EXPECT_EQ(listed.out, "c> int b;\nc> #list off\n");
}

TEST(Preprocessor, IncludeSearch) {
    auto r = compile("#include <a.h>\n#include \"a.h\"\n#include \"none.h\"\n",
                     {{"include/a.h", "int fixed;\n"}, {"a.h", "int local;\n"}});
    EXPECT_TRUE(r.body_has("FILE \"include/a.h\""));
    EXPECT_TRUE(r.body_has("FILE \"a.h\""));
    EXPECT_TRUE(r.body_has("NAME 2 \"fixed\""));
    EXPECT_TRUE(r.body_has("NAME 3 \"local\""));
    EXPECT_EQ(r.out, "t.c:3: can't open include file\n");
    // The -I path is tried after the including file's directory; line numbers resume after it.
    auto i = compile("#include \"h.h\"\nint after\n", {{"dir/h.h", "int inc;\n"}}, {"-Idir/"});
    EXPECT_EQ(i.out, "t.c:3: at END OF FILE - missing ';' or '{'\n");
    EXPECT_TRUE(i.body_has("FILE \"dir/h.h\""));
}

}  // namespace
