// Expression code: preparation steps, operators, comparisons and conditions, as the
// instructions they produce inside a function.
#include <gtest/gtest.h>

#include <sstream>

#include "kgen_run.hpp"

using ictest::in_function;
using ictest::lines;
using ictest::run_kgen;

namespace {

// Globals: vx int, vu unsigned, vc char, vs short, vl long, vd double, vp and vq pointers,
// fg an external function returning int, va an array.
const char* kGlobals = R"(decl EXTREF 9 fg
NAME 2 vx
NAME 3 vu
NAME 4 vc
NAME 5 vs
NAME 6 vl
NAME 7 vd
NAME 8 vp
NAME 9 fg
NAME 10 vq
NAME 11 va
DATASECT
DEFINE 2 2 1
DEFINE 3 2 1
DEFINE 4 1 1
DEFINE 5 1 1
DEFINE 6 4 1
DEFINE 7 8 1
DEFINE 8 2 1
DEFINE 9 0 3
DEFINE 10 2 1
DEFINE 11 10 1
)";

// The instructions of f's body: after its entry label, before its exit label .L1.
std::string body_code(const std::string& records) {
    // The globals come first because the records refer to them by number, for example sym:2 for
    // vx. Each call is a run of its own, so generated labels start again at .K1.
    auto r = run_kgen(std::string(kGlobals) + in_function("", records), {"-np", "-ns"});
    // A failed run is reported with the generator's own output, and the comparison of the code
    // still follows.
    EXPECT_EQ(r.status, 0) << r.out;
    std::istringstream in(r.assembly);
    std::string line, code;
    bool inside = false;
    while (std::getline(in, line)) {
        // Lines ahead of f's entry label, such as the definitions of the globals, are skipped. The
        // search is limited to position 0, so it works as a test for the start of the line.
        if (line.rfind("f\tEQU", 0) == 0) {
            inside = true;
            continue;
        }
        // The tab after .L1 is part of the match, so labels like .L10 and .L11 in the switch test
        // do not end the body early. Whatever follows the exit label is left out of the
        // comparison.
        if (line.rfind(".L1\tEQU", 0) == 0) break;
        // Lines that begin with an asterisk are dropped. Label lines have theirs after EQU, so
        // they stay, and so do section changes and constants written in the middle of the body.
        if (inside && line.rfind("*", 0) != 0) code += line + "\n";
    }
    return code;
}

// One statement sequence and the exact code expected for it. The records carry their own newlines,
// while the code lines have none because lines() joins them; what is printed when the two differ.
struct Case {
    const char* what;
    std::string records;
    std::vector<std::string> code;
};

// A mismatch does not stop the loop, so one run shows all the cases of a table that fail.
void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(body_code(c.records), lines(c.code)) << c.what;
}

