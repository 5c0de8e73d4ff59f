// The program frame: command line, banner, files, records, function frame, listing, fatals.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "codegen/kgen.hpp"
#include "icwrite.hpp"
#include "kgen_run.hpp"
#include "tests/unit/support/scratch_directory.hpp"

using ictest::code_of;
using ictest::in_function;
using ictest::lines;
using ictest::run_kgen;

namespace {

// The value items name a before b, and RETURN int 0 1 states 0 bytes of autos and return label 1.
// A second EXPR and RETURN pair follows the first one, and the expected assembly holds no line for
// it.
const char* kAddFunction = R"(decl GLOBDEF 1 add
NAME 1 add
NAME 2 a
NAME 3 b
DEFINE 2 2 6
DEFINE 3 2 6
CODESECT
DEFINE 1 0 1
FUNCTION 4 2
BLOCK 0
EXPR int sym:2 sym:3 ADD:int
RETURN int 0 1
EXPR int num:int:0
RETURN int 0 1
ENDBLOCK 0
LABEL 1
ENDFUNCTION 4 2
)";

// Gives the whole text of a fatal error. The caller passes the position as it is printed, file
// name first: a run without a FILE record has an empty name, so its position is ":0 to 0".
std::string fatal_text(const std::string& where, const std::string& message) {
    return "CODE GEN:" + where + ":" + message + "\nFATAL ERROR - compilation aborted\n";
}

// With no autos the return address lies at 0,S, so b, defined last, is at 2,S and a at 4,S. The
// check subtracts the 4 parameter bytes and skips .LINK on zero. LEAU 6,X adds the 2-byte return
// address to those 4 bytes, and the 2 in .RET2 is the result size from the FUNCTION record.
TEST(Frame, AddExampleLineForLine) {
    auto r = run_kgen(kAddFunction);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.assembly, lines({"\tOPT\tWC,E", "\tGLOBAL\tadd", "\tPSCT", "add\tEQU\t*\t\tadd\t",
                                 "\tSUBA\t#4", "\tBEQ\t.K1", "\tJSR\t.LINK", ".K1\tEQU\t*\t",
                                 "\tLDD\t4,S", "\tADDD\t2,S", "\tLEAX\t0,S", ".L1\tEQU\t*\t",
                                 "\tLEAU\t6,X", "\tLBRA\t.RET2", "\tEND"}));
    EXPECT_EQ(r.out, "");
}

TEST(Frame, BannerUsageAndOptions) {
    // The third argument keeps run_kgen from adding -nh, which would suppress the banner expected
    // here.
    auto r = run_kgen(kAddFunction, {}, true);
    EXPECT_EQ(r.out, " Dorvel 6809 Code Generator, V2.0 r16\n Dorvel Systems, 6809 cross-development tools\n");

    // An unknown option is reported but does not stop the run: the status stays 0 and the assembly
    // is complete. The -al beside it changes the OPT line from WC,E to E.
    r = run_kgen(kAddFunction, {"-al", "-zz"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "unknown option: -zz\n");
    EXPECT_EQ(r.assembly.substr(0, 7), "\tOPT\tE\n");
    // code_of drops either form of the OPT line, so this shows that -al changes nothing in the
    // code itself.
    EXPECT_EQ(code_of(r.assembly), code_of(run_kgen(kAddFunction).assembly));

    // SUBA 2, BEQ 2, JSR 3, LDD 2, ADDD 2, LEAX 2, LEAU 2, LBRA 3.
    r = run_kgen(kAddFunction, {"-v"});
    EXPECT_EQ(r.out, " End code-gen.     18 program bytes generated.\n");

    std::ostringstream out, err;
    // Two arguments are fewer than the three files needed, so the usage line goes to the output
    // stream and the status is 1. This calls kgen::run directly because run_kgen supplies all
    // three names itself.
    EXPECT_EQ(kgen::run({"a", "b"}, out, err), 1);
    EXPECT_EQ(out.str(), "Usage: kgen icfile1 icfile2 asmfile [-v] [-ns] [-ni] [-nh] [-np] [-al]\n");
}

TEST(Frame, EmptyBodiesGiveOnlyOptAndEnd) {
    // The RAW bytes begin with a zero, and the expected assembly is the same as for a body with no
    // bytes at all.
    for (const char* body : {"", "RAW 0 0x26 1 0"}) {
        auto r = run_kgen(body);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.assembly, "\tOPT\tWC,E\n\tEND\n");
    }
}

