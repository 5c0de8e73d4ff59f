// Expressions: folding of int constants, conversions, pointer arithmetic, the degenerate
// unsigned comparisons, member access, calls and the operand checks.
#include <gtest/gtest.h>

#include "harness.hpp"

using kfront_test::compile;
using kfront_test::statement_expr;

namespace {

// Symbols of the harness: x 2 (int), l 3 (long), u 4 (unsigned), c 5 (char), s 6 (short),
// p 7 and q 8 (int pointers).
struct ExprCase {
    // Becomes the whole body of f, behind the harness's declarations.
    const char* statement;
    // The expected record in postfix order: operands come before their operator, and an assignment
    // lists the value first and the target last.
    const char* expr;
};

// Results wrap to 16 bits: 300 * 300 is 90000, and 90000 - 65536 = 24464. Precedence shows in 6 &
// 3 | 8 ^ 1, which is 2 | 9 = 11. The four comparisons add up as 1 + 1 + 0 + 0 = 2. A long product
// is left for run time, yet negating a long constant is still folded.
TEST(Expressions, FoldingOfIntConstants) {
    const ExprCase cases[] = {
        {"x = 2 * 3 + 4;", "EXPR int NUMBER(int,10) SYMREF(2) ASSIGN(int)"},
        {"x = -5;", "EXPR int NUMBER(int,-5) SYMREF(2) ASSIGN(int)"},
        {"x = ~0;", "EXPR int NUMBER(int,-1) SYMREF(2) ASSIGN(int)"},
        {"x = 7 / 2;", "EXPR int NUMBER(int,3) SYMREF(2) ASSIGN(int)"},
        {"x = -7 / 2;", "EXPR int NUMBER(int,-3) SYMREF(2) ASSIGN(int)"},     // toward zero
        {"x = -7 % 2;", "EXPR int NUMBER(int,-1) SYMREF(2) ASSIGN(int)"},
        {"x = 32767 + 1;", "EXPR int NUMBER(int,-32768) SYMREF(2) ASSIGN(int)"},
        {"x = 0x7FFF + 1;", "EXPR int NUMBER(int,-32768) SYMREF(2) ASSIGN(int)"},  // modulo 2^16
        {"x = 300 * 300;", "EXPR int NUMBER(int,24464) SYMREF(2) ASSIGN(int)"},
        {"x = 1 << 15;", "EXPR int NUMBER(int,-32768) SYMREF(2) ASSIGN(int)"},
        {"x = -16 >> 2;", "EXPR int NUMBER(int,-4) SYMREF(2) ASSIGN(int)"},   // sign propagates
        {"x = (3 < 4) + (4 == 4) + (2 >= 3) + (5 != 5);", "EXPR int NUMBER(int,2) SYMREF(2) ASSIGN(int)"},
        {"x = 6 & 3 | 8 ^ 1;", "EXPR int NUMBER(int,11) SYMREF(2) ASSIGN(int)"},
        {"x = 1 ? 4 : x;", "EXPR int NUMBER(int,4) SYMREF(2) ASSIGN(int)"},
        {"x = 0 ? x : 9;", "EXPR int NUMBER(int,9) SYMREF(2) ASSIGN(int)"},
        // not folded: division by 0, the overflowing quotient, shifts outside 0 to 15, longs
        {"x = 5 / 0;", "EXPR int NUMBER(int,5) NUMBER(int,0) DIV(int) SYMREF(2) ASSIGN(int)"},
        {"x = 5 % 0;", "EXPR int NUMBER(int,5) NUMBER(int,0) MOD(int) SYMREF(2) ASSIGN(int)"},
        {"x = (-32767 - 1) / -1;", "EXPR int NUMBER(int,-32768) NUMBER(int,-1) DIV(int) SYMREF(2) ASSIGN(int)"},
        // 32768 is a long constant, so -32768 is too
        {"l = -32768;", "EXPR long NUMBER(long,-32768) SYMREF(3) ASSIGN(long)"},
        {"x = 1 << 16;", "EXPR int NUMBER(int,1) NUMBER(int,16) SHL(int) SYMREF(2) ASSIGN(int)"},
        {"x = 1 >> -1;", "EXPR int NUMBER(int,1) NUMBER(int,-1) SHR(int) SYMREF(2) ASSIGN(int)"},
        {"l = 2L * 3;", "EXPR long NUMBER(long,2) NUMBER(int,3) CONVERT(int->long) MUL(long) SYMREF(3) ASSIGN(long)"},
        {"l = -(1L);", "EXPR long NUMBER(long,-1) SYMREF(3) ASSIGN(long)"},
        {"x = 1.5 > 0;", "EXPR int NUMBER(double, 1.5) NUMBER(int,0) CONVERT(int->double) GT(double) SYMREF(2) ASSIGN(int)"},
    };
    // When no expression was written, statement_expr returns the diagnostics instead, so a failure
    // here shows why.
    for (const auto& c : cases) EXPECT_EQ(statement_expr(c.statement), c.expr) << c.statement;
}

TEST(Expressions, NegatedDoubleChangesItsSign) {
    // The blank in "- -2.5" is needed, because two adjacent minus signs would be read as a
    // decrement.
    auto r = compile("double d = -1.5;\ndouble e = - -2.5;\n");
    EXPECT_TRUE(r.body_has("EXPR double NUMBER(double,-1.5)")) << r.body;
    // A positive double is dumped with a blank where the minus sign would stand, so the space
    // after the comma belongs to the expected text.
    EXPECT_TRUE(r.body_has("EXPR double NUMBER(double, 2.5)")) << r.body;
}

// Char and short operands are widened to int before arithmetic, and int meets unsigned as
// unsigned, so x + u becomes long only at the assignment. In c += 1 the sum is formed as int,
// converted back to char, and the target is then named a second time. COMMA, ANDAND and OROR list
// the type of their right operand first. Plain conditions are not widened: c in c ? x : l stays a
// char, as QUEST(long,char) shows.
TEST(Expressions, ConversionsAndAssignments) {
    const ExprCase cases[] = {
        {"x = 5;", "EXPR int NUMBER(int,5) SYMREF(2) ASSIGN(int)"},
        {"c = x;", "EXPR char SYMREF(2) CONVERT(int->char) SYMREF(5) ASSIGN(char)"},
        {"x = c + s;", "EXPR int SYMREF(5) CONVERT(char->int) SYMREF(6) CONVERT(short->int) ADD(int) SYMREF(2) ASSIGN(int)"},
        {"l = x + u;", "EXPR long SYMREF(2) CONVERT(int->unsigned) SYMREF(4) ADD(unsigned) CONVERT(unsigned->long) SYMREF(3) ASSIGN(long)"},
        {"x += c;", "EXPR int SYMREF(2) SYMREF(5) CONVERT(char->int) ADD(int) SYMREF(2) OPASSIGN(int)"},
        {"c += 1;", "EXPR char SYMREF(5) CONVERT(char->int) NUMBER(int,1) ADD(int) CONVERT(int->char) SYMREF(5) OPASSIGN(char)"},
        {"p = 0;", "EXPR pointer NUMBER(int,0) CONVERT(int->pointer) SYMREF(7) ASSIGN(pointer)"},
        {"x = p;", "EXPR int SYMREF(7) CONVERT(pointer->int) SYMREF(2) ASSIGN(int)"},
        {"x = !c;", "EXPR int SYMREF(5) CONVERT(char->int) NOT(int) SYMREF(2) ASSIGN(int)"},
        {"x = -u;", "EXPR int SYMREF(4) NEG(unsigned) CONVERT(unsigned->int) SYMREF(2) ASSIGN(int)"},
        {"x = x, l;", "EXPR long SYMREF(2) SYMREF(2) ASSIGN(int) SYMREF(3) COMMA(long,int)"},
        {"x = x > 0 && c || u;", "EXPR int SYMREF(2) NUMBER(int,0) GT(int) SYMREF(5) ANDAND(char,int) SYMREF(4) OROR(unsigned,int) SYMREF(2) ASSIGN(int)"},
        {"x = c ? x : l;", "EXPR int SYMREF(5) SYMREF(2) CONVERT(int->long) SYMREF(3) COLON(long) QUEST(long,char) CONVERT(long->int) SYMREF(2) ASSIGN(int)"},
    };
    for (const auto& c : cases) EXPECT_EQ(statement_expr(c.statement), c.expr) << c.statement;
}

// An int has 2 bytes, so offsets are scaled by 2: p + 1 adds 2 and p[3] adds 6, both worked out at
// compile time, while a variable index gets a MUL record. A difference goes the other way, with
// the byte distance divided by 2. A long index is scaled as a long and only then converted to a
// pointer. The increment p++ carries its step of 2 in the record, and &*q cancels out to q.
TEST(Expressions, PointerArithmetic) {
    const ExprCase cases[] = {
        {"p = p + 1;", "EXPR pointer SYMREF(7) NUMBER(int,2) ADD(pointer) SYMREF(7) ASSIGN(pointer)"},
        {"p = 1 + p;", "EXPR pointer NUMBER(int,2) SYMREF(7) ADD(pointer) SYMREF(7) ASSIGN(pointer)"},
        {"p = p - x;", "EXPR pointer SYMREF(7) SYMREF(2) NUMBER(int,2) MUL(int) SUB(pointer) SYMREF(7) ASSIGN(pointer)"},
        {"x = p - q;", "EXPR int SYMREF(7) SYMREF(8) SUB(int) NUMBER(int,2) DIV(int) SYMREF(2) ASSIGN(int)"},
        {"p = p + l;", "EXPR pointer SYMREF(7) SYMREF(3) NUMBER(int,2) CONVERT(int->long) MUL(long) CONVERT(long->pointer) ADD(pointer) SYMREF(7) ASSIGN(pointer)"},
        {"p++;", "EXPR pointer SYMREF(7) NUMBER(int,2) POSTINC(pointer)"},
        {"--x;", "EXPR int SYMREF(2) NUMBER(int,1) PREDEC(int)"},
        {"x = *p;", "EXPR int SYMREF(7) INDIR(int) SYMREF(2) ASSIGN(int)"},
        {"x = p[3];", "EXPR int SYMREF(7) NUMBER(int,6) ADD(pointer) INDIR(int) SYMREF(2) ASSIGN(int)"},
        {"p = &x;", "EXPR pointer SYMREF(2) ADDR(pointer) SYMREF(7) ASSIGN(pointer)"},
        {"p = &*q;", "EXPR pointer SYMREF(8) SYMREF(7) ASSIGN(pointer)"},
        {"x = p == 0;", "EXPR int SYMREF(7) NUMBER(int,0) CONVERT(int->pointer) EQ(pointer) SYMREF(2) ASSIGN(int)"},
    };
    for (const auto& c : cases) EXPECT_EQ(statement_expr(c.statement), c.expr) << c.statement;
}

// An unsigned value is never below 0, so u < 0 is known to be 0 and u >= 0 to be 1. The comma
// still evaluates u before yielding the constant. The remaining orderings against 0 reduce to
// equality: u > 0 means u != 0, and u <= 0 means u == 0. With the 0 on the left the operands are
// swapped first, so both spellings give the same record.
TEST(Expressions, DegenerateUnsignedComparisons) {
    const ExprCase cases[] = {
        {"x = u < 0;", "EXPR int SYMREF(4) NUMBER(int,0) COMMA(int,unsigned) SYMREF(2) ASSIGN(int)"},
        {"x = 0 > u;", "EXPR int SYMREF(4) NUMBER(int,0) COMMA(int,unsigned) SYMREF(2) ASSIGN(int)"},
        {"x = u >= 0;", "EXPR int SYMREF(4) NUMBER(int,1) COMMA(int,unsigned) SYMREF(2) ASSIGN(int)"},
        {"x = 0 <= u;", "EXPR int SYMREF(4) NUMBER(int,1) COMMA(int,unsigned) SYMREF(2) ASSIGN(int)"},
        {"x = 0 < u;", "EXPR int SYMREF(4) NUMBER(int,0) CONVERT(int->unsigned) NE(unsigned) SYMREF(2) ASSIGN(int)"},
        {"x = u > 0;", "EXPR int SYMREF(4) NUMBER(int,0) CONVERT(int->unsigned) NE(unsigned) SYMREF(2) ASSIGN(int)"},
        {"x = u <= 0;", "EXPR int SYMREF(4) NUMBER(int,0) CONVERT(int->unsigned) EQ(unsigned) SYMREF(2) ASSIGN(int)"},
        {"x = 0 >= u;", "EXPR int SYMREF(4) NUMBER(int,0) CONVERT(int->unsigned) EQ(unsigned) SYMREF(2) ASSIGN(int)"},
        // a comparison with 1, or an equality with 0, stays as written
        {"x = u < 1;", "EXPR int SYMREF(4) NUMBER(int,1) CONVERT(int->unsigned) LT(unsigned) SYMREF(2) ASSIGN(int)"},
        {"x = u == 0;", "EXPR int SYMREF(4) NUMBER(int,0) CONVERT(int->unsigned) EQ(unsigned) SYMREF(2) ASSIGN(int)"},
    };
    for (const auto& c : cases) EXPECT_EQ(statement_expr(c.statement), c.expr) << c.statement;
    // The fixed result draws a warning, which leaves the exit status at 0.
    auto r = compile("unsigned u; f() { u < 0; }\n");
    EXPECT_EQ(r.out, "t.c:1: at OPERATOR ;   - degenerate unsigned comparison - WARNING\n");
    EXPECT_EQ(r.status, 0);
    // The neighbouring comparisons have no fixed result and must stay silent.
    EXPECT_EQ(compile("unsigned u; f() { u == 0; u < 1; }\n").out, "");
}

TEST(Expressions, CallsAndMembers) {
    // The harness uses the symbols up to 8, so g is 9. NIL stands in for the empty argument list,
    // so CALL has two operands here too.
    EXPECT_EQ(statement_expr("x = g();", "int g();"), "EXPR int SYMREF(9) NIL(int) CALL(int) SYMREF(2) ASSIGN(int)");
    // Each argument gets its own ARG record with the type it is passed in: the char is widened to
    // int, while the long stays as it is. COMMA joins them in source order.
    EXPECT_EQ(statement_expr("g(c, l);", "int g();"),
              "EXPR int SYMREF(9) SYMREF(5) CONVERT(char->int) ARG(int) SYMREF(3) ARG(long) COMMA(long,int) CALL(int)");
    // an undeclared function is an implicit external without a message
    auto r = compile("f() { h(1); }\n");
    EXPECT_EQ(r.out, "");
    // f is symbol 2, so h gets 3 when the call first mentions it.
    EXPECT_TRUE(r.decl.find("EXTREF 3 \"h\"") != std::string::npos) << r.decl;
    // The member b lies at offset 1, directly behind the char, so no padding is put between
    // members. The tag sb takes no number: sp is 9.
    EXPECT_EQ(statement_expr("x = sp->b;", "struct sb { char a; int b; } *sp;"),
              "EXPR int SYMREF(9) NUMBER(int,1) ADD(pointer) INDIR(int) SYMREF(2) ASSIGN(int)");
    // sv is the structure itself, so its address is taken first, whereas sp above already held
    // one. Taking the address of the member leaves out the final INDIR.
    EXPECT_EQ(statement_expr("p = &sv.b;", "struct sb { char a; int b; } sv;"),
              "EXPR pointer SYMREF(9) ADDR(pointer) NUMBER(int,1) ADD(pointer) SYMREF(7) ASSIGN(pointer)");
}

struct DiagnosticCase {
    const char* statement;
    // Given without the "t.c:2: " in front and the newline behind, which the loop adds.
    const char* message;
};

// The token in a message is the one being read when the operands are checked, which happens once
// the expression to the right is complete. That is why many of these errors are reported at the
// semicolon.
TEST(Expressions, OperandDiagnostics) {
    const DiagnosticCase cases[] = {
        {"x = &5;", "at OPERATOR ;   - Lvalue required"},
        {"p = &a;", "at OPERATOR ;   - Lvalue required"},           // a decays to a pointer first
        {"5 = x;", "at IDENTIFIER x - Lvalue required"},
        {"x.y = 1;", "at IDENTIFIER y - preceding identifier not a structure/union"},
        {"x->y = 1;", "at IDENTIFIER y - structure/union pointer required"},
        {"x = nope + 1;", "at OPERATOR +   - 'nope' undefined symbol"},
        {"x = x + ;", "at OPERATOR ;   - missing expression - 1 used"},
        {"x = p * 2;", "at OPERATOR ;   - arithmetic type required"},
        {"x = l % 1.5;", "at OPERATOR ;   - integral type required"},
        {"x = p & 1;", "at OPERATOR ;   - illegal type for bitwise operator"},
        {"x = p << 1;", "at OPERATOR ;   - illegal type for >> or <<"},
        {"x = p + q;", "at OPERATOR ;   - illegal types for + or -"},
        {"x = x(1);", "at CONSTANT 1 - call of non-function - skipping to ')'"},
        {"x = x[1];", "at CONSTANT 1 - illegal use of subscript"},
        {"x = p[p];", "at OPERATOR ]   - integral subscript required"},
        {"x = *x;", "at OPERATOR ;   - illegal type for operator"},
        {"x = (struct sb *)1.5;", "at OPERATOR ;   - illegal type conversion"},
        {"x = p < 1.5;", "at OPERATOR ;   - illegal type combination"},
        {"x = c ? p : 1;", "at OPERATOR ;   - illegal operand type"},
        {"x = x ? 1 2;", "at CONSTANT 2 - missing ':' in conditional expression"},
        {"p = 1.5;", "at OPERATOR ;   - illegal operand type for assignment"},
        {"x = sp.zz;", "at OPERATOR ;   - 'zz' not a structure/union member"},
    };
    for (const auto& c : cases) {
        auto r = compile("int x; long l; char c; int *p, *q; int a[2]; struct sb { int b; } sp;\nf() { " +
                         std::string(c.statement) + " }\n");
        // Equality with a single line also proves that one bad operand does not set off a chain of
        // messages.
        EXPECT_EQ(r.out, std::string("t.c:2: ") + c.message + "\n") << c.statement;
        EXPECT_EQ(r.status, 1) << c.statement;
    }
    // The member m exists only in struct a, yet sb.m is accepted with a warning, and the status
    // stays 0.
    auto w = compile("struct a { int m; } sa; struct b { int n; } sb;\nf() { sb.m = 1; }\n");
    EXPECT_EQ(w.out, "t.c:2: at OPERATOR =   - 'm' not member of this structure/union - WARNING\n");
    EXPECT_EQ(w.status, 0);
}

TEST(Expressions, RowsOfArraysAndPointerConditionals) {
    // *(m + 2) is a row: its address is m + 2 itself, nothing is loaded from there.
    EXPECT_EQ(statement_expr("x = *(*(m + 2) + 1);", "int m[3][4];"),
              "EXPR int SYMREF(9) ADDR(pointer) NUMBER(int,18) ADD(pointer) INDIR(int) SYMREF(2) ASSIGN(int)");
    // The row turns into the address of its first element, which is the address of m, so nothing
    // is loaded.
    EXPECT_EQ(statement_expr("p = *m;", "int m[3][4];"),
              "EXPR pointer SYMREF(9) ADDR(pointer) SYMREF(7) ASSIGN(pointer)");
    // A pointer and the constant 0 as alternatives: the 0 stays an int NUMBER.
    EXPECT_EQ(statement_expr("p = x ? q : 0;"),
              "EXPR pointer SYMREF(2) SYMREF(8) NUMBER(int,0) COLON(pointer) QUEST(pointer,int) SYMREF(7) ASSIGN(pointer)");
}

TEST(Expressions, PointerTypedConstantCannotBeWritten) {
    // The constant condition is folded away and selects the 0, which has taken the pointer type of
    // the other alternative. No NUMBER record can hold that type, so the run ends with a fatal
    // error.
    auto r = compile("int *p; int x;\nf() { x = 0 ? p : 0; }\n");
    EXPECT_EQ(r.out, "t.c:2:  FATAL ERROR - \ncannot write pointer type\n  compilation aborted.\n");
    EXPECT_EQ(r.status, 1);
    auto f = compile("float g;\nf() { g = 1.5; }\n");
    EXPECT_EQ(f.status, 0) << f.out;  // doubles are written as text; float constants do not exist
}

}  // namespace