// Records are in postfix order: operands come before their operator, and ASSIGN takes the value
// first and the target second. So num:int:1 sym:2 ADD:int sym:3 ASSIGN:int is vu = 1 + vx. An
// addition may swap its operands to get the constant on the right; a subtraction may not.
TEST(Preparation, OperandOrderAndSimplifications) {
    // Eight bits are enough when the upper byte of the result is known or not wanted. AND with 3
    // clears the upper byte, so only vx+1, the low byte in memory, is loaded and CLRA supplies the
    // rest. A char is zero-extended with CLRA, but a short is sign-extended with SEX, so OR with a
    // short can set upper bits and must stay 16 bits wide. For a sum cut to char, the low bytes
    // alone decide: 300 contributes 300 - 256 = 44.
    check({
        {"1 + x is x + 1", "EXPR int num:int:1 sym:2 ADD:int sym:3 ASSIGN:int\n",
         {"\tLDD\tvx", "\tADDD\t#1", "\tSTD\tvu"}},
        {"1 - x keeps its order", "EXPR int num:int:1 sym:2 SUB:int sym:3 ASSIGN:int\n",
         {"\tLDD\t#1", "\tSUBD\tvx", "\tSTD\tvu"}},
        {"x * 1 multiplies nothing", "EXPR int sym:2 num:int:1 MUL:int sym:3 ASSIGN:int\n",
         {"\tLDD\tvx", "\tSTD\tvu"}},
        {"*&x is x", "EXPR int sym:2 ADDR:ptr INDIR:int sym:3 ASSIGN:int\n",
         {"\tLDD\tvx", "\tSTD\tvu"}},
        {"a 16-bit CONVERT leaves no node", "EXPR unsigned sym:2 cvt:int:unsigned sym:3 ASSIGN:unsigned\n",
         {"\tLDD\tvx", "\tSTD\tvu"}},
        {"char AND constant in 8 bits, zero-extended",
         "EXPR int sym:5 cvt:short:int num:int:127 AND:int sym:2 ASSIGN:int\n",
         {"\tLDB\tvs", "\tANDB\t#<127", "\tCLRA", "\tSTD\tvx"}},
        {"int AND a small constant in 8 bits, zero-extended",
         "EXPR int sym:2 num:int:3 AND:int sym:2 ASSIGN:int\n",
         {"\tLDB\tvx+1", "\tANDB\t#<3", "\tCLRA", "\tSTD\tvx"}},
        {"OR of a char and a short stays 16 bits",
         "EXPR int sym:4 cvt:char:int sym:5 cvt:short:int OR:int sym:2 ASSIGN:int\n",
         {"\tLDB\tvc", "\tCLRA", "\tPSHS\tD", "\tLDB\tvs", "\tSEX", "\tORA\t0,S+", "\tORB\t0,S+",
          "\tSTD\tvx"}},
        {"an 8-bit addition takes the low byte of a larger constant",
         "EXPR char sym:4 cvt:char:int num:int:300 ADD:int cvt:int:char sym:4 ASSIGN:char\n",
         {"\tLDB\tvc", "\tADDB\t#<300", "\tSTB\tvc"}},
        {"OR of two chars in 8 bits",
         "EXPR int sym:4 cvt:char:int sym:4 cvt:char:int OR:int sym:2 ASSIGN:int\n",
         {"\tLDB\tvc", "\tORB\tvc", "\tCLRA", "\tSTD\tvx"}},
        {"(char)(x + c) in 8 bits",
         "EXPR char sym:2 sym:4 cvt:char:int ADD:int cvt:int:char sym:4 ASSIGN:char\n",
         {"\tLDB\tvc", "\tADDB\tvx+1", "\tSTB\tvc"}},
    });
}