TEST(Frame, ParameterCheckAndLimit) {
    // 255 is the largest count that fits the 8-bit immediate operand of SUBA. 256, tried below, is
    // the first that does not and must be fatal.
    auto r = run_kgen(in_function("", "", 255), {"-ns"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.assembly.find("\tSUBA\t#255\n"), std::string::npos);

    // A function without parameters is checked as well, against zero; only -np, tried next, leaves
    // out the comparison and the call of .LINK.
    r = run_kgen(in_function("", "", 0));
    EXPECT_NE(r.assembly.find("\tSUBA\t#0\n\tBEQ\t.K1\n\tJSR\t.LINK\n.K1\tEQU\t*\t\n"), std::string::npos);

    r = run_kgen(in_function("", "", 0), {"-np"});
    EXPECT_EQ(r.assembly.find("SUBA"), std::string::npos);
    EXPECT_EQ(r.assembly.find(".LINK"), std::string::npos);

    r = run_kgen(in_function("", "", 256));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, fatal_text(":0 to 0", "too many bytes of parameters"));
    EXPECT_NE(r.assembly.find("f\tEQU\t*\t\tf\t\n"), std::string::npos) << "buffer written out first";
}

// Follows each DEFINE to its label. g is declared GLOBDEF and keeps its name, s of class 2 becomes
// .T3 from its symbol number, and x and p, which have no declaration, get a leading dot. In the
// code section t stays plain. A size of 0 gives only the label, so the DATA records after it
// supply the bytes, while a size of 2 or 4 gives BSZ. Symbol 5, class 3, gives no line in the data
// section; its EXTERN comes from the declaration file.
TEST(Frame, GlobalsStaticsAndInitializers) {
    auto r = run_kgen(R"(decl GLOBDEF 2 g
decl EXTREF 5 ext
NAME 2 g
NAME 3 s
NAME 4 t
NAME 6 x
NAME 7 p
DATASECT
DEFINE 2 2 1
DEFINE 3 4 2
DEFINE 5 0 3
DEFINE 6 0 1
EXPR int num:int:-3
DATA int
EXPR int num:int:200
DATA char
DEFINE 7 0 1
EXPR ptr sym:2 ADDR:ptr num:int:2 ADD:ptr
DATA ptr
EXPR long num:long:-70000
DATA long
CODESECT
DEFINE 4 0 2
)");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.assembly,
              lines({"\tOPT\tWC,E", "\tGLOBAL\tg", "\tEXTERN\text", "\tDSCT", "g\tEQU\t*\t\tg\t",
                     "\tBSZ\t2", ".T3\tEQU\t*\t\ts\t", "\tBSZ\t4", ".x\tEQU\t*\t\tx\t", "\tFDB\t-3",
                     "\tFCB\t<200", ".p\tEQU\t*\t\tp\t", "\tFDB\tg+2", "\tFLC\t-70000", "\tPSCT",
                     "t\tEQU\t*\t\tt\t", "\tEND"}));
}

