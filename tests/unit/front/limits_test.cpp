// Fixed limits: symbol numbers, open blocks, the expression type pool, and the error gate.
#include <gtest/gtest.h>

#include "harness.hpp"

using front_test::compile;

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

TEST(Limits, NothingIsWrittenAfterTheFirstError) {
    auto r = compile("int a;\nint b = nope;\nint c;\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.body.find("\"c\""), std::string::npos);
    EXPECT_TRUE(r.body_has("NAME 2 \"a\""));
    EXPECT_EQ(r.decl, "");
}

}  // namespace