// A comparison is done in a narrower type when the constant fits the range of the operand before
// its conversion; otherwise the result could change. The cases sit on both sides of those ranges.
TEST(Preparation, NarrowedComparisons) {
    // The guarded statement and the label that JUMPFALSE goes to. Its visible effect in vx keeps
    // the branch from being one to the next line, which would be removed.
    const std::string then = "EXPR int num:int:1 sym:2 ASSIGN:int\nLABEL 5\n";
    // JUMPFALSE leaves when the comparison fails, so the expected branch is the opposite of the
    // operator in the records: LT gives BGE, or BHS when the comparison is unsigned.
    auto jf = [&](const std::string& expr) { return expr + "\nJUMPFALSE int 5\n" + then; };
    // The code for the guarded statement, the same in the cases that use with(). It must change
    // together with the records in then.
    const std::vector<std::string> store = {"\tLDD\t#1", "\tSTD\tvx", ".L5\tEQU\t*\t"};
    // The parameter is a copy, so appending to it leaves the caller's list alone.
    auto with = [&](std::vector<std::string> code) {
        code.insert(code.end(), store.begin(), store.end());
        return code;
    };
    // The full-width form for comparison: the constant is placed in romdata, vx is widened by
    // .ITOL, .LD1 fetches the constant and .LCMP sets the flags for the branch.
    const std::vector<std::string> long_compare = {
        "romdata\tPSCT", ".K1\tEQU\t*\t", "\tFLC\t100000", "\tPSCT", "\tLDD\tvx", "\tJSR\t.ITOL",
        "\tLDU\t#.K1+0", "\tJSR\t.LD1", "\tJSR\t.LCMP", "\tBGE\t.L5"};
    // A char is unsigned, so 200 fits in 8 bits; a short ends at 127, so 100 fits and 200 does
    // not. For long constants, 40000 is beyond an int's 32767 but within an unsigned's 65535, and
    // -40000 is below -32768. Greater-than zero on a char uses CMPB #0 because BLS reads the
    // carry, which TSTB leaves unchanged.
    const std::vector<Case> cases = {
        {"if (c) is an 8-bit test; TSTB stays with only three records buffered",
         "EXPR char sym:4\nJUMPFALSE char 5\n" + then, with({"\tLDB\tvc", "\tTSTB", "\tBEQ\t.L5"})},
        {"TSTB after LDB goes when the buffer holds more",
         "EXPR int num:int:2 sym:2 ASSIGN:int\nEXPR char sym:4\nJUMPFALSE char 5\n" + then,
         {"\tLDD\t#2", "\tSTD\tvx", "\tLDB\tvc", "\tBEQ\t.L5", "\tLDD\t#1", "\tSTD\tvx", ".L5\tEQU\t*\t"}},
        {"char compared in 8 bits", jf("EXPR int sym:4 cvt:char:int num:int:200 LT:int"),
         with({"\tLDB\tvc", "\tCMPB\t#200", "\tBHS\t.L5"})},
        {"unsigned char > 0 uses CMPB #0", jf("EXPR int sym:4 cvt:char:int num:int:0 GT:int"),
         with({"\tLDB\tvc", "\tCMPB\t#0", "\tBLS\t.L5"})},
        {"short < 100 in 8 bits", jf("EXPR int sym:5 cvt:short:int num:int:100 LT:int"),
         with({"\tLDB\tvs", "\tCMPB\t#100", "\tBGE\t.L5"})},
        {"short < 200 stays 16 bits", jf("EXPR int sym:5 cvt:short:int num:int:200 LT:int"),
         with({"\tLDB\tvs", "\tSEX", "\tCMPD\t#200", "\tBGE\t.L5"})},
        {"(long)x < 5L in 16 bits", jf("EXPR int sym:2 cvt:int:long num:long:5 LT:long"),
         with({"\tLDD\tvx", "\tCMPD\t#5", "\tBGE\t.L5"})},
        {"(long)x < -1L in 16 bits", jf("EXPR int sym:2 cvt:int:long num:long:-1 LT:long"),
         with({"\tLDD\tvx", "\tCMPD\t#-1", "\tBGE\t.L5"})},
        {"(long)x < 100000L stays long", jf("EXPR int sym:2 cvt:int:long num:long:100000 LT:long"),
         with(long_compare)},
        {"(long)x < 40000L stays long for an int",
         jf("EXPR int sym:2 cvt:int:long num:long:40000 LT:long"),
         with({"romdata\tPSCT", ".K1\tEQU\t*\t", "\tFLC\t40000", "\tPSCT", "\tLDD\tvx",
               "\tJSR\t.ITOL", "\tLDU\t#.K1+0", "\tJSR\t.LD1", "\tJSR\t.LCMP", "\tBGE\t.L5"})},
        {"(long)u < 40000L in 16 bits for an unsigned",
         jf("EXPR int sym:3 cvt:unsigned:long num:long:40000 LT:long"),
         with({"\tLDD\tvu", "\tCMPD\t#40000", "\tBHS\t.L5"})},
        {"(long)x < -40000L stays long", jf("EXPR int sym:2 cvt:int:long num:long:-40000 LT:long"),
         with({"romdata\tPSCT", ".K1\tEQU\t*\t", "\tFLC\t-40000", "\tPSCT", "\tLDD\tvx",
               "\tJSR\t.ITOL", "\tLDU\t#.K1+0", "\tJSR\t.LD1", "\tJSR\t.LCMP", "\tBGE\t.L5"})},
        {"x < 0 tests the load's flags", jf("EXPR int sym:2 num:int:0 LT:int"),
         with({"\tLDD\tvx", "\tBPL\t.L5"})},
    };
    check(cases);
}