// Adding a constant to an address is accepted as an initializer, as g+2 in the test above shows. A
// product is refused even when both operands are constants.
TEST(Frame, InitializerOfOtherOperatorsIsFatal) {
    auto r = run_kgen("NAME 2 g\nDATASECT\nDEFINE 2 0 1\nEXPR int num:int:2 num:int:3 MUL:int\nDATA int\n", {"-ns"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, fatal_text(":0 to 0", "illegal initializer expression"));
}

// Printable bytes are gathered into FCC runs and the others go out singly as FCB. The apostrophe
// delimits FCC text, so inside a string it breaks the run and appears as 39. Byte 200 is printed
// as a signed value, 200 - 256 = -56. The quoted form adds the final 0, the list of numbers does
// not.
TEST(Frame, StringsInRuns) {
    auto r = run_kgen("ROMSECT\nSTRING \"it's\"\nSTRING 65 200 66 0\nSTRING 0\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.assembly, lines({"\tOPT\tWC,E", "romdata\tPSCT", "\tFCC\t'it'", "\tFCB\t39",
                                 "\tFCC\t's'", "\tFCB\t0", "\tFCC\t'A'", "\tFCB\t-56",
                                 "\tFCC\t'B'", "\tFCB\t0", "\tFCB\t0", "\tEND"}));
    // A run of printable bytes is cut after 20 characters.
    r = run_kgen("ROMSECT\nSTRING \"abcdefghijklmnopqrstuvwxyz{\"\n");
    // The 26 letters split into 20 and 6. The brace that follows is printable too, but it is
    // expected as FCB 123 and not as part of the run.
    EXPECT_EQ(code_of(r.assembly), lines({"romdata\tPSCT", "\tFCC\t'abcdefghijklmnopqrst'",
                                          "\tFCC\t'uvwxyz'", "\tFCB\t123", "\tFCB\t0"}));
}

TEST(Frame, StackFrameOffsets) {
    // Parameters c (char, padded) and k; autos i, j; f returns long: 4-byte result slot.
    const std::string params = "NAME 2 c\nNAME 3 pad\nNAME 4 k\nNAME 5 i\nNAME 6 j\n"
                               "DEFINE 2 1 6\nDEFINE 3 1 6\nDEFINE 4 2 6\n";
    const std::string autos = "DEFINE 5 2 4\nDEFINE 6 2 4\nBLOCK 4\n";
    // ASSIGN lists the value first and the target second: k is loaded from 6,S and stored into i
    // at 2,S. CLRA widens the char c to an int with a zero high byte before it is stored into j.
    const std::string body = "EXPR int sym:4 sym:5 ASSIGN:int\n"
                             "EXPR char sym:2 cvt:char:int sym:6 ASSIGN:int\n"
                             "EXPR long num:long:1\nRETURN long 4 1\nENDBLOCK 4\n";
    // At the return, LEAX 8,S covers the 4 bytes of autos and the 4 of the long result. LEAU 6,X
    // then adds the return address and the 4 parameter bytes, which brings U to the result slot,
    // 10 bytes above S as it was in the body.
    auto r = run_kgen(in_function(autos, body, 4, 4, params), {"-np"});
    ASSERT_EQ(r.status, 0) << r.out;
    // From S: j 0, i 2, return address 4, k 6, c's padding 8, c 9, the result slot 10.
    EXPECT_EQ(code_of(r.assembly),
              lines({"f\tEQU\t*\t\tf\t", "\tLEAS\t-4,S", "\tLDD\t6,S", "\tSTD\t2,S", "\tLDB\t9,S",
                     "\tCLRA", "\tSTD\t0,S", "romdata\tPSCT", ".K1\tEQU\t*\t", "\tFLC\t1",
                     "\tLDU\t#.K1+0", "\tJSR\t.LD1", "\tLEAX\t8,S", ".L1\tEQU\t*\t", "\tLEAU\t6,X",
                     "\tLBRA\t.RET4"}));
}

