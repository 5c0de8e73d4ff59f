// The 6809 instruction table: one row per opcode of the three opcode pages (page 1 without a
// prefix, page 2 after 0x10, page 3 after 0x11). The executor, the disassembler and the tests all
// read this one table: mnemonic, operation, addressing mode, register and base cycle count.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ksim {

enum class Op : std::uint8_t {
    Illegal,
    Prefix,
    // read-modify-write on an accumulator or a memory byte
    Neg,
    Com,
    Lsr,
    Ror,
    Asr,
    Asl,
    Rol,
    Dec,
    Inc,
    Tst,
    Clr,
    // 8-bit accumulator operations with a memory or immediate operand
    Sub,
    Cmp,
    Sbc,
    And,
    Bit,
    Ld,
    St,
    Eor,
    Adc,
    Or,
    Add,
    // 16-bit register operations
    Sub16,
    Add16,
    Cmp16,
    Ld16,
    St16,
    // control flow
    Jmp,
    Jsr,
    Branch,
    Bsr,
    Rts,
    Rti,
    Swi,
    Swi2,
    Swi3,
    Cwai,
    Sync,
    // the rest
    Nop,
    Daa,
    Orcc,
    Andcc,
    Sex,
    Exg,
    Tfr,
    Lea,
    Push,
    Pull,
    Abx,
    Mul,
};

enum class Mode : std::uint8_t {
    Illegal,
    Prefix,
    Inherent,
    Immediate8,
    Immediate16,
    Direct,    // 8-bit address in the page that DP selects
    Extended,  // 16-bit address
    Indexed,   // postbyte, then 0, 1 or 2 offset bytes
    Relative8,
    Relative16,
    RegisterPair,  // TFR, EXG postbyte: source in the high nibble, destination in the low one
    RegisterList,  // PSH, PUL postbyte: one bit per register
};

// The register an operation works on: the accumulator, the index register of LEA, the stack
// of PSH and PUL.
enum class Reg : std::uint8_t { None, A, B, D, X, Y, U, S };

// Branch conditions, in the order of their opcodes 0x20 to 0x2F.
enum class Cond : std::uint8_t {
    Always,
    Never,
    Hi,
    Ls,
    Cc,
    Cs,
    Ne,
    Eq,
    Vc,
    Vs,
    Pl,
    Mi,
    Ge,
    Lt,
    Gt,
    Le
};

struct Instruction {
    std::uint8_t opcode = 0;
    std::string_view mnemonic = "???";
    Op op = Op::Illegal;
    Mode mode = Mode::Illegal;
    Reg reg = Reg::None;
    Cond cond = Cond::Always;
    // Cycles of the data sheet, the prefix byte's included; indexed postbytes, pushed and pulled
    // bytes and taken page-2 long branches add theirs at run time.
    std::uint8_t cycles = 0;
};

#include "sim/opcode_rows.inc"

inline constexpr std::size_t kPageCount = 3;
inline constexpr std::uint8_t kPage2Prefix = 0x10;
inline constexpr std::uint8_t kPage3Prefix = 0x11;

using OpcodePage = std::array<Instruction, 256>;

namespace detail {
template <std::size_t N>
constexpr bool rows_ascending(const Instruction (&rows)[N]) {
    for (std::size_t i = 1; i < N; ++i)
        if (rows[i - 1].opcode >= rows[i].opcode)
            return false;
    return true;
}
template <std::size_t N>
constexpr OpcodePage expand_page(const Instruction (&rows)[N]) {
    OpcodePage page{};
    for (std::size_t code = 0; code < page.size(); ++code)
        page[code].opcode = static_cast<std::uint8_t>(code);
    for (const Instruction& row : rows)
        page[row.opcode] = row;
    return page;
}
}  // namespace detail

static_assert(detail::rows_ascending(kPage1Rows), "page 1 rows sorted by opcode, each once");
static_assert(detail::rows_ascending(kPage2Rows), "page 2 rows sorted by opcode, each once");
static_assert(detail::rows_ascending(kPage3Rows), "page 3 rows sorted by opcode, each once");

// Index 0 is page 1, 1 is page 2, 2 is page 3; codes without a row are Op::Illegal.
inline constexpr std::array<OpcodePage, kPageCount> kOpcodePages = {
    detail::expand_page(kPage1Rows), detail::expand_page(kPage2Rows),
    detail::expand_page(kPage3Rows)};

constexpr const Instruction& instruction(std::size_t page_index, std::uint8_t code) {
    return kOpcodePages[page_index][code];
}

constexpr std::size_t page_of_prefix(std::uint8_t prefix) {
    return prefix == kPage2Prefix ? 1 : 2;
}

}  // namespace ksim