// Powers of two become shifts through the carry, one pair of instructions per bit: ASRA and RORB,
// or LSRA and RORB when unsigned. Other divisors go to a routine with the left operand pushed and
// the right one in D. A shift by 5 also goes to a routine, while shifts by 2 are written out.
TEST(Operators, DivisionAndMultiplication) {
    // A plain arithmetic shift rounds down, so a negative dividend first gets divisor minus 1
    // added: -5 + 3 = -2, and two shifts give -1, where -5 alone would end at -2. In the negation,
    // NEGB sets the carry unless B is 0, and SBCA #-1 adds 1 to the complemented A less that
    // carry. For 256, A goes 1, $FE, $FF with B at 0, which is -256.
    check({
        {"signed x / 4 rounds toward zero",
         "EXPR int sym:2 num:int:4 DIV:int sym:2 ASSIGN:int\n",
         {"\tLDD\tvx", "\tTSTA", "\tBPL\t.K1", "\tADDD\t#3", ".K1\tEQU\t*\t", "\tASRA", "\tRORB",
          "\tASRA", "\tRORB", "\tSTD\tvx"}},
        {"unsigned u / 8 shifts", "EXPR unsigned sym:3 num:int:8 DIV:unsigned sym:3 ASSIGN:unsigned\n",
         {"\tLDD\tvu", "\tLSRA", "\tRORB", "\tLSRA", "\tRORB", "\tLSRA", "\tRORB", "\tSTD\tvu"}},
        {"x / 3 calls .IDIV", "EXPR int sym:2 num:int:3 DIV:int sym:2 ASSIGN:int\n",
         {"\tLDD\tvx", "\tPSHS\tD", "\tLDD\t#3", "\tJSR\t.IDIV", "\tSTD\tvx"}},
        {"x % u calls .IMOD", "EXPR int sym:2 sym:3 MOD:int sym:2 ASSIGN:int\n",
         {"\tLDD\tvx", "\tPSHS\tD", "\tLDD\tvu", "\tJSR\t.IMOD", "\tSTD\tvx"}},
        {"x * 4 shifts left", "EXPR int sym:2 num:int:4 MUL:int sym:2 ASSIGN:int\n",
         {"\tLDD\tvx", "\tASLB", "\tROLA", "\tASLB", "\tROLA", "\tSTD\tvx"}},
        {"x >> 2 arithmetic", "EXPR int sym:2 num:int:2 SHR:int sym:2 ASSIGN:int\n",
         {"\tLDD\tvx", "\tASRA", "\tRORB", "\tASRA", "\tRORB", "\tSTD\tvx"}},
        {"x << 5 calls .ISHL", "EXPR int sym:2 num:int:5 SHL:int sym:2 ASSIGN:int\n",
         {"\tLDD\tvx", "\tPSHS\tD", "\tLDD\t#5", "\tJSR\t.ISHL", "\tSTD\tvx"}},
        {"-x", "EXPR int sym:2 NEG:int sym:2 ASSIGN:int\n",
         {"\tLDD\tvx", "\tCOMA", "\tNEGB", "\tSBCA\t#-1", "\tSTD\tvx"}},
    });
}

