// Arithmetic, logic, shift and register instructions, one step each. Expected registers, flags
// and cycles are worked out by hand from the 6809 programming manual's descriptions.
#include "sim_fixture.hpp"

namespace ksim::test {
namespace {

// Checks single instructions from tables: a row gives the instruction bytes, the registers and
// memory before, and the registers, memory and cycle count expected after. The two fixtures hold
// no state of their own and only tie a table to its test; gtest hands over one row at a time
// through GetParam, and check_step gets the whole row. The first table covers immediate, inherent
// and register-pair forms and leaves both memory lists empty, while the second reads or writes
// memory through direct, extended and indexed operands. A new case is therefore a new row, without
// new test code.
class Arithmetic : public ::testing::TestWithParam<StepCase> {};
// Flags are worked out per row. $7F + $01 = $80 carries out of bit 3 (H), has bit 7 set (N) and
// gives a negative sum of two positive numbers (V), but nothing leaves bit 7, so C stays clear.
// DAA on $9A adds $66, giving $100: A becomes 00 with Z and C. DAA on $10 with C set adds $60,
// giving $70, and C must survive although this addition carries nothing. Starting flags are often
// the opposite of the expected ones, so that an instruction which forgets to clear or keep a flag
// is caught.
TEST_P(Arithmetic, StepGivesRegistersFlagsAndCycles) { check_step(GetParam()); }

// clang-format off
const StepCase kArithmetic[] = {
    // ADD: H from bit 3, V on signed overflow, C out of bit 7
    {"adda_overflow_sets_h_n_v", {0x8B, 0x01}, {.a = 0x7F, .cc = 0}, {}, {.a = 0x80, .cc = cc("HNV"), .pc = 0x1002}, {}, 2},
    {"adda_wrap_sets_z_c", {0x8B, 0x01}, {.a = 0xFF, .cc = 0}, {}, {.a = 0x00, .cc = cc("HZC"), .pc = 0x1002}, {}, 2},
    {"addb_negative_overflow", {0xCB, 0x80}, {.b = 0x80, .cc = 0}, {}, {.b = 0x00, .cc = cc("ZVC"), .pc = 0x1002}, {}, 2},
    {"adca_adds_carry", {0x89, 0x01}, {.a = 0x0E, .cc = cc("C")}, {}, {.a = 0x10, .cc = cc("H"), .pc = 0x1002}, {}, 2},
    {"adda_clears_h_without_half_carry", {0x8B, 0x10}, {.a = 0x01, .cc = cc("H")}, {}, {.a = 0x11, .cc = 0, .pc = 0x1002}, {}, 2},
    // SUB, CMP, SBC: C is the borrow
    {"suba_overflow", {0x80, 0x01}, {.a = 0x80, .cc = 0}, {}, {.a = 0x7F, .cc = cc("V"), .pc = 0x1002}, {}, 2},
    {"suba_borrow", {0x80, 0x01}, {.a = 0x00, .cc = 0}, {}, {.a = 0xFF, .cc = cc("NC"), .pc = 0x1002}, {}, 2},
    {"cmpa_equal_sets_z_keeps_a", {0x81, 0x42}, {.a = 0x42, .cc = cc("NC")}, {}, {.a = 0x42, .cc = cc("Z"), .pc = 0x1002}, {}, 2},
    {"cmpa_lower_sets_n_c", {0x81, 0x02}, {.a = 0x01, .cc = 0}, {}, {.a = 0x01, .cc = cc("NC"), .pc = 0x1002}, {}, 2},
    {"cmpb_127_minus_minus_128_overflows", {0xC1, 0x80}, {.b = 0x7F, .cc = 0}, {}, {.b = 0x7F, .cc = cc("NVC"), .pc = 0x1002}, {}, 2},
    {"sbca_borrow_in", {0x82, 0x00}, {.a = 0x00, .cc = cc("C")}, {}, {.a = 0xFF, .cc = cc("NC"), .pc = 0x1002}, {}, 2},
    {"sbcb_borrow_in_to_zero", {0xC2, 0x00}, {.b = 0x01, .cc = cc("C")}, {}, {.b = 0x00, .cc = cc("Z"), .pc = 0x1002}, {}, 2},
    // logic: V cleared, C kept
    {"anda_to_zero_clears_v", {0x84, 0x0F}, {.a = 0xF0, .cc = cc("VC")}, {}, {.a = 0x00, .cc = cc("ZC"), .pc = 0x1002}, {}, 2},
    {"ora_sets_n", {0x8A, 0x80}, {.a = 0x00, .cc = 0}, {}, {.a = 0x80, .cc = cc("N"), .pc = 0x1002}, {}, 2},
    {"eora_to_zero", {0x88, 0xFF}, {.a = 0xFF, .cc = 0}, {}, {.a = 0x00, .cc = cc("Z"), .pc = 0x1002}, {}, 2},
    {"bita_keeps_a", {0x85, 0x80}, {.a = 0x81, .cc = cc("V")}, {}, {.a = 0x81, .cc = cc("N"), .pc = 0x1002}, {}, 2},
    {"lda_zero_clears_v_keeps_c", {0x86, 0x00}, {.a = 0x12, .cc = cc("VC")}, {}, {.a = 0x00, .cc = cc("ZC"), .pc = 0x1002}, {}, 2},
    {"ldb_negative", {0xC6, 0x80}, {.cc = 0}, {}, {.b = 0x80, .cc = cc("N"), .pc = 0x1002}, {}, 2},
    // NEG, COM
    {"nega_of_80_overflows", {0x40}, {.a = 0x80, .cc = 0}, {}, {.a = 0x80, .cc = cc("NVC"), .pc = 0x1001}, {}, 2},
    {"nega_of_zero_clears_c", {0x40}, {.a = 0x00, .cc = cc("C")}, {}, {.a = 0x00, .cc = cc("Z"), .pc = 0x1001}, {}, 2},
    {"negb_of_one", {0x50}, {.b = 0x01, .cc = 0}, {}, {.b = 0xFF, .cc = cc("NC"), .pc = 0x1001}, {}, 2},
    {"coma_sets_c", {0x43}, {.a = 0x00, .cc = cc("V")}, {}, {.a = 0xFF, .cc = cc("NC"), .pc = 0x1001}, {}, 2},
    {"comb_to_zero", {0x53}, {.b = 0xFF, .cc = 0}, {}, {.b = 0x00, .cc = cc("ZC"), .pc = 0x1001}, {}, 2},
    // shifts and rotates through carry
    {"lsra_bit0_to_c_keeps_v", {0x44}, {.a = 0x01, .cc = cc("NV")}, {}, {.a = 0x00, .cc = cc("ZVC"), .pc = 0x1001}, {}, 2},
    {"lsra_clears_c", {0x44}, {.a = 0x80, .cc = cc("C")}, {}, {.a = 0x40, .cc = 0, .pc = 0x1001}, {}, 2},
    {"rora_carry_into_bit7", {0x46}, {.a = 0x01, .cc = cc("C")}, {}, {.a = 0x80, .cc = cc("NC"), .pc = 0x1001}, {}, 2},
    {"rorb_without_carry", {0x56}, {.b = 0x02, .cc = 0}, {}, {.b = 0x01, .cc = 0, .pc = 0x1001}, {}, 2},
    {"asra_keeps_sign", {0x47}, {.a = 0x81, .cc = 0}, {}, {.a = 0xC0, .cc = cc("NC"), .pc = 0x1001}, {}, 2},
    {"asla_overflow_into_sign", {0x48}, {.a = 0x40, .cc = cc("C")}, {}, {.a = 0x80, .cc = cc("NV"), .pc = 0x1001}, {}, 2},
    {"asla_carry_without_overflow", {0x48}, {.a = 0xC0, .cc = 0}, {}, {.a = 0x80, .cc = cc("NC"), .pc = 0x1001}, {}, 2},
    {"rola_bit7_out_to_c", {0x49}, {.a = 0x80, .cc = 0}, {}, {.a = 0x00, .cc = cc("ZVC"), .pc = 0x1001}, {}, 2},
    {"rolb_carry_into_bit0", {0x59}, {.b = 0x01, .cc = cc("C")}, {}, {.b = 0x03, .cc = 0, .pc = 0x1001}, {}, 2},
    // INC, DEC keep C
    {"deca_of_80_overflows_keeps_c", {0x4A}, {.a = 0x80, .cc = cc("C")}, {}, {.a = 0x7F, .cc = cc("VC"), .pc = 0x1001}, {}, 2},
    {"deca_to_zero", {0x4A}, {.a = 0x01, .cc = 0}, {}, {.a = 0x00, .cc = cc("Z"), .pc = 0x1001}, {}, 2},
    {"decb_of_zero", {0x5A}, {.b = 0x00, .cc = 0}, {}, {.b = 0xFF, .cc = cc("N"), .pc = 0x1001}, {}, 2},
    {"inca_of_7f_overflows_keeps_c", {0x4C}, {.a = 0x7F, .cc = cc("C")}, {}, {.a = 0x80, .cc = cc("NVC"), .pc = 0x1001}, {}, 2},
    {"incb_of_ff_to_zero", {0x5C}, {.b = 0xFF, .cc = 0}, {}, {.b = 0x00, .cc = cc("Z"), .pc = 0x1001}, {}, 2},
    // TST, CLR
    {"tsta_clears_v_keeps_c", {0x4D}, {.a = 0x80, .cc = cc("VC")}, {}, {.a = 0x80, .cc = cc("NC"), .pc = 0x1001}, {}, 2},
    {"clra", {0x4F}, {.a = 0x55, .cc = cc("NVC")}, {}, {.a = 0x00, .cc = cc("Z"), .pc = 0x1001}, {}, 2},
    {"clrb_keeps_h", {0x5F}, {.b = 0x12, .cc = cc("HNC")}, {}, {.b = 0x00, .cc = cc("HZ"), .pc = 0x1001}, {}, 2},
    // DAA after BCD additions: 19 + 28 gives 41 with H (47), 55 + 45 gives 9A (00 and C)
    {"daa_low_digit_from_h", {0x19}, {.a = 0x41, .cc = cc("H")}, {}, {.a = 0x47, .cc = cc("H"), .pc = 0x1001}, {}, 2},
    {"daa_both_digits_carry_out", {0x19}, {.a = 0x9A, .cc = 0}, {}, {.a = 0x00, .cc = cc("ZC"), .pc = 0x1001}, {}, 2},
    {"daa_high_digit_from_c_keeps_c", {0x19}, {.a = 0x10, .cc = cc("C")}, {}, {.a = 0x70, .cc = cc("C"), .pc = 0x1001}, {}, 2},
    {"daa_low_digit_above_9", {0x19}, {.a = 0x0A, .cc = 0}, {}, {.a = 0x10, .cc = 0, .pc = 0x1001}, {}, 2},
    {"daa_high_digit_above_9", {0x19}, {.a = 0xA0, .cc = 0}, {}, {.a = 0x00, .cc = cc("ZC"), .pc = 0x1001}, {}, 2},
    {"daa_negative_result", {0x19}, {.a = 0x80, .cc = cc("H")}, {}, {.a = 0x86, .cc = cc("HN"), .pc = 0x1001}, {}, 2},
    // MUL: unsigned; Z from D, C from bit 7 of B
    {"mul_ff_ff", {0x3D}, {.a = 0xFF, .b = 0xFF, .cc = 0}, {}, {.a = 0xFE, .b = 0x01, .cc = 0, .pc = 0x1001}, {}, 11},
    {"mul_c_from_bit7_of_b", {0x3D}, {.a = 0x0C, .b = 0x10, .cc = 0}, {}, {.a = 0x00, .b = 0xC0, .cc = cc("C"), .pc = 0x1001}, {}, 11},
    {"mul_zero", {0x3D}, {.a = 0x00, .b = 0x55, .cc = cc("C")}, {}, {.a = 0x00, .b = 0x00, .cc = cc("Z"), .pc = 0x1001}, {}, 11},
    {"mul_keeps_n_v", {0x3D}, {.a = 0x02, .b = 0x03, .cc = cc("NV")}, {}, {.a = 0x00, .b = 0x06, .cc = cc("NV"), .pc = 0x1001}, {}, 11},
    // SEX
    {"sex_negative", {0x1D}, {.a = 0x00, .b = 0x80, .cc = 0}, {}, {.a = 0xFF, .b = 0x80, .cc = cc("N"), .pc = 0x1001}, {}, 2},
    {"sex_positive", {0x1D}, {.a = 0xFF, .b = 0x7F, .cc = cc("NZ")}, {}, {.a = 0x00, .b = 0x7F, .cc = 0, .pc = 0x1001}, {}, 2},
    {"sex_zero", {0x1D}, {.a = 0x12, .b = 0x00, .cc = 0}, {}, {.a = 0x00, .b = 0x00, .cc = cc("Z"), .pc = 0x1001}, {}, 2},
    // ABX: B unsigned, no flags
    {"abx_wraps", {0x3A}, {.b = 0x02, .cc = cc("Z"), .x = 0xFFFF}, {}, {.b = 0x02, .cc = cc("Z"), .x = 0x0001, .pc = 0x1001}, {}, 3},
    {"abx_b_unsigned", {0x3A}, {.b = 0xFF, .cc = 0, .x = 0x1000}, {}, {.b = 0xFF, .cc = 0, .x = 0x10FF, .pc = 0x1001}, {}, 3},
    // 16-bit arithmetic and loads
    {"addd_overflow", {0xC3, 0x00, 0x01}, {.a = 0x7F, .b = 0xFF, .cc = 0}, {}, {.a = 0x80, .b = 0x00, .cc = cc("NV"), .pc = 0x1003}, {}, 4},
    {"addd_wrap", {0xC3, 0x80, 0x00}, {.a = 0x80, .b = 0x00, .cc = 0}, {}, {.a = 0x00, .b = 0x00, .cc = cc("ZVC"), .pc = 0x1003}, {}, 4},
    {"subd_borrow", {0x83, 0x00, 0x01}, {.a = 0x00, .b = 0x00, .cc = 0}, {}, {.a = 0xFF, .b = 0xFF, .cc = cc("NC"), .pc = 0x1003}, {}, 4},
    {"cmpx_equal", {0x8C, 0x12, 0x34}, {.cc = 0, .x = 0x1234}, {}, {.cc = cc("Z"), .x = 0x1234, .pc = 0x1003}, {}, 4},
    {"cmpd_overflow", {0x10, 0x83, 0x00, 0x01}, {.a = 0x80, .b = 0x00, .cc = 0}, {}, {.a = 0x80, .b = 0x00, .cc = cc("V"), .pc = 0x1004}, {}, 5},
    {"cmpy_negative", {0x10, 0x8C, 0x00, 0x00}, {.cc = 0, .y = 0xFFFF}, {}, {.cc = cc("N"), .y = 0xFFFF, .pc = 0x1004}, {}, 5},
    {"cmpu_borrow", {0x11, 0x83, 0x00, 0x01}, {.cc = 0, .u = 0x0000}, {}, {.cc = cc("NC"), .u = 0x0000, .pc = 0x1004}, {}, 5},
    {"cmps_higher", {0x11, 0x8C, 0x10, 0x00}, {.cc = cc("Z"), .s = 0x2000}, {}, {.cc = 0, .s = 0x2000, .pc = 0x1004}, {}, 5},
    {"ldd_negative", {0xCC, 0x80, 0x00}, {.cc = cc("V")}, {}, {.a = 0x80, .b = 0x00, .cc = cc("N"), .pc = 0x1003}, {}, 3},
    {"ldx_zero", {0x8E, 0x00, 0x00}, {.cc = 0, .x = 0x1234}, {}, {.cc = cc("Z"), .x = 0x0000, .pc = 0x1003}, {}, 3},
    {"ldy", {0x10, 0x8E, 0x12, 0x34}, {.cc = 0}, {}, {.cc = 0, .y = 0x1234, .pc = 0x1004}, {}, 4},
    {"lds", {0x10, 0xCE, 0x80, 0x00}, {.cc = 0}, {}, {.cc = cc("N"), .s = 0x8000, .pc = 0x1004}, {}, 4},
    {"ldu", {0xCE, 0x00, 0x01}, {.cc = cc("ZC")}, {}, {.cc = cc("C"), .u = 0x0001, .pc = 0x1003}, {}, 3},
    // register transfers
    {"tfr_a_b", {0x1F, 0x89}, {.a = 0x12, .b = 0x34, .cc = 0}, {}, {.a = 0x12, .b = 0x12, .cc = 0, .pc = 0x1002}, {}, 6},
    {"tfr_x_s", {0x1F, 0x14}, {.cc = 0, .x = 0x4321}, {}, {.cc = 0, .x = 0x4321, .s = 0x4321, .pc = 0x1002}, {}, 6},
    {"tfr_a_cc", {0x1F, 0x8A}, {.a = 0x05, .cc = 0}, {}, {.a = 0x05, .cc = 0x05, .pc = 0x1002}, {}, 6},
    {"tfr_pc_x_takes_next_address", {0x1F, 0x51}, {.cc = 0}, {}, {.cc = 0, .x = 0x1002, .pc = 0x1002}, {}, 6},
    {"tfr_y_pc_jumps", {0x1F, 0x25}, {.cc = 0, .y = 0x2000}, {}, {.cc = 0, .y = 0x2000, .pc = 0x2000}, {}, 6},
    {"exg_d_x", {0x1E, 0x01}, {.a = 0x12, .b = 0x34, .cc = 0, .x = 0x5678}, {}, {.a = 0x56, .b = 0x78, .cc = 0, .x = 0x1234, .pc = 0x1002}, {}, 8},
    {"exg_a_dp", {0x1E, 0x8B}, {.a = 0x12, .dp = 0x34, .cc = 0}, {}, {.a = 0x34, .dp = 0x12, .cc = 0, .pc = 0x1002}, {}, 8},
    // condition codes
    {"andcc", {0x1C, 0xAF}, {.cc = 0xFF}, {}, {.cc = 0xAF, .pc = 0x1002}, {}, 3},
    {"orcc", {0x1A, 0x50}, {.cc = 0x01}, {}, {.cc = 0x51, .pc = 0x1002}, {}, 3},
    {"nop", {0x12}, {.a = 1, .cc = 0x0F}, {}, {.a = 1, .cc = 0x0F, .pc = 0x1001}, {}, 2},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Sim, Arithmetic, ::testing::ValuesIn(kArithmetic),
                         [](const auto& info) { return std::string(info.param.name); });

// A fixture of its own is needed because gtest runs every TEST_P of a suite over every table
// instantiated for it; sharing one fixture would run both tables through both tests. In these rows
// the first memory list is set up before the step and the second is expected after it, each entry
// being an address followed by its bytes. Words are stored high byte first, so STD of $1234 at
// $2010 leaves $12 there and $34 at $2011. Direct operands take their high address byte from DP:
// DP $20 and operand $10 give $2010.
class MemoryOperand : public ::testing::TestWithParam<StepCase> {};
// The longest path is LDD [$2000], bytes EC 9F 20 00: the word at $2000 is $3000, and D is loaded
// from there as $1234. Four bytes were fetched, so PC ends at $1004. Indexed cycles are the base
// count plus the cost of the postbyte: INC ,X takes 6, while LSR ,X+ takes 6 + 2 = 8. The row name
// becomes the last part of the gtest name, so it must be unique within its table and use only
// letters, digits and underscores. Designated initialisers must keep the register order of the
// struct, with pc after the others.
TEST_P(MemoryOperand, StepGivesRegistersMemoryAndCycles) { check_step(GetParam()); }

// clang-format off
const StepCase kMemoryOperands[] = {
    {"lda_direct_through_dp", {0x96, 0x10}, {.dp = 0x20, .cc = 0}, {{0x2010, {0x99}}}, {.a = 0x99, .dp = 0x20, .cc = cc("N"), .pc = 0x1002}, {}, 4},
    {"lda_extended", {0xB6, 0x20, 0x00}, {.cc = 0}, {{0x2000, {0x01}}}, {.a = 0x01, .cc = 0, .pc = 0x1003}, {}, 5},
    {"sta_extended_sets_n", {0xB7, 0x20, 0x00}, {.a = 0x80, .cc = cc("V")}, {}, {.a = 0x80, .cc = cc("N"), .pc = 0x1003}, {{0x2000, {0x80}}}, 5},
    {"std_direct", {0xDD, 0x10}, {.a = 0x12, .b = 0x34, .dp = 0x20, .cc = 0}, {}, {.a = 0x12, .b = 0x34, .dp = 0x20, .cc = 0, .pc = 0x1002}, {{0x2010, {0x12, 0x34}}}, 5},
    {"stx_indexed", {0xAF, 0xA4}, {.cc = 0, .x = 0xABCD, .y = 0x2000}, {}, {.cc = cc("N"), .x = 0xABCD, .y = 0x2000, .pc = 0x1002}, {{0x2000, {0xAB, 0xCD}}}, 5},
    {"sty_extended", {0x10, 0xBF, 0x20, 0x00}, {.cc = 0, .y = 0x0000}, {}, {.cc = cc("Z"), .pc = 0x1004}, {{0x2000, {0x00, 0x00}}}, 7},
    {"sts_direct", {0x10, 0xDF, 0x00}, {.dp = 0x20, .cc = 0, .s = 0x1234}, {}, {.dp = 0x20, .cc = 0, .s = 0x1234, .pc = 0x1003}, {{0x2000, {0x12, 0x34}}}, 6},
    {"stu_extended", {0xFF, 0x20, 0x00}, {.cc = 0, .u = 0x8001}, {}, {.cc = cc("N"), .u = 0x8001, .pc = 0x1003}, {{0x2000, {0x80, 0x01}}}, 6},
    {"clr_extended", {0x7F, 0x20, 0x00}, {.cc = cc("NC")}, {{0x2000, {0x55}}}, {.cc = cc("Z"), .pc = 0x1003}, {{0x2000, {0x00}}}, 7},
    {"neg_direct", {0x00, 0x10}, {.dp = 0x20, .cc = 0}, {{0x2010, {0x01}}}, {.dp = 0x20, .cc = cc("NC"), .pc = 0x1002}, {{0x2010, {0xFF}}}, 6},
    {"inc_indexed", {0x6C, 0x84}, {.cc = 0, .x = 0x2000}, {{0x2000, {0x7F}}}, {.cc = cc("NV"), .x = 0x2000, .pc = 0x1002}, {{0x2000, {0x80}}}, 6},
    {"tst_extended_leaves_memory", {0x7D, 0x20, 0x00}, {.cc = cc("V")}, {{0x2000, {0x00}}}, {.cc = cc("Z"), .pc = 0x1003}, {{0x2000, {0x00}}}, 7},
    {"lsr_indexed_autoincrement", {0x64, 0x80}, {.cc = 0, .x = 0x2000}, {{0x2000, {0x03}}}, {.cc = cc("C"), .x = 0x2001, .pc = 0x1002}, {{0x2000, {0x01}}}, 8},
    {"rol_direct", {0x09, 0x00}, {.dp = 0x20, .cc = cc("C")}, {{0x2000, {0x40}}}, {.dp = 0x20, .cc = cc("NV"), .pc = 0x1002}, {{0x2000, {0x81}}}, 6},
    {"com_extended", {0x73, 0x20, 0x00}, {.cc = 0}, {{0x2000, {0x0F}}}, {.cc = cc("NC"), .pc = 0x1003}, {{0x2000, {0xF0}}}, 7},
    {"adda_indexed", {0xAB, 0x84}, {.a = 0x08, .cc = 0, .x = 0x2000}, {{0x2000, {0x08}}}, {.a = 0x10, .cc = cc("H"), .x = 0x2000, .pc = 0x1002}, {}, 4},
    {"addd_extended", {0xF3, 0x20, 0x00}, {.a = 0x00, .b = 0xFF, .cc = 0}, {{0x2000, {0x00, 0x01}}}, {.a = 0x01, .b = 0x00, .cc = 0, .pc = 0x1003}, {}, 7},
    {"subd_indexed", {0xA3, 0x84}, {.a = 0x10, .b = 0x00, .cc = 0, .x = 0x2000}, {{0x2000, {0x10, 0x00}}}, {.a = 0x00, .b = 0x00, .cc = cc("Z"), .x = 0x2000, .pc = 0x1002}, {}, 6},
    {"cmpx_direct", {0x9C, 0x00}, {.dp = 0x20, .cc = 0, .x = 0x1000}, {{0x2000, {0x10, 0x01}}}, {.dp = 0x20, .cc = cc("NC"), .x = 0x1000, .pc = 0x1002}, {}, 6},
    {"cmpd_extended", {0x10, 0xB3, 0x20, 0x00}, {.a = 0x12, .b = 0x34, .cc = 0}, {{0x2000, {0x12, 0x34}}}, {.a = 0x12, .b = 0x34, .cc = cc("Z"), .pc = 0x1004}, {}, 8},
    {"cmps_indexed", {0x11, 0xAC, 0x84}, {.cc = 0, .x = 0x2000, .s = 0x0001}, {{0x2000, {0x00, 0x01}}}, {.cc = cc("Z"), .x = 0x2000, .s = 0x0001, .pc = 0x1003}, {}, 7},
    {"ldd_extended_indirect", {0xEC, 0x9F, 0x20, 0x00}, {.cc = 0}, {{0x2000, {0x30, 0x00}}, {0x3000, {0x12, 0x34}}}, {.a = 0x12, .b = 0x34, .cc = 0, .pc = 0x1004}, {}, 10},
    {"ldy_indexed", {0x10, 0xAE, 0x84}, {.cc = 0, .x = 0x2000}, {{0x2000, {0xFF, 0xFE}}}, {.cc = cc("N"), .x = 0x2000, .y = 0xFFFE, .pc = 0x1003}, {}, 6},
    {"lds_extended", {0x10, 0xFE, 0x20, 0x00}, {.cc = 0}, {{0x2000, {0x01, 0x00}}}, {.cc = 0, .s = 0x0100, .pc = 0x1004}, {}, 7},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Sim, MemoryOperand, ::testing::ValuesIn(kMemoryOperands),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ksim::test
