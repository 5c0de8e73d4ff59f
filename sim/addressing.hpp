// Operand addressing: direct, extended and every indexed postbyte with its extra cycles, and
// the register views that the executor's templates pick by the table's Reg column.
#pragma once

#include <cstdint>

#include "sim/machine.hpp"
#include "sim/opcodes.hpp"

namespace ksim {

// Indexed postbyte fields.
namespace postbyte {
inline constexpr std::uint8_t kNot5Bit = 0x80;  // clear: a 5-bit offset in bits 4-0
inline constexpr std::uint8_t kIndirect = 0x10;
inline constexpr std::uint8_t kModeMask = 0x0F;
inline constexpr std::uint8_t kExtendedIndirect = 0x9F;
constexpr unsigned register_index(std::uint8_t post) {
    return (post >> 5) & 3;
}  // X Y U S
}  // namespace postbyte

KSIM_HOT std::uint16_t& index_register(Registers& reg, std::uint8_t post) {
    switch (postbyte::register_index(post)) {
        case 0:
            return reg.x;
        case 1:
            return reg.y;
        case 2:
            return reg.u;
        default:
            return reg.s;
    }
}

// The address an indexed postbyte (and its offset bytes) selects; adds the postbyte's cycles
// and applies auto increment and decrement. A postbyte the 6809 does not define stops the run.
std::uint16_t indexed_address(Machine& m);

KSIM_HOT std::uint16_t direct_address(Machine& m) {
    return static_cast<std::uint16_t>(m.reg.dp << 8 | m.fetch8());
}

template <Mode M>
KSIM_HOT std::uint16_t effective_address(Machine& m) {
    if constexpr (M == Mode::Direct)
        return direct_address(m);
    else if constexpr (M == Mode::Extended)
        return m.fetch16();
    else {
        static_assert(M == Mode::Indexed, "a memory addressing mode");
        return indexed_address(m);
    }
}

template <Mode M>
KSIM_HOT std::uint8_t operand8(Machine& m) {
    if constexpr (M == Mode::Immediate8)
        return m.fetch8();
    else
        return m.read8(effective_address<M>(m));
}

template <Mode M>
KSIM_HOT std::uint16_t operand16(Machine& m) {
    if constexpr (M == Mode::Immediate16)
        return m.fetch16();
    else
        return m.read16(effective_address<M>(m));
}

template <Reg R>
KSIM_HOT std::uint8_t& accumulator(Registers& reg) {
    static_assert(R == Reg::A || R == Reg::B, "an 8-bit accumulator");
    if constexpr (R == Reg::A)
        return reg.a;
    else
        return reg.b;
}

template <Reg R>
KSIM_HOT std::uint16_t get16(const Registers& reg) {
    if constexpr (R == Reg::D)
        return reg.d();
    else if constexpr (R == Reg::X)
        return reg.x;
    else if constexpr (R == Reg::Y)
        return reg.y;
    else if constexpr (R == Reg::U)
        return reg.u;
    else {
        static_assert(R == Reg::S, "a 16-bit register");
        return reg.s;
    }
}

template <Reg R>
KSIM_HOT void set16(Registers& reg, std::uint16_t value) {
    if constexpr (R == Reg::D)
        reg.set_d(value);
    else if constexpr (R == Reg::X)
        reg.x = value;
    else if constexpr (R == Reg::Y)
        reg.y = value;
    else if constexpr (R == Reg::U)
        reg.u = value;
    else {
        static_assert(R == Reg::S, "a 16-bit register");
        reg.s = value;
    }
}

// Stack access through S or U.
KSIM_HOT void push8(Machine& m, std::uint16_t& sp, std::uint8_t value) {
    --sp;
    m.write8(sp, value);
}
KSIM_HOT void push16(Machine& m, std::uint16_t& sp, std::uint16_t value) {
    push8(m, sp, static_cast<std::uint8_t>(value));
    push8(m, sp, static_cast<std::uint8_t>(value >> 8));
}
KSIM_HOT std::uint8_t pull8(Machine& m, std::uint16_t& sp) {
    return m.read8(sp++);
}
KSIM_HOT std::uint16_t pull16(Machine& m, std::uint16_t& sp) {
    std::uint8_t high = pull8(m, sp);
    return static_cast<std::uint16_t>(high << 8 | pull8(m, sp));
}

}  // namespace ksim