// The generator remembers which variable the register already holds and skips a repeated load. It
// has to forget that at a label, where control may arrive from elsewhere, after a store through a
// pointer, which may hit the variable, and after a CLR, which changes memory but not the register.
TEST(Operators, AssignmentsAndIncrements) {
    // POSTINC leaves the new value in D, so the SUBD that recovers the old one appears only if the
    // value is used. Auto-increment fits when the step equals the size accessed, 1 for char and 2
    // for int, and the changed U is then stored back into vp. For OPASSIGN the target expression
    // is repeated in the records, but its address is formed once and must survive in U until the
    // final store.
    check({
        {"c = 0 as a statement is one CLR", "EXPR char num:int:0 cvt:int:char sym:4 ASSIGN:char\n",
         {"\tCLR\tvc"}},
        {"x++ as a statement has no SUBD", "EXPR int sym:2 num:int:1 POSTINC:int\n",
         {"\tLDD\tvx", "\tADDD\t#1", "\tSTD\tvx"}},
        {"u = x++ keeps the old value", "EXPR int sym:2 num:int:1 POSTINC:int sym:3 ASSIGN:int\n",
         {"\tLDD\tvx", "\tADDD\t#1", "\tSTD\tvx", "\tSUBD\t#1", "\tSTD\tvu"}},
        {"++c", "EXPR char sym:4 num:int:1 PREINC:char sym:4 ASSIGN:char\n",
         {"\tINC\tvc", "\tLDB\tvc"}},
        {"p++ on a pointer variable works in D", "EXPR ptr sym:8 num:int:2 POSTINC:ptr\n",
         {"\tLDD\tvp", "\tADDD\t#2", "\tSTD\tvp"}},
        {"a stored value is not loaded again", "EXPR int num:int:5 sym:2 ASSIGN:int\nEXPR int sym:2 sym:3 ASSIGN:int\n",
         {"\tLDD\t#5", "\tSTD\tvx", "\tSTD\tvu"}},
        {"after a label the variable is loaded",
         "EXPR int num:int:5 sym:2 ASSIGN:int\nLABEL 7\nEXPR int sym:2 sym:3 ASSIGN:int\n",
         {"\tLDD\t#5", "\tSTD\tvx", ".L7\tEQU\t*\t", "\tLDD\tvx", "\tSTD\tvu"}},
        {"a store through a pointer may change any variable",
         "EXPR int num:int:5 sym:2 ASSIGN:int\nEXPR int num:int:6 sym:8 INDIR:int ASSIGN:int\n"
         "EXPR int sym:2 sym:3 ASSIGN:int\n",
         {"\tLDD\t#5", "\tSTD\tvx", "\tLDU\tvp", "\tLDD\t#6", "\tSTD\t0,U", "\tLDD\tvx", "\tSTD\tvu"}},
        {"a CLR of a variable forgets it",
         "EXPR char sym:4 sym:4 ASSIGN:char\nEXPR char num:int:0 cvt:int:char sym:4 ASSIGN:char\n"
         "EXPR char sym:4 sym:5 ASSIGN:char\n",
         {"\tLDB\tvc", "\tCLR\tvc", "\tLDB\tvc", "\tSTB\tvs"}},
        {"*p++ = c auto-increments",
         "EXPR char sym:4 sym:8 num:int:1 POSTINC:ptr INDIR:char ASSIGN:char\n",
         {"\tLDB\tvc", "\tLDU\tvp", "\tSTB\t0,U+", "\tSTU\tvp"}},
        {"*--p read as an int auto-decrements by 2",
         "EXPR int sym:8 num:int:2 PREDEC:ptr INDIR:int sym:2 ASSIGN:int\n",
         {"\tLDU\tvp", "\tLDD\t0,--U", "\tSTU\tvp", "\tSTD\tvx"}},
        {"*p++ read as a pointer moves the value to U",
         "EXPR int sym:8 num:int:2 POSTINC:ptr INDIR:ptr INDIR:int sym:2 ASSIGN:int\n",
         {"\tLDU\tvp", "\tLDD\t0,U++", "\tSTU\tvp", "\tTFR\tD,U", "\tLDD\t0,U", "\tSTD\tvx"}},
        {"*p |= (c ? x : u) keeps U across the labels of ?:",
         "EXPR int sym:8 INDIR:int sym:4 sym:2 sym:3 COLON:int QUEST:int:char OR:int sym:8 INDIR:int OPASSIGN:int\n",
         {"\tLDU\tvp", "\tLDD\t0,U", "\tPSHS\tD", "\tLDB\tvc", "\tBEQ\t.K2", ".K1\tEQU\t*\t",
          "\tLDD\tvx", "\tBRA\t.K3", ".K2\tEQU\t*\t", "\tLDD\tvu", ".K3\tEQU\t*\t",
          "\tORA\t0,S+", "\tORB\t0,S+", "\tSTD\t0,U"}},
        {"*p += 1 computes the address once",
         "EXPR int sym:8 INDIR:int num:int:1 ADD:int sym:8 INDIR:int OPASSIGN:int\n",
         {"\tLDU\tvp", "\tLDD\t0,U", "\tADDD\t#1", "\tSTD\t0,U"}},
    });
}