// The autos occupy 2 bytes, but the RETURN record states 0. The generator compares the record with
// its own count and must stop rather than emit a return from the wrong stack level.
TEST(Frame, ReturnWithWrongStackLevelIsFatal) {
    auto r = run_kgen(in_function("NAME 2 i\nDEFINE 2 2 4\nBLOCK 2\n",
                                  "EXPR int num:int:0\nRETURN int 0 1\n"),
                      {"-np"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, fatal_text(":0 to 0", "ret - lost track of dynamic variables"));
}

// GOTO carries its level in D to the target, where GOTOTARGET subtracts its own level and moves S
// by the rest: 4 - 2 releases 2 bytes. A level of 0 needs no ADDD, and UNSTACK 0 gives no code.
// GOTO 0 9 and JUMP 1 stand directly before their labels, so neither gets a branch.
TEST(Frame, GotoUnstackAndBlocks) {
    auto r = run_kgen(in_function("", "GOTO 4 9\nLABEL 8\nGOTO 0 9\nLABEL 9\nGOTOTARGET 2\n"
                                      "GOTOTARGET 0\nUNSTACK 0\nUNSTACK 3\nJUMP 1\n"),
                      {"-np"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(code_of(r.assembly),
              lines({"f\tEQU\t*\t\tf\t", "\tLDD\t#4", "\tBRA\t.L9", ".L8\tEQU\t*\t", "\tCLRD",
                     ".L9\tEQU\t*\t", "\tADDD\t#-2", "\tLEAS\tD,S", "\tLEAS\tD,S", "\tLEAS\t3,S",
                     ".L1\tEQU\t*\t", "\tLEAU\t2,X", "\tLBRA\t.RET2"}));
}

// One malformed input with its complete expected output. The whole text is kept, not only the
// message, because the position differs between cases and the unexpected operator cases have
// neither the CODE GEN prefix nor the closing abort line.
struct FatalCase {
    const char* name;
    const char* body;
    const char* out;
};

TEST(Frame, FatalMessagesOfMalformedFiles) {
    // Several cases sit just past a limit: 702 is one above the highest symbol number, and the
    // long STRING has 128 bytes, 0 to 127. The frame cases add two counts that each fit 16 bits,
    // such as 40000 + 40000 = 80000, so the sum has to be checked and not the single words. The
    // unexpected operators are printed in decimal, 0x39 as 57 and 0x23 as 35.
    const FatalCase cases[] = {
        {"cut word", "FILE m.c\nLINE 7\nRAW 0x26 5", "CODE GEN:m.c:0 to 7:error or early EOF on intermediate code file\nFATAL ERROR - compilation aborted\n"},
        {"cut name", "RAW 0x20 1 0 0x41", "CODE GEN::0 to 0:error or early EOF on intermediate code file\nFATAL ERROR - compilation aborted\n"},
        {"cut expression", "RAW 0x40 5 0x41 2", "CODE GEN::0 to 0:error or early EOF on intermediate code file\nFATAL ERROR - compilation aborted\n"},
        {"storage class", "FILE m.c\nLINE 3\nNAME 1 x\nDEFINE 1 2 9", "CODE GEN:m.c:0 to 3:rddefine - illegal storage class\nFATAL ERROR - compilation aborted\n"},
        {"number type", "RAW 0x40 5 0x42 2 0 0", "CODE GEN::0 to 0:unknown NUMBER type\nFATAL ERROR - compilation aborted\n"},
        {"no operands", "EXPR int ADD:int", "CODE GEN::0 to 0:malformed expression tree\nFATAL ERROR - compilation aborted\n"},
        {"two trees", "EXPR int sym:1 sym:1", "CODE GEN::0 to 0:malformed expression tree\nFATAL ERROR - compilation aborted\n"},
        {"symbol 702", "NAME 702 x", "CODE GEN::0 to 0:symbol number out of range\nFATAL ERROR - compilation aborted\n"},
        {"string length", "STRING 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60 61 62 63 64 65 66 67 68 69 70 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 87 88 89 90 91 92 93 94 95 96 97 98 99 100 101 102 103 104 105 106 107 108 109 110 111 112 113 114 115 116 117 118 119 120 121 122 123 124 125 126 127", "CODE GEN::0 to 0:string too long\nFATAL ERROR - compilation aborted\n"},
        {"data without expression", "DATA int", "CODE GEN::0 to 0:missing expression\nFATAL ERROR - compilation aborted\n"},
        {"unknown type", "EXPR 4 sym:1", "CODE GEN::0 to 0:type_reg: unknown type\nFATAL ERROR - compilation aborted\n"},
        {"NIL value", "EXPR int nil:int", "CODE GEN::0 to 0:NIL operator in expression tree.\nFATAL ERROR - compilation aborted\n"},
        {"COLON alone", "NAME 1 x\nDEFINE 1 2 1\nEXPR int sym:1 sym:1 COLON:int", "CODE GEN::0 to 0:illegal COLON operator in tree.\nFATAL ERROR - compilation aborted\n"},
        {"undefined symbol", "EXPR int num:int:1 sym:9 ASSIGN:int", "CODE GEN::0 to 0:smpl_oprnd - illegal access value\nFATAL ERROR - compilation aborted\n"},
        {"increment of a constant", "EXPR int num:int:1 num:int:1 PREINC:int", "CODE GEN::0 to 0:pre_id - illegal tree form\nFATAL ERROR - compilation aborted\n"},
        {"char step 2", "NAME 1 x\nDEFINE 1 1 1\nEXPR char sym:1 num:int:2 POSTINC:char", "CODE GEN::0 to 0:pst_id - illegal operands\nFATAL ERROR - compilation aborted\n"},
        {"long step 2", "NAME 1 x\nDEFINE 1 4 1\nEXPR long sym:1 num:int:2 PREINC:long", "CODE GEN::0 to 0:lfd_id: decr not 1\nFATAL ERROR - compilation aborted\n"},
        {"long increment of a constant", "EXPR long num:int:1 num:int:1 PREINC:long", "CODE GEN::0 to 0:lfd_id: illegal left operand\nFATAL ERROR - compilation aborted\n"},
        {"char shift by a variable", "NAME 1 x\nDEFINE 1 1 1\nEXPR char sym:1 sym:1 SHL:char", "CODE GEN::0 to 0:shfl - inconsistent type\nFATAL ERROR - compilation aborted\n"},
        {"condition of label type", "NAME 1 x\nDEFINE 1 2 1\nEXPR int sym:1\nJUMPFALSE label 5", "CODE GEN::0 to 0:fix_node - illegal type for leaf\nFATAL ERROR - compilation aborted\n"},
        {"char pointer sum", "NAME 1 x\nDEFINE 1 2 1\nEXPR char sym:1 cvt:int:char sym:1 ADD:ptr INDIR:char", "CODE GEN::0 to 0:add: illegal combination of REGU and REGB\nFATAL ERROR - compilation aborted\n"},
        // A returned tree whose own type byte names no type: the CONVERT to the return type
        // must not take that byte for an operator (it read as AND without operands).
        {"return of an untyped tree", "EXPR 85 num:int:0\nRETURN int 0 1", "CODE GEN::0 to 0:type_reg: unknown type\nFATAL ERROR - compilation aborted\n"},
        {"switch on an untyped tree", "EXPR 91 num:int:0\nSWITCH 1", "CODE GEN::0 to 0:type_reg: unknown type\nFATAL ERROR - compilation aborted\n"},
        // Frame counts summed from the file's words stay within a 16-bit frame.
        {"autos beyond 64K", "NAME 2 v\nDEFINE 2 40000 4\nDEFINE 2 40000 4", "CODE GEN::0 to 0:stack frame too large\nFATAL ERROR - compilation aborted\n"},
        {"parameters beyond 64K", "NAME 2 v\nDEFINE 2 40000 6\nDEFINE 2 40000 6", "CODE GEN::0 to 0:stack frame too large\nFATAL ERROR - compilation aborted\n"},
        {"blocks released beyond 64K", "ENDBLOCK 40000\nENDBLOCK 40000", "CODE GEN::0 to 0:stack frame too large\nFATAL ERROR - compilation aborted\n"},
        {"return slot beyond 64K", "NAME 2 v\nDEFINE 2 2 6\nFUNCTION 2 65535", "CODE GEN::0 to 0:stack frame too large\nFATAL ERROR - compilation aborted\n"},
        {"unexpected kind", "RAW 0x39", "\nUnexpected operator = 57\n"},
        {"declaration kind in body", "RAW 0x23 1 0 0x41 0", "\nUnexpected operator = 35\n"},
    };
    for (const FatalCase& c : cases) {
        // With -ns the source named by a FILE record is not opened, so the cases that use m.c
        // reach their own error instead of failing on a file that does not exist.
        auto r = run_kgen(c.body, {"-ns"});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.out, c.out) << c.name;
    }
}

// The upper bound that matches the "autos beyond 64K" case: 65533 bytes of autos and the 2-byte
// return address make 65535, the largest 16-bit value. The RETURN record has to state the same
// 65533, or the stack level check would stop the run first.
TEST(Frame, FrameOfExactly64KIsAccepted) {
    // 65,533 bytes of autos: the variable's entry offset is 65,535, and it lies on top (0,S).
    auto r = run_kgen(in_function("NAME 2 v\nDEFINE 2 65533 4\n", "EXPR int sym:2\nRETURN int 65533 1\n"),
                      {"-ns", "-np"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.assembly.find("\tLDD\t0,S\n\tLEAX\t65533,S\n"), std::string::npos) << r.assembly;
}

// One run leaves nothing behind for the next in the same process: after a run ended by a
// fatal error deep inside an expression, the same input gives the same output as the first time.
TEST(Frame, NoStateSurvivesARun) {
    const std::string program = kAddFunction;
    // The -v option puts the byte total into the output, so a counter carried over from an earlier
    // run would show up in the comparison of out below.
    const auto first = run_kgen(program, {"-ns", "-v"});
    ASSERT_EQ(first.status, 0) << first.out;
    // Shifting a char by a variable is fatal while the function and its expression are still open,
    // so the run ends with symbols, frame counts and operands all in use.
    const auto failed = run_kgen(in_function("NAME 2 c\nDEFINE 2 1 4\n", "EXPR char sym:2 sym:2 SHL:char\n"), {"-ns"});
    ASSERT_EQ(failed.status, 1);
    const auto again = run_kgen(program, {"-ns", "-v"});
    EXPECT_EQ(again.status, first.status);
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(again.assembly, first.assembly);
}

// Pushes all operands before the first operator, so the number of leading values is the depth
// reached. With 126 values the 125 ADD items reduce them to one, which is then assigned to x. The
// 127th value is one too many, and the run stops there without needing an operator.
TEST(Frame, ExpressionStackLimit) {
    std::string items = "EXPR int";
    for (int i = 0; i < 126; ++i) items += " num:int:1";
    for (int i = 0; i < 125; ++i) items += " ADD:int";
    auto r = run_kgen("NAME 1 x\nDEFINE 1 2 1\n" + items + " sym:1 ASSIGN:int\n", {"-ns"});
    EXPECT_EQ(r.status, 0) << r.out;
    items = "EXPR int";
    for (int i = 0; i < 127; ++i) items += " num:int:1";
    r = run_kgen(items + "\n", {"-ns"});
    EXPECT_EQ(r.out, fatal_text(":0 to 0", "expression too complex"));
}

// The accepted neighbour of the "symbol 702" case, with the number used in both the declaration
// file and the body.
TEST(Frame, SymbolNumber701IsAccepted) {
    auto r = run_kgen("decl GLOBDEF 701 last\nNAME 701 last\nDATASECT\nDEFINE 701 2 1\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.assembly.find("last\tEQU\t*\t\tlast\t\n\tBSZ\t2\n"), std::string::npos);
}

TEST(Frame, UnopenableFiles) {
    const ktest::ScratchDirectory scratch("kgen-unopenable");
    const std::string unused = scratch.path() + "/unused.asm";
    std::ostringstream out, err;
    // Neither input exists, and the message names the second one, so the declaration file is
    // opened before the body. The fatal text goes to the output stream and the system's reason to
    // the error stream.
    EXPECT_EQ(kgen::run({"/nonexistent/b.icf", "/nonexistent/d.icf", unused, "-nh"}, out, err), 1);
    EXPECT_EQ(out.str(), "\nCODE GEN: FATAL ERROR - can't open /nonexistent/d.icf\n\ncompilation aborted\n");
    EXPECT_EQ(err.str(), "system error: No such file or directory\n");
    scratch.empty();
    // Both streams keep what the first run wrote and must be emptied before the next comparison.
    out.str("");
    err.str("");
    // A directory given as input is reported with the same "can't open" text as a missing file;
    // only the system's reason differs.
    EXPECT_EQ(kgen::run({scratch.path(), scratch.path(), unused, "-nh"}, out, err), 1);
    EXPECT_EQ(out.str(), "\nCODE GEN: FATAL ERROR - can't open " + scratch.path() + "\n\ncompilation aborted\n");
    EXPECT_EQ(err.str(), "system error: Is a directory\n");

    // The inputs are sound here. It is the source named by FILE that can't be opened, which the
    // listing needs for its comment lines.
    auto r = run_kgen("FILE /nonexistent/m.c\nLINE 1\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "\nCODE GEN: FATAL ERROR - can't open /nonexistent/m.c\n\ncompilation aborted\n");
    EXPECT_EQ(r.err, "system error: No such file or directory\n");
    // Without the source listing no source file is opened.
    EXPECT_EQ(run_kgen("FILE /nonexistent/m.c\nLINE 1\n", {"-ns"}).status, 0);
}

class Listing : public ::testing::Test {
protected:
    void SetUp() override {
        main_ = scratch_.path() + "/my_prog.test.c";
        inc_ = scratch_.path() + "/inc.h";
        // The 300-character line has to be cut in the listing. No LINE record names the fourth
        // line, so it can only appear if the rest of the file is listed at ENDFILE.
        std::ofstream(main_) << "line one\nline two\n" << std::string(300, 'x') << "\nlast\n";
        // The first line ends in CR LF and the second in LF alone; the listing must show both
        // without a carriage return.
        std::ofstream(inc_) << "inc one\r\ninc two\n";
    }
    std::string program() const {
        return "FILE " + main_ + "\nLINE 1\nLINE 2\nFILE " + inc_ + "\nLINE 1\nENDFILE\nLINE 3\nENDFILE\n";
    }
    const ktest::ScratchDirectory scratch_{"kgen-listing"};
    std::string main_, inc_;
};

TEST_F(Listing, SourceLinesAsComments) {
    auto r = run_kgen(program());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.assembly, lines({"\tOPT\tWC,E", "\tNAM\tmy_prog", "\tTTL\t'" + main_ + "'",
                                 "* line one", "* line two", "\tTTL\t'" + inc_ + "'", "* inc one",
                                 "* inc two", "\tTTL\t'" + main_ + "'",
                                 "* " + std::string(137, 'x'), "* " + std::string(137, 'x'),
                                 "* " + std::string(26, 'x'), "* last", "\tEND"}));
}

// With -ns, INFILE, STMT and END markers take the place of the source text and no TTL line is
// written. The NAM line stays, since it comes from the file name alone.
TEST_F(Listing, NoSourceListing) {
    auto r = run_kgen(program(), {"-ns"});
    EXPECT_EQ(r.assembly, lines({"\tOPT\tWC,E", "\tNAM\tmy_prog", "*\tINFILE\t" + main_,
                                 "*\tSTMT\t1", "*\tSTMT\t2", "*\tINFILE\t" + inc_, "*\tSTMT\t1",
                                 "*\tEND\t" + inc_, "*\tSTMT\t3", "*\tEND\t" + main_, "\tEND"}));
}

// With -ni only the include is reduced to its INFILE and END markers, without a STMT line for the
// record inside it. The main file's text continues after them with no second TTL.
TEST_F(Listing, NoIncludeListing) {
    auto r = run_kgen(program(), {"-ni"});
    EXPECT_EQ(r.assembly, lines({"\tOPT\tWC,E", "\tNAM\tmy_prog", "\tTTL\t'" + main_ + "'",
                                 "* line one", "* line two", "*\tINFILE\t" + inc_,
                                 "*\tEND\t" + inc_, "* " + std::string(137, 'x'),
                                 "* " + std::string(137, 'x'), "* " + std::string(26, 'x'),
                                 "* last", "\tEND"}));
}

// A write that fails part-way (a file size limit; its signal is ignored, so the write reports
// EFBIG): the run fails with the system's reason and the partial file is removed.
TEST(Frame, FailedWriteRemovesThePartialOutput) {
    std::string program = "DATASECT\n";
    // Each pair of records gives one FDB line of 7 characters, about 21,000 bytes in all, well
    // beyond the limit of 4096 set below.
    for (int i = 0; i < 3000; ++i) program += "EXPR int num:int:1\nDATA int\n";
    const ktest::ScratchDirectory scratch("kgen-full");
    const std::filesystem::path dir(scratch.path());
    const std::string body = dir / "icf1.icf", decl = dir / "icf2.icf", out = dir / "out.asm";
    {
        // The inner block closes both files, and so flushes them, before kgen reads them. They are
        // also written before the size limit applies.
        std::ofstream b(body, std::ios::binary), d(decl, std::ios::binary);
        std::string error;
        ASSERT_TRUE(ictest::write_intermediate(program, b, d, error)) << error;
    }
    // The size limit and the ignored signal hold for a whole process, so they are set in a child
    // and can't disturb the other tests.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ ends the process at the first write past the limit, and kgen would
        // have no chance to report the error or remove the file.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::ostringstream o, e;
        const int status = kgen::run({body, decl, out, "-nh"}, o, e);
        // The output streams exist only in the child's memory, so the texts are compared here and
        // the result is passed on through the exit status.
        const bool reported = o.str() == "\nCODE GEN: FATAL ERROR - can't write " + out +
                                             "\n\ncompilation aborted\n" &&
                              e.str() == "system error: File too large\n";
        // _exit skips destructors and exit handlers, which leaves the scratch directory and the
        // test framework's shutdown to the parent.
        _exit(status == 1 && reported ? 0 : 2);
    }
    int wait_status = 0;
    ASSERT_EQ(waitpid(child, &wait_status, 0), child);
    // Checking WIFEXITED first tells a child killed by a signal from one that ran to its end; the
    // raw status is printed in either case.
    EXPECT_TRUE(WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0) << wait_status;
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(ModuleName, LastComponentCut) {
    // Position 10 is the length of the OPT line with its newline, so NAM must follow it directly.
    // The last path component loses its extension and is cut to 8 characters.
    EXPECT_EQ(run_kgen("FILE dir/sub/abcdefghijk.c\n", {"-ns"}).assembly.find("\tNAM\tabcdefgh\n"), 10u);
    // The backslash, the colon and the hyphen count as separators too, so only the part after the
    // last hyphen is left.
    EXPECT_NE(run_kgen("FILE a-b\\c:weird-name.c\n", {"-ns"}).assembly.find("\tNAM\tname\n"), std::string::npos);
}

}  // namespace
