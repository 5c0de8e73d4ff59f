// Every indexed postbyte form with its extra cycles (LDA indexed is 4 cycles plus the
// postbyte's; LEA is 4 plus the postbyte's), auto increment and decrement, PC-relative and the
// indirect forms. Cycle figures are those of the data sheet's indexed addressing table.
#include "sim_fixture.hpp"

namespace ksim::test {
namespace {

// Each row of kIndexed becomes one test, named by its first field, so these names must be unique
// and hold just letters, digits and underscores. The fields after the name are the code bytes, the
// registers and memory before, the registers and memory after, and the cycles. Code starts at
// $1000, which is why pc ends at 0x1002 after a bare postbyte, 0x1003 after one offset byte and
// 0x1004 after two. The designated initializers have to keep the order in which the registers are
// declared.
class Indexed : public ::testing::TestWithParam<StepCase> {};
// Start values are chosen so that the address comes out at $2000 just when the offset is read
// correctly. Postbyte 0x30 is Y with the five-bit offset 10000 = -16: 0x2010 - 0x10 = 0x2000. B =
// 0xFF counts as -1 from 0x2001, and 0x2100 + 0xFF00 = 0x12000 wraps to 0x2000. The PC-relative
// row with offset 0xFD goes from 0x1003 back to 0x1000 and loads its own opcode 0xA6, whose top
// bit sets N.
TEST_P(Indexed, PostbyteSelectsAddressAndCycles) { check_step(GetParam()); }

// The byte at $2000 is $5A in every case; pointers to it sit where the case says.
const MemoryBytes kTarget = {{0x2000, {0x5A}}};
// Memory for the indirect rows: the byte $5A at $2000 and, at the given address, the pointer
// 0x2000 with its high byte first. A loads $5A only if the pointer is fetched and then followed;
// reading the byte at the pointer's place would give 0x20. The address must not be 0x1FFF or
// 0x2000, where the pointer would overlap the target byte. The indirect PC-relative rows use
// kTarget instead, because their pointer lies in the code bytes: 0x1003 + 1 = 0x1004 holds 0x20,
// 0x00.
MemoryBytes with_pointer(std::uint16_t at) { return {{0x2000, {0x5A}}, {at, {0x20, 0x00}}}; }

// clang-format off
const StepCase kIndexed[] = {
    {"five_bit_positive", {0xA6, 0x0F}, {.cc = 0, .x = 0x1FF1}, kTarget, {.a = 0x5A, .cc = 0, .x = 0x1FF1, .pc = 0x1002}, {}, 5},
    {"five_bit_negative_y", {0xA6, 0x30}, {.cc = 0, .y = 0x2010}, kTarget, {.a = 0x5A, .cc = 0, .y = 0x2010, .pc = 0x1002}, {}, 5},
    {"post_increment_by_one", {0xA6, 0x80}, {.cc = 0, .x = 0x2000}, kTarget, {.a = 0x5A, .cc = 0, .x = 0x2001, .pc = 0x1002}, {}, 6},
    {"post_increment_by_two", {0xA6, 0x81}, {.cc = 0, .x = 0x2000}, kTarget, {.a = 0x5A, .cc = 0, .x = 0x2002, .pc = 0x1002}, {}, 7},
    {"pre_decrement_by_one", {0xA6, 0x82}, {.cc = 0, .x = 0x2001}, kTarget, {.a = 0x5A, .cc = 0, .x = 0x2000, .pc = 0x1002}, {}, 6},
    {"pre_decrement_by_two_u", {0xA6, 0xC3}, {.cc = 0, .u = 0x2002}, kTarget, {.a = 0x5A, .cc = 0, .u = 0x2000, .pc = 0x1002}, {}, 7},
    {"no_offset_s", {0xA6, 0xE4}, {.cc = 0, .s = 0x2000}, kTarget, {.a = 0x5A, .cc = 0, .s = 0x2000, .pc = 0x1002}, {}, 4},
    {"b_offset_is_signed", {0xA6, 0x85}, {.b = 0xFF, .cc = 0, .x = 0x2001}, kTarget, {.a = 0x5A, .b = 0xFF, .cc = 0, .x = 0x2001, .pc = 0x1002}, {}, 5},
    {"a_offset", {0xA6, 0xA6}, {.a = 0x10, .cc = 0, .y = 0x1FF0}, kTarget, {.a = 0x5A, .cc = 0, .y = 0x1FF0, .pc = 0x1002}, {}, 5},
    {"eight_bit_offset", {0xA6, 0xC8, 0x10}, {.cc = 0, .u = 0x1FF0}, kTarget, {.a = 0x5A, .cc = 0, .u = 0x1FF0, .pc = 0x1003}, {}, 5},
    {"eight_bit_offset_negative", {0xA6, 0x88, 0x80}, {.cc = 0, .x = 0x2080}, kTarget, {.a = 0x5A, .cc = 0, .x = 0x2080, .pc = 0x1003}, {}, 5},
    {"sixteen_bit_offset", {0xA6, 0xE9, 0x10, 0x00}, {.cc = 0, .s = 0x1000}, kTarget, {.a = 0x5A, .cc = 0, .s = 0x1000, .pc = 0x1004}, {}, 8},
    {"sixteen_bit_offset_wraps", {0xA6, 0x89, 0xFF, 0x00}, {.cc = 0, .x = 0x2100}, kTarget, {.a = 0x5A, .cc = 0, .x = 0x2100, .pc = 0x1004}, {}, 8},
    {"d_offset", {0xA6, 0x8B}, {.a = 0x01, .b = 0x00, .cc = 0, .x = 0x1F00}, kTarget, {.a = 0x5A, .b = 0x00, .cc = 0, .x = 0x1F00, .pc = 0x1002}, {}, 8},
    // PC-relative: from the address after the offset bytes
    {"pc_relative_eight_bit", {0xA6, 0x8C, 0x02, 0x00, 0x00, 0x77}, {.cc = 0}, {}, {.a = 0x77, .cc = 0, .pc = 0x1003}, {}, 5},
    {"pc_relative_sixteen_bit", {0xA6, 0x8D, 0x0F, 0xFC}, {.cc = 0}, kTarget, {.a = 0x5A, .cc = 0, .pc = 0x1004}, {}, 9},
    {"pc_relative_backwards", {0xA6, 0x8C, 0xFD}, {.cc = 0}, {}, {.a = 0xA6, .cc = cc("N"), .pc = 0x1003}, {}, 5},
    // indirect: 3 more cycles than the plain form, except [n16]
    {"indirect_no_offset", {0xA6, 0x94}, {.cc = 0, .x = 0x3000}, with_pointer(0x3000), {.a = 0x5A, .cc = 0, .x = 0x3000, .pc = 0x1002}, {}, 7},
    {"indirect_post_increment_by_two", {0xA6, 0xB1}, {.cc = 0, .y = 0x3000}, with_pointer(0x3000), {.a = 0x5A, .cc = 0, .y = 0x3002, .pc = 0x1002}, {}, 10},
    {"indirect_pre_decrement_by_two", {0xA6, 0x93}, {.cc = 0, .x = 0x3002}, with_pointer(0x3000), {.a = 0x5A, .cc = 0, .x = 0x3000, .pc = 0x1002}, {}, 10},
    {"indirect_b_offset", {0xA6, 0x95}, {.b = 0x02, .cc = 0, .x = 0x2FFE}, with_pointer(0x3000), {.a = 0x5A, .b = 0x02, .cc = 0, .x = 0x2FFE, .pc = 0x1002}, {}, 8},
    {"indirect_a_offset", {0xA6, 0x96}, {.a = 0xFE, .cc = 0, .x = 0x3002}, with_pointer(0x3000), {.a = 0x5A, .cc = 0, .x = 0x3002, .pc = 0x1002}, {}, 8},
    {"indirect_eight_bit_offset", {0xA6, 0x98, 0x10}, {.cc = 0, .x = 0x2FF0}, with_pointer(0x3000), {.a = 0x5A, .cc = 0, .x = 0x2FF0, .pc = 0x1003}, {}, 8},
    {"indirect_sixteen_bit_offset", {0xA6, 0x99, 0x01, 0x00}, {.cc = 0, .x = 0x2F00}, with_pointer(0x3000), {.a = 0x5A, .cc = 0, .x = 0x2F00, .pc = 0x1004}, {}, 11},
    {"indirect_d_offset", {0xA6, 0x9B}, {.a = 0x10, .b = 0x00, .cc = 0, .x = 0x2000}, with_pointer(0x3000), {.a = 0x5A, .b = 0x00, .cc = 0, .x = 0x2000, .pc = 0x1002}, {}, 11},
    {"indirect_pc_relative_eight_bit", {0xA6, 0x9C, 0x01, 0x00, 0x20, 0x00}, {.cc = 0}, kTarget, {.a = 0x5A, .cc = 0, .pc = 0x1003}, {}, 8},
    {"indirect_pc_relative_sixteen_bit", {0xA6, 0x9D, 0x00, 0x00, 0x20, 0x00}, {.cc = 0}, kTarget, {.a = 0x5A, .cc = 0, .pc = 0x1004}, {}, 12},
    {"extended_indirect", {0xA6, 0x9F, 0x30, 0x00}, {.cc = 0}, with_pointer(0x3000), {.a = 0x5A, .cc = 0, .pc = 0x1004}, {}, 9},
    // LEA: X and Y set Z, S and U leave CC alone
    {"leax_to_zero_sets_z", {0x30, 0x1F}, {.cc = 0, .x = 0x0001}, {}, {.cc = cc("Z"), .x = 0x0000, .pc = 0x1002}, {}, 5},
    {"leax_nonzero_clears_z_only", {0x30, 0x01}, {.cc = cc("NZVC"), .x = 0x0000}, {}, {.cc = cc("NVC"), .x = 0x0001, .pc = 0x1002}, {}, 5},
    {"leay_from_x", {0x31, 0x88, 0x10}, {.cc = 0, .x = 0x1000}, {}, {.cc = 0, .x = 0x1000, .y = 0x1010, .pc = 0x1003}, {}, 5},
    {"leas_to_zero_leaves_z", {0x32, 0x7F}, {.cc = 0, .s = 0x0001}, {}, {.cc = 0, .s = 0x0000, .pc = 0x1002}, {}, 5},
    {"leau_pre_decrement", {0x33, 0xC3}, {.cc = cc("Z"), .u = 0x2002}, {}, {.cc = cc("Z"), .u = 0x2000, .pc = 0x1002}, {}, 7},
    {"leax_pc_relative", {0x30, 0x8D, 0x00, 0x10}, {.cc = 0}, {}, {.cc = 0, .x = 0x1014, .pc = 0x1004}, {}, 9},
    {"leax_extended_indirect_loads_pointer", {0x30, 0x9F, 0x30, 0x00}, {.cc = 0}, {{0x3000, {0x12, 0x34}}}, {.cc = 0, .x = 0x1234, .pc = 0x1004}, {}, 9},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Sim, Indexed, ::testing::ValuesIn(kIndexed),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ksim::test