// The address ends up in U whichever way it is formed. An array address is a constant loaded into
// U, and LEAU B,U adds the index as a signed byte, so no SEX is needed. A pointer variable is
// added from memory in D, which requires the index widened to 16 bits first.
TEST(Operators, PointersAndCalls) {
    // A tells the callee how many bytes of arguments were pushed: 0 for none, 4 for two ints, with
    // the char widened to two bytes, and 4 for one long. The 4-byte slot for a long result is
    // reserved before the arguments and is not part of that count. Comparing a call with 0 adds no
    // test, so the branch depends on the callee returning with flags that match D.
    check({
        {"an array plus a short index uses LEAU B,U",
         "EXPR char sym:11 ADDR:ptr sym:5 cvt:short:int ADD:ptr INDIR:char sym:4 ASSIGN:char\n",
         {"\tLDU\t#va+0", "\tLDB\tvs", "\tLEAU\tB,U", "\tLDB\t0,U", "\tSTB\tvc"}},
        {"a pointer variable plus an index is added in D",
         "EXPR char sym:8 sym:5 cvt:short:int ADD:ptr INDIR:char sym:4 ASSIGN:char\n",
         {"\tLDB\tvs", "\tSEX", "\tADDD\tvp", "\tTFR\tD,U", "\tLDB\t0,U", "\tSTB\tvc"}},
        {"a call without arguments sets A to 0", "EXPR int sym:9 nil:int CALL:int sym:2 ASSIGN:int\n",
         {"\tCLRA", "\tJSR\tfg", "\tSTD\tvx"}},
        {"arguments are pushed first to last",
         "EXPR int sym:9 sym:2 ARG:int sym:4 cvt:char:int ARG:int COMMA:int:int CALL:int\n",
         {"\tLDD\tvx", "\tPSHS\tD", "\tLDB\tvc", "\tCLRA", "\tPSHS\tD", "\tLDA\t#4", "\tJSR\tfg"}},
        {"a long result gets its slot",
         "EXPR long sym:9 sym:6 ARG:long CALL:long sym:6 ASSIGN:long\n",
         {"\tLEAS\t-4,S", "\tLDU\t#vl+0", "\tJSR\t.LD1", "\tLDA\t#4", "\tJSR\tfg", "\tLDU\t#vl+0",
          "\tJSR\t.ST1"}},
        {"a call through a pointer", "EXPR int sym:8 INDIR:int nil:int CALL:int\n",
         {"\tCLRA", "\tJSR\t[vp]"}},
        {"f() == 0 uses the call's flags",
         "EXPR int sym:9 nil:int CALL:int num:int:0 EQ:int\nJUMPFALSE int 5\nEXPR int num:int:1 sym:2 ASSIGN:int\nLABEL 5\n",
         {"\tCLRA", "\tJSR\tfg", "\tBNE\t.L5", "\tLDD\t#1", "\tSTD\tvx", ".L5\tEQU\t*\t"}},
    });
}

