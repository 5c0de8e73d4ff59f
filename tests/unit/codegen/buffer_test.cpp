// The instruction buffer: peephole rules, the hold mode and branch shortening,
// driven through the same entry points the code generator uses.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "codegen/context.hpp"
#include "codegen/emit.hpp"
#include "host/fatal.hpp"
#include "kgen_run.hpp"
#include "tests/unit/support/scratch_directory.hpp"

using namespace kgen;
using ictest::lines;

namespace {

// Both numbers index ctx.symbols, where buffered() enters the names before a test's lambda runs.
// They must match the slots filled there, since val() and ptr() hand out nothing but the number.
constexpr std::uint16_t kX = 2, kP = 3;  // symbols "x" is spelled .x; use "val" and "ptr"

// Runs `emits` against a fresh context and returns the lines written.
std::string buffered(const std::function<void(Context&)>& emits) {
    // Declared ahead of the context and the streams, so it is destroyed after them and the
    // directory outlives the open files.
    const ktest::ScratchDirectory scratch("kgen-buffer");
    const std::string path = scratch.path() + "/out.asm";
    std::ostringstream out, err;
    Context ctx(out, err);
    // The operand text in the expected lines, such as val+2 or [ptr], comes from these two
    // entries, so they have to be in place before emits runs.
    ctx.symbols[kX] = Symbol{"val", SymClass::Named, 0};
    ctx.symbols[kP] = Symbol{"ptr", SymClass::Named, 0};
    ctx.asm_file.open(path);
    emits(ctx);
    // Records still held back for a later rule have to reach the file before it is closed and read
    // back. A test that has already flushed, as the byte total one does, gets nothing written
    // twice.
    ctx.buffer.flush_all();
    ctx.asm_file.close();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Ref val() { return {RefKind::Symbol, kX}; }
Ref ptr() { return {RefKind::Symbol, kP}; }
// One LDD val takes 3 bytes, so count converts directly into a distance: 33 gives 99 bytes. The
// branch tests rely on a row of identical loads being kept and not folded into one.
void filler(Context& ctx, int count) {
    for (int i = 0; i < count; ++i) emit_extended(ctx, Opc::LDD, val());
}

// Code after an unconditional jump is dropped until a label makes it reachable again. A section
// directive in between is still written but does not end the dead stretch, so the CLRB after DSCT
// goes too. The LBRA stays long, as .L9 is not defined here.
TEST(Buffer, UnreachableCodeIsNotWritten) {
    auto text = buffered([](Context& ctx) {
        jump_to(ctx, Opc::LBRA, ic_label(9));
        emit_extended(ctx, Opc::LDD, val());
        emit_directive(ctx, Opc::DSCT);
        emit_inherent(ctx, Opc::CLRB);
        define_label(ctx, ic_label(3));
        emit_inherent(ctx, Opc::CLRB);
    });
    EXPECT_EQ(text, lines({"\tLBRA\t.L9", "\tDSCT", ".L3\tEQU\t*\t", "\tCLRB"}));
}

// A branch whose target directly follows it does nothing and is removed, whether conditional or
// not. The labels stay, because other branches might refer to them.
TEST(Buffer, BranchToTheNextLineGoes) {
    auto text = buffered([](Context& ctx) {
        emit_extended(ctx, Opc::LDD, val());
        jump_to(ctx, Opc::LBEQ, ic_label(4));
        define_label(ctx, ic_label(4));
        // The oldest record branches past a queued item to its label.
        jump_to(ctx, Opc::LBRA, ic_label(5));
        // A line mark is not an instruction and leaves no text in the expected output, so it must
        // not count as code lying between the LBRA and .L5.
        Line marker;
        marker.item = Item::LineMark;
        marker.line_number = 7;
        ctx.buffer.enter(marker);
        define_label(ctx, ic_label(5));
        emit_inherent(ctx, Opc::CLRB);
    });
    EXPECT_EQ(text, lines({"\tLDD\tval", ".L4\tEQU\t*\t", ".L5\tEQU\t*\t", "\tCLRB"}));
}

// LBEQ .K1 only skips the LBRA, so one branch with the opposite condition does the work of both:
// on equal it falls through to .K1, otherwise it goes to .L2. The .K1 label is written although
// its branch is gone.
TEST(Buffer, BranchOverJumpIsInverted) {
    auto text = buffered([](Context& ctx) {
        emit_extended(ctx, Opc::LDD, val());
        jump_to(ctx, Opc::LBEQ, k_label(1));
        jump_to(ctx, Opc::LBRA, ic_label(2));
        define_label(ctx, k_label(1));
        emit_inherent(ctx, Opc::CLRB);
    });
    EXPECT_EQ(text, lines({"\tLDD\tval", "\tLBNE\t.L2", ".K1\tEQU\t*\t", "\tCLRB"}));
}

// Each group sets flags and then tests them again; whether the test can go depends on the
// instruction before it and on the condition after it. No .L1 is defined, so the branches keep
// their long form.
TEST(Buffer, RedundantTestsAndLoads) {
    auto text = buffered([](Context& ctx) {
        emit_register(ctx, Opc::PSHS, reg::U);
        emit_indexed(ctx, Opc::LDU, reg::S, 0);          // drop_reload_of_pushed_u
        // LDB sets N and Z and clears V, so signed less-than comes down to the sign bit and LBMI
        // can replace LBLT.
        emit_extended(ctx, Opc::LDB, val());
        emit_inherent(ctx, Opc::TSTB);
        jump_to(ctx, Opc::LBLT, ic_label(1));            // drop_test_after_flag_setter: LBMI
        // The same load and test as above, but followed by an unsigned condition. The branch is
        // what decides here, so a rule must look at it before dropping the TSTB.
        emit_extended(ctx, Opc::LDB, val());
        emit_inherent(ctx, Opc::TSTB);
        jump_to(ctx, Opc::LBHI, ic_label(1));            // kept with its TSTB
        // With A cleared, D is zero exactly when B is, so the Z flag left by ANDB already answers
        // the 16-bit compare.
        emit_inherent(ctx, Opc::CLRA);
        emit_extended(ctx, Opc::ANDB, val());
        emit_immediate(ctx, Opc::CMPD, 0);
        jump_to(ctx, Opc::LBEQ, ic_label(1));            // drop_test_after_flag_setter, CMPD
        emit_extended(ctx, Opc::LDD, val());
        emit_immediate(ctx, Opc::CMPD, 0);
        jump_to(ctx, Opc::LBGT, ic_label(1));            // drop_compare_after_d_setter keeps GT
        // With D at 32767 the sum wraps to -32768 with N and V both set, and LBGT would be taken.
        // CMPD #0 clears V, so the branch then sees a negative number.
        emit_immediate(ctx, Opc::ADDD, 1);
        emit_immediate(ctx, Opc::CMPD, 0);
        jump_to(ctx, Opc::LBGT, ic_label(1));            // after ADDD V may be set: kept
        // GE against zero needs just the sign of the result, so LBPL is right even on overflow:
        // -32768 minus 1 wraps to 32767, which counts as not negative.
        emit_immediate(ctx, Opc::SUBD, 1);
        emit_immediate(ctx, Opc::CMPD, 0);
        jump_to(ctx, Opc::LBGE, ic_label(1));            // drop_compare_after_d_setter: LBPL
    });
    EXPECT_EQ(text, lines({"\tPSHS\tU", "\tLDB\tval", "\tLBMI\t.L1", "\tLDB\tval", "\tTSTB",
                           "\tLBHI\t.L1", "\tCLRA", "\tANDB\tval", "\tLBEQ\t.L1", "\tLDD\tval",
                           "\tLBGT\t.L1", "\tADDD\t#1", "\tCMPD\t#0", "\tLBGT\t.L1", "\tSUBD\t#1",
                           "\tLBPL\t.L1"}));
}

// Neighbouring instructions combine as soon as the second one makes the first unnecessary. In the
// LDU pairs the second load overwrites U, so the address that was in it is no longer needed.
TEST(Buffer, FoldedLoadsAndConstants) {
    auto text = buffered([](Context& ctx) {
        emit_immediate(ctx, Opc::LDU, 0, kWhole, val());
        emit_indexed(ctx, Opc::LDU, reg::U, 2);          // merge_load_into_indirect_use: LDU val+2
        emit_extended(ctx, Opc::LDU, ptr());
        emit_indexed(ctx, Opc::JSR, reg::U, 0);          // merge_load_into_indirect_use: JSR [ptr]
        emit_indexed(ctx, Opc::LDU, reg::S, 4);
        emit_indexed(ctx, Opc::LDU, reg::U, 0);          // merge_load_into_indirect_use: LDU [4,S]
        emit_immediate(ctx, Opc::LDU, 0, kWhole, val());
        emit_indexed(ctx, Opc::LEAU, reg::U, 3);         // fold_constant_addition: LDU #val+3
        emit_immediate(ctx, Opc::LDD, 5);
        emit_immediate(ctx, Opc::ADDD, 3);               // fold_constant_addition: LDD #8
        emit_extended(ctx, Opc::JSR, routine(Rt::ST1nr));
        emit_indexed(ctx, Opc::LEAS, reg::S, 4);         // merge_call_with_stack_release: .ST1
        // .ST2 releases 8 bytes itself, so of the 10 requested 2 remain for a separate LEAS. For
        // .ST1 the 4 bytes match exactly and no LEAS is left.
        emit_extended(ctx, Opc::JSR, routine(Rt::ST2nr));
        emit_indexed(ctx, Opc::LEAS, reg::S, 10);        // merge_call_with_stack_release: .ST2, LEAS 2,S
        emit_immediate(ctx, Opc::LDD, 0);                // clear_instead_of_loading_zero
        emit_immediate(ctx, Opc::LDB, 0);
        emit_immediate(ctx, Opc::LDA, 0);
        emit_inherent(ctx, Opc::CLRA);                   // drop_repeated_clra
    });
    EXPECT_EQ(text, lines({"\tLDU\tval+2", "\tJSR\t[ptr]", "\tLDU\t[4,S]", "\tLDU\t#val+3",
                           "\tLDD\t#8", "\tJSR\t.ST1", "\tJSR\t.ST2", "\tLEAS\t2,S", "\tCLRD",
                           "\tCLRB", "\tCLRA"}));
}

// LDD 2,U leaves U intact, so folding the address into it is correct only once nothing later reads
// U. The buffer therefore holds the pair until U is overwritten or used again.
TEST(Buffer, DelayedMergeWaitsForUToDie) {
    auto merged = buffered([](Context& ctx) {
        emit_immediate(ctx, Opc::LDU, 0, kWhole, val());
        emit_indexed(ctx, Opc::LDD, reg::U, 2);
        emit_inherent(ctx, Opc::ASLB);
        emit_immediate(ctx, Opc::LDU, 0, kWhole, ptr());
    });
    EXPECT_EQ(merged, lines({"\tLDD\tval+2", "\tASLB", "\tLDU\t#ptr+0"}));

    // The second access through U needs the address, so the LDU stays and both instructions keep
    // their offsets from U.
    auto kept = buffered([](Context& ctx) {
        emit_immediate(ctx, Opc::LDU, 0, kWhole, val());
        emit_indexed(ctx, Opc::LDD, reg::U, 2);
        emit_indexed(ctx, Opc::LDB, reg::U, 5);
    });
    EXPECT_EQ(kept, lines({"\tLDU\t#val+0", "\tLDD\t2,U", "\tLDB\t5,U"}));

    auto past_call = buffered([](Context& ctx) {
        emit_acc_offset(ctx, Opc::LEAU, reg::D, reg::U);
        emit_indexed(ctx, Opc::LDB, reg::U, 0);
        emit_extended(ctx, Opc::JSR, routine(Rt::IMUL));  // keeps U: still held
        define_label(ctx, k_label(3));                     // held as well
        emit_immediate(ctx, Opc::LDU, 0, kWhole, ptr());   // U is dead
    });
    EXPECT_EQ(past_call, lines({"\tLDB\tD,U", "\tJSR\t.IMUL", ".K3\tEQU\t*\t", "\tLDU\t#ptr+0"}));

    // U stays live across the labels of one expression: the pair is written as it is.
    auto across_label = buffered([](Context& ctx) {
        emit_indexed(ctx, Opc::LDU, reg::S, 18);
        emit_indexed(ctx, Opc::LDD, reg::U, 0);
        jump_to(ctx, Opc::BEQ, k_label(2));
        emit_inherent(ctx, Opc::CLRB);
        define_label(ctx, k_label(2));
        // This store after the label still reads U, unlike the previous case, where U was reloaded
        // there. Folding LDU 18,S into the LDD would leave it with a wrong address.
        emit_indexed(ctx, Opc::STD, reg::U, 0);
    });
    EXPECT_EQ(across_label, lines({"\tLDU\t18,S", "\tLDD\t0,U", "\tBEQ\t.K2", "\tCLRB",
                                   ".K2\tEQU\t*\t", "\tSTD\t0,U"}));

    // A pointer that comes from a stack slot folds into the indirect form: LDU 2,S with STD 0,U
    // becomes STD [2,S].
    auto indirect = buffered([](Context& ctx) {
        emit_indexed(ctx, Opc::LDU, reg::S, 2);
        emit_indexed(ctx, Opc::STD, reg::U, 0);
        emit_extended(ctx, Opc::JSR, routine(Rt::LCMP));  // changes U, reads only the stack
    });
    EXPECT_EQ(indirect, lines({"\tSTD\t[2,S]", "\tJSR\t.LCMP"}));

    // A routine that takes its input in U needs the U formed before it: no merge.
    for (Rt reader : {Rt::LD1, Rt::LD2, Rt::ST1nr, Rt::ST2, Rt::LPRInr, Rt::DPSD}) {
        auto reads = buffered([reader](Context& ctx) {
            emit_immediate(ctx, Opc::LDU, 0, kWhole, val());
            emit_indexed(ctx, Opc::LDD, reg::U, 4);
            emit_register(ctx, Opc::PSHS, reg::D);
            // The JSR shows no U operand, so the dependence has to be known from which routine is
            // called. PSHS D in between does not settle the question.
            emit_extended(ctx, Opc::JSR, routine(reader));
        });
        EXPECT_EQ(reads, lines({"\tLDU\t#val+0", "\tLDD\t4,U", "\tPSHS\tD",
                                "\tJSR\t" + std::string(routine_name(reader))}))
            << routine_name(reader);
    }
}

// A short branch reaches from -128 to +127 bytes, counted from the end of the branch. The forward
// cases lie on either side of that limit with 99 and 201 bytes.
TEST(Buffer, BranchShortening) {
    auto near = buffered([](Context& ctx) {
        jump_to(ctx, Opc::LBEQ, ic_label(5));
        filler(ctx, 33);  // 99 bytes
        define_label(ctx, ic_label(5));
        emit_inherent(ctx, Opc::CLRB);
    });
    EXPECT_EQ(near.substr(0, 9), "\tBEQ\t.L5\n");

    auto far = buffered([](Context& ctx) {
        jump_to(ctx, Opc::LBEQ, ic_label(5));
        filler(ctx, 67);  // 201 bytes
        define_label(ctx, ic_label(5));
        emit_inherent(ctx, Opc::CLRB);
    });
    EXPECT_EQ(far.substr(0, 10), "\tLBEQ\t.L5\n");

    auto backward = buffered([](Context& ctx) {
        emit_inherent(ctx, Opc::CLRB);
        define_label(ctx, ic_label(6));
        // Going back over the 2-byte branch itself makes -128, the furthest a short branch can
        // reach. For .L7 below, 43 loads give 2 + 129 = 131 bytes, so that branch stays long.
        filler(ctx, 42);  // 2 + 126 bytes back to the label
        jump_to(ctx, Opc::LBNE, ic_label(6));
        filler(ctx, 1);
        define_label(ctx, ic_label(7));
        filler(ctx, 43);
        jump_to(ctx, Opc::LBNE, ic_label(7));
    });
    // The leading tab matters: without it the text would also match the tail of an LBNE.
    EXPECT_NE(backward.find("\tBNE\t.L6\n"), std::string::npos);
    EXPECT_NE(backward.find("\tLBNE\t.L7\n"), std::string::npos);

    // Close in bytes, but more than the buffer's 100 records away.
    auto outside = buffered([](Context& ctx) {
        // The 110 one-byte ASLB would be within reach of a short branch, but by the time .L5 is
        // defined the LBEQ has already left the buffer in its long form.
        jump_to(ctx, Opc::LBEQ, ic_label(5));
        for (int i = 0; i < 110; ++i) emit_inherent(ctx, Opc::ASLB);
        define_label(ctx, ic_label(5));
    });
    EXPECT_EQ(outside.substr(0, 10), "\tLBEQ\t.L5\n");
}

// Offset 2 fits in the indexing byte, 20 needs one extra byte and 200 needs two, because a signed
// byte ends at 127.
TEST(Buffer, ByteTotalCountsWrittenSizes) {
    std::ostringstream out, err;
    // LDD val (3), LDD 2,S (2), LDD 20,S (3), LDD 200,S (4), LDD [2,S] (3), LEAU D,U (2).
    auto text = buffered([](Context& ctx) {
        emit_extended(ctx, Opc::LDD, val());
        emit_indexed(ctx, Opc::LDD, reg::S, 2);
        emit_indexed(ctx, Opc::LDD, reg::S, 20);
        emit_indexed(ctx, Opc::LDD, reg::S, 200);
        // This line is sized but not entered, so its 3 bytes are missing from the sum below. The
        // indirect form has no short offset, which makes 2 cost a byte more than in LDD 2,S.
        Line l;
        l.opc = Opc::LDD;
        l.mode = Mode::Indexed;
        l.reg = reg::S;
        l.offset = 2;
        l.indirect = true;
        EXPECT_EQ(instruction_size(ctx, l), 3);
        emit_acc_offset(ctx, Opc::LEAU, reg::D, reg::U);
        // The total is compared after a flush so that all five instructions have been written: 3 +
        // 2 + 3 + 4 + 2 = 14.
        ctx.buffer.flush_all();
        EXPECT_EQ(ctx.byte_total, 3 + 2 + 3 + 4 + 2);
    });
    EXPECT_EQ(text, lines({"\tLDD\tval", "\tLDD\t2,S", "\tLDD\t20,S", "\tLDD\t200,S", "\tLEAU\tD,U"}));
}

// LEAS works with indexed addressing only, so an extended operand has no size. The failure arrives
// as an exception, which lets the test go on to check the text sent to the context's first stream.
TEST(Buffer, IllegalAddressingModeIsFatal) {
    std::ostringstream out, err;
    Context ctx(out, err);
    Line l;
    l.opc = Opc::LEAS;
    l.mode = Mode::Extended;
    EXPECT_THROW(instruction_size(ctx, l), host::FatalExit);
    EXPECT_EQ(out.str(), "\noperation = 14, mode = 4, indir = 9\nCODE GEN::0 to 0:illegal addressing mode.\n"
                         "FATAL ERROR - compilation aborted\n");
}

}  // namespace
