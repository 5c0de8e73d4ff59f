// Whole runs: the I/O page, the program's exit, the cycle limit, and the stops for what a
// 6809 cannot execute; the counters that -v reports.
#include "sim/session.hpp"
#include "sim_fixture.hpp"

namespace ksim::test {
namespace {

// What remains of a run once its machine is gone. run_program() builds a SimMachine per call and
// returns these values, so no memory, registers or stream position carry over from one run to the
// next.
struct RunResult {
    Stop stop;
    std::string output;
    std::uint64_t instructions = 0;
    std::uint64_t cycles = 0;
};

// The code is placed at $1000 and starts there with the registers at their defaults, so the PC
// values expected below are $1000 plus an offset into the bytes. The default limit of 100000
// cycles makes a program that never stores to $FF01 end with CycleLimit instead of hanging the
// test.
RunResult run_program(const Bytes& code, std::string input = "", std::uint64_t limit = 100000) {
    SimMachine sim;
    sim.io.input = std::move(input);
    sim.start(code);
    run(sim.m, limit);
    return {sim.m.stop, sim.io.output, sim.m.instructions, sim.m.cycles};
}

TEST(IoPage, WritesToFF00AreOutputAndFF01EndsWithStatus) {
    // LDA #'H'; STA $FF00; LDA #'I'; STA $FF00; LDA #7; STA $FF01
    RunResult r = run_program({0x86, 'H', 0xB7, 0xFF, 0x00, 0x86, 'I', 0xB7, 0xFF, 0x00, 0x86, 7, 0xB7, 0xFF, 0x01});
    EXPECT_EQ(r.output, "HI");
    EXPECT_EQ(r.stop.reason, StopReason::Exit);
    EXPECT_EQ(r.stop.status, 7);
    EXPECT_EQ(exit_status(r.stop), 7);
    // PC stays on the store that ended the run, not after it: two LDA/STA pairs take 10 bytes and
    // the last LDA 2, so that STA is at $1000 + 12.
    EXPECT_EQ(r.stop.pc, 0x100C);
    EXPECT_EQ(r.instructions, 6u);  // the exiting store counts
    // Three pairs of an immediate LDA (2 cycles) and an extended STA (5): 21 cycles.
    EXPECT_EQ(r.cycles, 3 * (2 + 5u));
}

TEST(IoPage, EchoLoopReadsFF02UntilFF03SaysEnd) {
    // loop: LDA $FF03; BNE done; LDA $FF02; STA $FF00; BRA loop; done: CLR $FF01
    const Bytes echo = {0xB6, 0xFF, 0x03, 0x26, 0x08, 0xB6, 0xFF, 0x02, 0xB7, 0xFF, 0x00, 0x20, 0xF3, 0x7F, 0xFF, 0x01};
    RunResult r = run_program(echo, "abc");
    EXPECT_EQ(r.output, "abc");
    EXPECT_EQ(r.stop.reason, StopReason::Exit);
    EXPECT_EQ(r.stop.status, 0);
    // Each byte takes the five instructions of the loop; the last pass is LDA, the taken BNE and
    // CLR, giving 18. CLR also supplies the status of 0.
    EXPECT_EQ(r.instructions, 3 * 5 + 3u);
    EXPECT_EQ(r.cycles, 3 * (5 + 3 + 5 + 5 + 3) + (5 + 3 + 7u));

    RunResult empty = run_program(echo, "");
    EXPECT_EQ(empty.output, "");
    // The end test comes before the first read, so empty input goes straight to CLR without
    // writing a byte.
    EXPECT_EQ(empty.instructions, 3u);
}

TEST(IoPage, ReadsGiveZeroWhereNothingIsToRead) {
    // LDA $FF02 at the end of input; LDB $FF00; ADDB $FF01; INCA; STA $FF01: status A + 1
    RunResult r = run_program({0xB6, 0xFF, 0x02, 0xF6, 0xFF, 0x00, 0xFB, 0xFF, 0x01, 0x4C, 0xB7, 0xFF, 0x01});
    // INCA separates 0 from $FF: if the -1 that StringIo::get() returns at the end reached A as
    // $FF, the status would be 0.
    EXPECT_EQ(r.stop.status, 1);  // A and B were 0
}

// The high byte goes to the lower address first, so one store reaches both $FF00 and $FF01.
TEST(IoPage, SixteenBitStoreWritesOutputThenExit) {
    // LDD #$4105; STD $FF00: 'A' goes out, then 5 is the status
    RunResult r = run_program({0xCC, 0x41, 0x05, 0xFD, 0xFF, 0x00});
    EXPECT_EQ(r.output, "A");
    EXPECT_EQ(r.stop.status, 5);
}

TEST(IoPage, MemoryNextToThePageIsPlainRam) {
    // LDA #$77; STA $FF04; LDB $FF04; STB $FEFF; LDA $FEFF; STA $FF01
    RunResult r = run_program({0x86, 0x77, 0xB7, 0xFF, 0x04, 0xF6, 0xFF, 0x04, 0xF7, 0xFE, 0xFF, 0xB6, 0xFE, 0xFF, 0xB7, 0xFF, 0x01});
    // The value passes through $FF04 and $FEFF, one address on either side of the page's four, and
    // arrives as the status only if both kept it.
    EXPECT_EQ(r.stop.status, 0x77);
}

TEST(CycleLimit, StopsBeforeTheFirstInstructionAtOrPastTheLimit) {
    RunResult r = run_program({0x20, 0xFE}, "", 30);  // BRA *, 3 cycles each
    EXPECT_EQ(r.stop.reason, StopReason::CycleLimit);
    EXPECT_EQ(r.instructions, 10u);
    EXPECT_EQ(r.cycles, 30u);
    // The branch targets itself, so PC is back at $1000 after each pass.
    EXPECT_EQ(r.stop.pc, 0x1000);
    EXPECT_EQ(exit_status(r.stop), kStatusCycleLimit);
    EXPECT_EQ(stop_message(r.stop, 30), "ksim: cycle limit of 30 cycles reached at PC $1000");

    RunResult over = run_program({0x20, 0xFE}, "", 31);
    // After ten branches 30 cycles are used, still below 31, so an eleventh starts and ends at 33.
    EXPECT_EQ(over.instructions, 11u);  // the instruction that crosses the limit completes
    EXPECT_EQ(over.cycles, 33u);
}

// The rows of kRefused fill these fields by position, so a change of order here must be made there
// too. The name also becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct RefusedCase {
    const char* name;
    Bytes code;
    StopReason reason;
    std::uint16_t pc;
    // Totals of what completed before the refusal: a leading NOP gives 1 and 2, a refused first
    // instruction 0 and 0.
    std::uint64_t instructions, cycles;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusedCase.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, StopsWithMessageAndWithoutCountingTheInstruction) {
    const RefusedCase& c = GetParam();
    RunResult r = run_program(c.code);
    EXPECT_EQ(r.stop.reason, c.reason);
    // The address is that of the instruction's first byte, even when a later byte is the illegal
    // one: $10 $01 is reported at $1000.
    EXPECT_EQ(r.stop.pc, c.pc);
    EXPECT_EQ(r.instructions, c.instructions);
    EXPECT_EQ(r.cycles, c.cycles);
    EXPECT_EQ(stop_message(r.stop, 0), c.message);
    EXPECT_EQ(exit_status(r.stop), kStatusRefused);
    // The row indirect_post_increment_by_one has a store to $FF00 after the refused instruction,
    // so running on past it would show up here.
    EXPECT_EQ(r.output, "");
}

// clang-format off
const RefusedCase kRefused[] = {
    {"opcode_01", {0x01}, StopReason::IllegalOpcode, 0x1000, 0, 0, "ksim: illegal opcode $01 at PC $1000"},
    {"opcode_after_nop", {0x12, 0x87}, StopReason::IllegalOpcode, 0x1001, 1, 2, "ksim: illegal opcode $87 at PC $1001"},
    {"page2_opcode", {0x10, 0x01}, StopReason::IllegalOpcode, 0x1000, 0, 0, "ksim: illegal opcode $10 $01 at PC $1000"},
    {"page3_opcode", {0x11, 0x8E}, StopReason::IllegalOpcode, 0x1000, 0, 0, "ksim: illegal opcode $11 $8E at PC $1000"},
    {"double_prefix", {0x10, 0x10, 0x8E}, StopReason::IllegalOpcode, 0x1000, 0, 0, "ksim: illegal opcode $10 $10 at PC $1000"},
    {"postbyte_87", {0xA6, 0x87}, StopReason::IllegalPostbyte, 0x1000, 0, 0, "ksim: illegal indexed postbyte $87 at PC $1000"},
    {"indirect_post_increment_by_one", {0xA7, 0x90, 0xB7, 0xFF, 0x00}, StopReason::IllegalPostbyte, 0x1000, 0, 0, "ksim: illegal indexed postbyte $90 at PC $1000"},
    {"indirect_pre_decrement_by_one", {0xA6, 0xB2}, StopReason::IllegalPostbyte, 0x1000, 0, 0, "ksim: illegal indexed postbyte $B2 at PC $1000"},
    {"extended_without_indirect", {0xA6, 0x8F, 0x12, 0x34}, StopReason::IllegalPostbyte, 0x1000, 0, 0, "ksim: illegal indexed postbyte $8F at PC $1000"},
    {"postbyte_in_lea", {0x30, 0x8A}, StopReason::IllegalPostbyte, 0x1000, 0, 0, "ksim: illegal indexed postbyte $8A at PC $1000"},
    {"tfr_sizes_differ", {0x1F, 0x81}, StopReason::IllegalPostbyte, 0x1000, 0, 0, "ksim: TFR with undefined register pair $81 at PC $1000"},
    {"exg_undefined_register", {0x1E, 0x06}, StopReason::IllegalPostbyte, 0x1000, 0, 0, "ksim: EXG with undefined register pair $06 at PC $1000"},
    {"cwai", {0x3C, 0xEF}, StopReason::Wait, 0x1000, 0, 0, "ksim: CWAI with no interrupt source to wait for at PC $1000"},
    {"sync", {0x12, 0x13}, StopReason::Wait, 0x1001, 1, 2, "ksim: SYNC with no interrupt source to wait for at PC $1001"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Sim, Refused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Reset, RegistersStartAtZeroWithInterruptsMasked) {
    SimMachine sim;
    sim.m.reg.a = 5;
    // Called directly because SimMachine::start() overwrites the registers after its own reset(),
    // which would hide what reset() leaves. A is set to 5 first so that the clearing can be seen.
    reset(sim.m, 0x1234);
    Registers expected{.cc = cc("FI"), .pc = 0x1234};
    EXPECT_EQ(describe(sim.m.reg), describe(expected));
}

}  // namespace
}  // namespace ksim::test