// Long and double values live on the stack: .LD1 and .LD2 push from the address in U, the
// arithmetic routines replace two operands with one result, and .ST1 and .ST2 store it and release
// it. U is loaded with an address, not a value, before these calls.
TEST(Operators, LongAndDoubleThroughRoutines) {
    // A result that nothing stores would stay on the stack, so the lone subtraction ends with LEAS
    // 4,S, the size of one long. In the conditional expression both arms push one long but just
    // one arm runs, so a single .ST1 after they meet balances the stack. A long constant takes .K1
    // for its place in romdata, which is why the branch labels there begin at .K2.
    check({
        {"l = l + 100000L",
         "EXPR long sym:6 num:long:100000 ADD:long sym:6 ASSIGN:long\n",
         {"romdata\tPSCT", ".K1\tEQU\t*\t", "\tFLC\t100000", "\tPSCT", "\tLDU\t#vl+0", "\tJSR\t.LD1",
          "\tLDU\t#.K1+0", "\tJSR\t.LD1", "\tJSR\t.LADD", "\tLDU\t#vl+0", "\tJSR\t.ST1"}},
        {"d = d * d", "EXPR double sym:7 sym:7 MUL:double sym:7 ASSIGN:double\n",
         {"\tLDU\t#vd+0", "\tJSR\t.LD2", "\tLDU\t#vd+0", "\tJSR\t.LD2", "\tJSR\t.DMUL",
          "\tLDU\t#vd+0", "\tJSR\t.ST2"}},
        {"x = l converts", "EXPR int sym:6 cvt:long:int sym:2 ASSIGN:int\n",
         {"\tLDU\t#vl+0", "\tJSR\t.LD1", "\tJSR\t.LTOI", "\tSTD\tvx"}},
        {"d = x converts", "EXPR double sym:2 cvt:int:double sym:7 ASSIGN:double\n",
         {"\tLDD\tvx", "\tJSR\t.ITOD", "\tLDU\t#vd+0", "\tJSR\t.ST2"}},
        {"l++ as a statement", "EXPR long sym:6 num:int:1 POSTINC:long\n",
         {"\tLDU\t#vl+0", "\tJSR\t.LPSI"}},
        {"a long expression statement is released",
         "EXPR long sym:6 sym:6 SUB:long\n",
         {"\tLDU\t#vl+0", "\tJSR\t.LD1", "\tLDU\t#vl+0", "\tJSR\t.LD1", "\tJSR\t.LSUB", "\tLEAS\t4,S"}},
        {"x ? l : 5L leaves one long",
         "EXPR long sym:2 sym:6 num:long:5 COLON:long QUEST:long:int sym:6 ASSIGN:long\n",
         {"romdata\tPSCT", ".K1\tEQU\t*\t", "\tFLC\t5", "\tPSCT", "\tLDD\tvx", "\tBEQ\t.K3",
          ".K2\tEQU\t*\t", "\tLDU\t#vl+0", "\tJSR\t.LD1", "\tBRA\t.K4", ".K3\tEQU\t*\t",
          "\tLDU\t#.K1+0", "\tJSR\t.LD1", ".K4\tEQU\t*\t", "\tLDU\t#vl+0", "\tJSR\t.ST1"}},
    });
}

