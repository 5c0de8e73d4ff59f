// Branches, jumps, subroutine calls, stack pushes and pulls, software interrupts and RTI, and
// the branch conditions of the programming manual's branch table.
#include "sim/alu.hpp"
#include "sim_fixture.hpp"

namespace ksim::test {
namespace {

// Stack rows show that pushes go down from S or U, with CC at the lowest address and the high byte
// of a word below its low byte. A full push stores 12 bytes, 0x3000 - 12 = 0x2FF4, and takes 5 +
// 12 = 17 cycles; A, B and X make 4 bytes and 9 cycles, and an empty list still takes 5. PSHU and
// PULU move S in the place where PSHS and PULS move U, as the stack pointer in use is not on its
// own list.
class Control : public ::testing::TestWithParam<StepCase> {};
TEST_P(Control, StepGivesRegistersStackAndCycles) { check_step(GetParam()); }

// The state that SWI pushes from A=01 B=02 DP=03 X=0405 Y=0607 U=0809, CC=N, PC after SWI $1001,
// and that RTI pulls again: CC (E and N) at the lowest address, PC at the highest.
const Bytes kEntireState = {0x88, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x10, 0x01};

// clang-format off
const StepCase kControl[] = {
    {"bra_to_itself", {0x20, 0xFE}, {.cc = 0}, {}, {.cc = 0, .pc = 0x1000}, {}, 3},
    {"bne_taken", {0x26, 0x10}, {.cc = 0}, {}, {.cc = 0, .pc = 0x1012}, {}, 3},
    {"bne_not_taken", {0x26, 0x10}, {.cc = cc("Z")}, {}, {.cc = cc("Z"), .pc = 0x1002}, {}, 3},
    {"brn_never", {0x21, 0x10}, {.cc = 0}, {}, {.cc = 0, .pc = 0x1002}, {}, 3},
    {"lbra_five_cycles", {0x16, 0x00, 0x10}, {.cc = 0}, {}, {.cc = 0, .pc = 0x1013}, {}, 5},
    {"lbra_backwards", {0x16, 0xFF, 0xFD}, {.cc = 0}, {}, {.cc = 0, .pc = 0x1000}, {}, 5},
    {"lbeq_taken_six_cycles", {0x10, 0x27, 0x00, 0x10}, {.cc = cc("Z")}, {}, {.cc = cc("Z"), .pc = 0x1014}, {}, 6},
    {"lbeq_not_taken_five_cycles", {0x10, 0x27, 0x00, 0x10}, {.cc = 0}, {}, {.cc = 0, .pc = 0x1004}, {}, 5},
    {"lbrn_five_cycles", {0x10, 0x21, 0x00, 0x10}, {.cc = 0}, {}, {.cc = 0, .pc = 0x1004}, {}, 5},
    {"lblt_taken_backwards", {0x10, 0x2D, 0xFF, 0xFC}, {.cc = cc("N")}, {}, {.cc = cc("N"), .pc = 0x1000}, {}, 6},
    {"bsr_pushes_return", {0x8D, 0x10}, {.cc = 0, .s = 0x3000}, {}, {.cc = 0, .s = 0x2FFE, .pc = 0x1012}, {{0x2FFE, {0x10, 0x02}}}, 7},
    {"lbsr_pushes_return", {0x17, 0x00, 0x10}, {.cc = 0, .s = 0x3000}, {}, {.cc = 0, .s = 0x2FFE, .pc = 0x1013}, {{0x2FFE, {0x10, 0x03}}}, 9},
    {"jsr_extended", {0xBD, 0x20, 0x00}, {.cc = 0, .s = 0x3000}, {}, {.cc = 0, .s = 0x2FFE, .pc = 0x2000}, {{0x2FFE, {0x10, 0x03}}}, 8},
    {"jsr_indexed", {0xAD, 0x84}, {.cc = 0, .x = 0x2000, .s = 0x3000}, {}, {.cc = 0, .x = 0x2000, .s = 0x2FFE, .pc = 0x2000}, {{0x2FFE, {0x10, 0x02}}}, 7},
    {"jsr_direct", {0x9D, 0x10}, {.dp = 0x20, .cc = 0, .s = 0x3000}, {}, {.dp = 0x20, .cc = 0, .s = 0x2FFE, .pc = 0x2010}, {{0x2FFE, {0x10, 0x02}}}, 7},
    {"jmp_extended", {0x7E, 0x20, 0x00}, {.cc = 0}, {}, {.cc = 0, .pc = 0x2000}, {}, 4},
    {"jmp_indexed", {0x6E, 0x84}, {.cc = 0, .x = 0x2000}, {}, {.cc = 0, .x = 0x2000, .pc = 0x2000}, {}, 3},
    {"jmp_direct", {0x0E, 0x10}, {.dp = 0x20, .cc = 0}, {}, {.dp = 0x20, .cc = 0, .pc = 0x2010}, {}, 3},
    {"jmp_indexed_indirect", {0x6E, 0x9F, 0x30, 0x00}, {.cc = 0}, {{0x3000, {0x20, 0x00}}}, {.cc = 0, .pc = 0x2000}, {}, 8},
    {"rts", {0x39}, {.cc = 0, .s = 0x2FFE}, {{0x2FFE, {0x20, 0x00}}}, {.cc = 0, .s = 0x3000, .pc = 0x2000}, {}, 5},
    {"pshs_everything_in_order", {0x34, 0xFF}, {.a = 0x01, .b = 0x02, .dp = 0x03, .cc = 0x0F, .x = 0x0405, .y = 0x0607, .u = 0x0809, .s = 0x3000}, {},
     {.a = 0x01, .b = 0x02, .dp = 0x03, .cc = 0x0F, .x = 0x0405, .y = 0x0607, .u = 0x0809, .s = 0x2FF4, .pc = 0x1002},
     {{0x2FF4, {0x0F, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x10, 0x02}}}, 17},
    {"puls_everything_in_order", {0x35, 0xFF}, {.cc = 0, .s = 0x2FF4}, {{0x2FF4, {0x0F, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x20, 0x00}}},
     {.a = 0x01, .b = 0x02, .dp = 0x03, .cc = 0x0F, .x = 0x0405, .y = 0x0607, .u = 0x0809, .s = 0x3000, .pc = 0x2000}, {}, 17},
    {"pshs_a_b_x", {0x34, 0x16}, {.a = 0x01, .b = 0x02, .cc = 0, .x = 0x1234, .s = 0x3000}, {},
     {.a = 0x01, .b = 0x02, .cc = 0, .x = 0x1234, .s = 0x2FFC, .pc = 0x1002}, {{0x2FFC, {0x01, 0x02, 0x12, 0x34}}}, 9},
    {"pshu_s", {0x36, 0x40}, {.cc = 0, .u = 0x3000, .s = 0x1234}, {}, {.cc = 0, .u = 0x2FFE, .s = 0x1234, .pc = 0x1002}, {{0x2FFE, {0x12, 0x34}}}, 7},
    {"pulu_s_x", {0x37, 0x50}, {.cc = 0, .u = 0x2FFC}, {{0x2FFC, {0x11, 0x22, 0x33, 0x44}}}, {.cc = 0, .x = 0x1122, .u = 0x3000, .s = 0x3344, .pc = 0x1002}, {}, 9},
    {"pshs_nothing", {0x34, 0x00}, {.cc = 0, .s = 0x3000}, {}, {.cc = 0, .s = 0x3000, .pc = 0x1002}, {}, 5},
    {"puls_cc_only", {0x35, 0x01}, {.cc = 0, .s = 0x2FFF}, {{0x2FFF, {0xD0}}}, {.cc = 0xD0, .s = 0x3000, .pc = 0x1002}, {}, 6},
    {"swi_pushes_entire_state_and_masks", {0x3F},
     {.a = 0x01, .b = 0x02, .dp = 0x03, .cc = cc("N"), .x = 0x0405, .y = 0x0607, .u = 0x0809, .s = 0x3000}, {{0xFFFA, {0x40, 0x00}}},
     {.a = 0x01, .b = 0x02, .dp = 0x03, .cc = cc("EFIN"), .x = 0x0405, .y = 0x0607, .u = 0x0809, .s = 0x2FF4, .pc = 0x4000},
     {{0x2FF4, kEntireState}}, 19},
    {"swi2_leaves_masks", {0x10, 0x3F}, {.cc = cc("N"), .s = 0x3000}, {{0xFFF4, {0x41, 0x00}}},
     {.cc = cc("EN"), .s = 0x2FF4, .pc = 0x4100}, {{0x2FF4, {0x88}}, {0x2FFE, {0x10, 0x02}}}, 20},
    {"swi3_leaves_masks", {0x11, 0x3F}, {.cc = 0, .s = 0x3000}, {{0xFFF2, {0x42, 0x00}}},
     {.cc = cc("E"), .s = 0x2FF4, .pc = 0x4200}, {{0x2FF4, {0x80}}, {0x2FFE, {0x10, 0x02}}}, 20},
    {"rti_with_entire_state", {0x3B}, {.cc = 0, .s = 0x2FF4}, {{0x2FF4, kEntireState}},
     {.a = 0x01, .b = 0x02, .dp = 0x03, .cc = cc("EN"), .x = 0x0405, .y = 0x0607, .u = 0x0809, .s = 0x3000, .pc = 0x1001}, {}, 15},
    {"rti_with_cc_and_pc_only", {0x3B}, {.a = 0x55, .cc = 0, .s = 0x2FFD}, {{0x2FFD, {0x01, 0x20, 0x00}}},
     {.a = 0x55, .cc = cc("C"), .s = 0x3000, .pc = 0x2000}, {}, 6},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Sim, Control, ::testing::ValuesIn(kControl),
                         [](const auto& info) { return std::string(info.param.name); });

// The branch table of the programming manual: each condition as a formula of N, Z, V and C.
TEST(BranchConditions, EveryConditionForEveryFlagCombination) {
    // Sixteen values cover each setting of the four low CC bits; the other CC bits stay zero.
    for (unsigned bits = 0; bits < 16; ++bits) {
        const std::uint8_t flags = static_cast<std::uint8_t>(bits);
        // The bits become bools so that n == v compares two truth values; the masked numbers 8 and
        // 2 would differ even with both flags set. For bits = 10, N and V are set and Z is clear,
        // so Ge and Gt are taken and Lt and Le are not.
        bool c = bits & 1, v = bits & 2, z = bits & 4, n = bits & 8;
        // Built anew for each flag value, since the expected results are computed from the flags
        // when the table is initialized.
        const struct {
            Cond cond;
            bool taken;
        } expected[] = {
            {Cond::Always, true}, {Cond::Never, false},     {Cond::Hi, !c && !z},     {Cond::Ls, c || z},
            {Cond::Cc, !c},       {Cond::Cs, c},            {Cond::Ne, !z},           {Cond::Eq, z},
            {Cond::Vc, !v},       {Cond::Vs, v},            {Cond::Pl, !n},           {Cond::Mi, n},
            {Cond::Ge, n == v},   {Cond::Lt, n != v},       {Cond::Gt, !z && n == v}, {Cond::Le, z || n != v},
        };
        // Both the condition and the flag bits go into the message, because one failing line here
        // can stand for 256 checks.
        for (const auto& e : expected)
            EXPECT_EQ(alu::condition(flags, e.cond), e.taken)
                << "condition " << static_cast<int>(e.cond) << " flags " << bits;
    }
}

// Signed and unsigned comparisons through CMPA and the branches that C programs use.
TEST(BranchConditions, CompareThenBranchOrdersSignedAndUnsigned) {
    struct Case {
        std::uint8_t a, operand;
        // Must be a short branch with a one-byte offset: the program built below and both expected
        // addresses rely on a two-byte instruction.
        std::uint8_t branch;  // opcode
        bool taken;
    } cases[] = {
        {0x01, 0xFF, 0x2D, false},  // 1 < -1 signed: BLT not taken
        {0x01, 0xFF, 0x25, true},   // 1 < 255 unsigned: BLO taken
        {0x80, 0x7F, 0x2D, true},   // -128 < 127: BLT taken (V set, N clear)
        {0x80, 0x7F, 0x22, true},   // 128 > 127 unsigned: BHI taken
        {0x05, 0x05, 0x2C, true},   // BGE on equal
        {0x05, 0x05, 0x2E, false},  // BGT on equal
        {0x05, 0x05, 0x23, true},   // BLS on equal
        {0x04, 0x05, 0x2F, true},   // BLE
    };
    for (const Case& c : cases) {
        // A new machine per case keeps flags and registers from one comparison out of the next.
        SimMachine sim;
        // The program is CMPA with an immediate operand (0x81) at 0x1000, then the branch at
        // 0x1002 with offset 0x10.
        sim.start({0x81, c.operand, c.branch, 0x10}, {.a = c.a, .cc = 0});
        sim.m.budget = UINT64_MAX;
        // The first step compares and sets the flags, the second runs the branch on them. For 0x80
        // against 0x7F the difference is 0x01 with N clear, but -128 - 127 = -255 does not fit in
        // a signed byte, so V is set and BLT sees N != V. No borrow and no zero leave C and Z
        // clear, which is what BHI needs.
        step(sim.m);
        step(sim.m);
        // Past both instructions pc is 0x1004; a taken branch adds its offset to that, 0x1004 +
        // 0x10 = 0x1014.
        EXPECT_EQ(sim.m.reg.pc, c.taken ? 0x1014 : 0x1004)
            << std::hex << int(c.a) << " vs " << int(c.operand) << " branch " << int(c.branch);
    }
}

}  // namespace
}  // namespace ksim::test
