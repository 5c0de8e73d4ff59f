// Fixed limits: symbol numbers, label numbers, open blocks, the expression type pool, the error
// count and the error gate.
#include <gtest/gtest.h>

#include "harness.hpp"

using kfront_test::compile;

namespace {

std::string globals(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "int v" + std::to_string(i) + ";\n";
    return s;
}

TEST(Limits, SymbolNumbers) {
    // The padding symbol is number 1; 700 globals take 2 to 701.
    auto ok = compile(globals(700));
    EXPECT_EQ(ok.status, 0) << ok.out;
    EXPECT_TRUE(ok.body_has("NAME 701 \"v699\""));
    auto over = compile(globals(701));
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.out, "t.c:701:  FATAL ERROR - \ntoo many runtime symbols, space exhausted\n  compilation aborted.\n");
}

TEST(Limits, OpenBlocks) {
    // Parameters and body count as two blocks; 23 compound statements make 25.
    std::string open(23, '{'), close(23, '}');
    EXPECT_EQ(compile("f() {" + open + close + "}\n").status, 0);
    auto deep = compile("f() {" + open + "{" + "}" + close + "}\n");
    EXPECT_EQ(deep.out, "t.c:1:  FATAL ERROR - \nblock table overflow, too many blocks\n  compilation aborted.\n");
}

TEST(Limits, ExpressionTypePool) {
    // Each cast's type name derives one pointer type, and converting the int 0 to a pointer
    // derives one more: 39 casts need 40 pool records, 40 casts need 41.
    std::string casts;
    for (int i = 0; i < 39; ++i) casts += "(char *)\n";
    EXPECT_EQ(compile("char *p; f() { p = " + casts + "0; }\n").status, 0);
    auto over = compile("char *p; f() { p = (char *)" + casts + "0; }\n");
    EXPECT_EQ(over.out, "t.c:40:  FATAL ERROR - \ntype overflow in expression\n  compilation aborted.\n");
    // The pool is reset at every statement.
    EXPECT_EQ(compile("char *p; f() { p = " + casts + "0; p = " + casts + "0; }\n").status, 0);
}

TEST(Limits, ErrorCountSticksAtItsMaximum) {
    // 65,536 counted errors: a 16-bit count would read 0 and report success.
    std::string source;
    for (int i = 0; i < 65536; ++i) source += "#undef Y\n";
    auto r = compile(source, {}, {"-v"});
    EXPECT_EQ(r.status, 1);
    const std::string summary = "\n65535 Errors detected.  Compilation aborted.\n";
    ASSERT_GE(r.out.size(), summary.size());
    EXPECT_EQ(r.out.substr(r.out.size() - summary.size()), summary);
}

TEST(Limits, LabelNumbers) {
    // The exit label is 1; each if takes three labels, a switch two (its break and table
    // labels): 21,844 ifs and a switch use 1 to 65535. One label more would be written as 0.
    std::string source = "int x;\nf()\n{\n";
    for (int i = 0; i < 21844; ++i) source += "if (x) ;\n";
    source += "switch (x) ;\n";
    auto full = compile(source + "}\n");
    EXPECT_EQ(full.status, 0) << full.out.substr(0, 200);
    EXPECT_TRUE(full.body_has("LABEL 65535"));
    auto over = compile(source + "if (x) ;\n}\n");
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.out, "t.c:21849:  FATAL ERROR - \ntoo many labels, label numbers exhausted\n  compilation aborted.\n");
}

TEST(Limits, NothingIsWrittenAfterTheFirstError) {
    auto r = compile("int a;\nint b = nope;\nint c;\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.body.find("\"c\""), std::string::npos);
    EXPECT_TRUE(r.body_has("NAME 2 \"a\""));
    EXPECT_EQ(r.decl, "");
}

}  // namespace