// Used as a condition, an expression branches straight to the target; used as a value, it must
// first become 0 or 1 in D. Both paths set B alone and meet at a label, where one CLRA clears the
// upper half for either.
TEST(Conditions, ValuesAndShortCircuits) {
    // With && the first zero operand decides, so both tests leave on BEQ. With || the first
    // nonzero operand jumps to .K1 past the second test, and only the last one can go to .L5. For
    // !x as a value with vx at 0, BEQ reaches .K2, B becomes 1 and vu gets 1. Label numbers may
    // skip: .K3 is taken in the last case but does not appear.
    check({
        {"a comparison as a value",
         "EXPR int sym:2 sym:3 LT:int sym:2 ASSIGN:int\n",
         {"\tLDD\tvx", "\tCMPD\tvu", "\tBLT\t.K1", "\tCLRB", "\tBRA\t.K2", ".K1\tEQU\t*\t",
          "\tLDB\t#1", ".K2\tEQU\t*\t", "\tCLRA", "\tSTD\tvx"}},
        {"x && u as a condition: two compare-and-branch",
         "EXPR int sym:2 sym:3 ANDAND:int:int\nJUMPFALSE int 5\nEXPR int num:int:1 sym:2 ASSIGN:int\nLABEL 5\n",
         {"\tLDD\tvx", "\tBEQ\t.L5", "\tLDD\tvu", "\tBEQ\t.L5", ".K1\tEQU\t*\t", "\tLDD\t#1",
          "\tSTD\tvx", ".L5\tEQU\t*\t"}},
        {"x || u as a condition",
         "EXPR int sym:2 sym:3 OROR:int:int\nJUMPFALSE int 5\nEXPR int num:int:1 sym:2 ASSIGN:int\nLABEL 5\n",
         {"\tLDD\tvx", "\tBNE\t.K1", "\tLDD\tvu", "\tBEQ\t.L5", ".K1\tEQU\t*\t",
          "\tLDD\t#1", "\tSTD\tvx", ".L5\tEQU\t*\t"}},
        {"!x as a condition inverts the jump",
         "EXPR int sym:2 NOT:int\nJUMPFALSE int 5\nEXPR int num:int:1 sym:2 ASSIGN:int\nLABEL 5\n",
         {"\tLDD\tvx", "\tBNE\t.L5", "\tLDD\t#1", "\tSTD\tvx", ".L5\tEQU\t*\t"}},
        {"!x as a value",
         "EXPR int sym:2 NOT:int sym:3 ASSIGN:int\n",
         {"\tLDD\tvx", "\tBEQ\t.K2", ".K1\tEQU\t*\t", "\tCLRB", "\tBRA\t.K3", ".K2\tEQU\t*\t",
          "\tLDB\t#1", ".K3\tEQU\t*\t", "\tCLRA", "\tSTD\tvu"}},
        {"x && u as a value",
         "EXPR int sym:2 sym:3 ANDAND:int:int sym:2 ASSIGN:int\n",
         {"\tLDD\tvx", "\tBEQ\t.K2", "\tLDD\tvu", "\tBEQ\t.K2", ".K1\tEQU\t*\t", "\tLDB\t#1",
          "\tBRA\t.K4", ".K2\tEQU\t*\t", "\tCLRB", ".K4\tEQU\t*\t", "\tCLRA", "\tSTD\tvx"}},
    });
}

// Auto-decrement changes U by the size of the access, so a step of 1 cannot serve a 2-byte int.
// The same expression with a step of 2 is compiled in AssignmentsAndIncrements.
TEST(Operators, AutoDecrementOfTheWrongSizeIsFatal) {
    // Calls run_kgen directly because body_code() expects status 0.
    auto r = run_kgen(std::string(kGlobals) +
                          in_function("", "EXPR int sym:8 num:int:1 PREDEC:ptr INDIR:int sym:2 ASSIGN:int\n"),
                      {"-np", "-ns"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "CODE GEN::0 to 0:ref2 - register name/increment size don't match\n"
                     "FATAL ERROR - compilation aborted\n");
}

// The selector is widened to 16 bits in D and U gets the address of the table before control
// passes to .SWTCH. That is a jump and not a call, so no return address is pushed and the case
// labels are where execution resumes.
TEST(Switch, DispatchThroughTable) {
    // In the records each EXPR and DATA pair yields one FDB word: the value 3 with its label .L10,
    // then .L11 and 0. The table sits in romdata, so CODESECT has to switch back before .L11 is
    // defined. LABEL 10 makes the code after the LBRA reachable again, and its JUMP 1 becomes a
    // short branch to the exit label.
    check({{"switch on a char value",
            "EXPR char sym:4\nSWITCH 9\nLABEL 10\nJUMP 1\nROMSECT\nLABEL 9\nEXPR int num:int:3\nDATA int\n"
            "EXPR int num:label:10\nDATA ptr\nEXPR int num:label:11\nDATA ptr\nEXPR int num:int:0\nDATA int\n"
            "CODESECT\nLABEL 11\n",
            {"\tLDB\tvc", "\tCLRA", "\tLDU\t#.L9+0", "\tLBRA\t.SWTCH", ".L10\tEQU\t*\t",
             "\tBRA\t.L1", "romdata\tPSCT", ".L9\tEQU\t*\t", "\tFDB\t3", "\tFDB\t.L10",
             "\tFDB\t.L11", "\tFDB\t0", "\tPSCT", ".L11\tEQU\t*\t"}}});
}

}  // namespace
