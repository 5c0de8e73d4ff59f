// The arithmetic and logic of the 6809 with its condition-code effects, as pure functions of
// the operands and CC. Flags an operation leaves alone keep their value in cc.
#pragma once

#include <cstdint>

#include "sim/machine.hpp"
#include "sim/opcodes.hpp"

namespace ksim::alu {

using u8 = std::uint8_t;
using u16 = std::uint16_t;

inline constexpr u8 kNZVC = flag::N | flag::Z | flag::V | flag::C;
inline constexpr u8 kNZV = flag::N | flag::Z | flag::V;
inline constexpr u8 kNZ = flag::N | flag::Z;

KSIM_HOT constexpr u8 nz8(u8 value) {
    return static_cast<u8>((value & 0x80 ? flag::N : 0) | (value == 0 ? flag::Z : 0));
}
KSIM_HOT constexpr u8 nz16(u16 value) {
    return static_cast<u8>((value & 0x8000 ? flag::N : 0) | (value == 0 ? flag::Z : 0));
}
KSIM_HOT constexpr u8 with(u8 cc, u8 cleared, u8 set) {
    return static_cast<u8>((cc & ~cleared) | set);
}

// ADDA, ADCA, ADDB, ADCB: H, N, Z, V, C.
KSIM_HOT constexpr u8 add8(u8& cc, u8 a, u8 b, bool carry_in) {
    unsigned sum = unsigned(a) + b + (carry_in ? 1 : 0);
    u8 r = static_cast<u8>(sum);
    u8 f = nz8(r);
    if ((a ^ b ^ r) & 0x10)
        f |= flag::H;
    if ((a ^ r) & (b ^ r) & 0x80)
        f |= flag::V;
    if (sum & 0x100)
        f |= flag::C;
    cc = with(cc, kNZVC | flag::H, f);
    return r;
}
// SUB, SBC, CMP (8 bits): N, Z, V, C (borrow); H is left as it was.
KSIM_HOT constexpr u8 sub8(u8& cc, u8 a, u8 b, bool borrow_in) {
    unsigned diff = unsigned(a) - b - (borrow_in ? 1 : 0);
    u8 r = static_cast<u8>(diff);
    u8 f = nz8(r);
    if ((a ^ b) & (a ^ r) & 0x80)
        f |= flag::V;
    if (diff & 0x100)
        f |= flag::C;
    cc = with(cc, kNZVC, f);
    return r;
}
KSIM_HOT constexpr u16 add16(u8& cc, u16 a, u16 b) {
    unsigned long sum = static_cast<unsigned long>(a) + b;
    u16 r = static_cast<u16>(sum);
    u8 f = nz16(r);
    if ((a ^ r) & (b ^ r) & 0x8000)
        f |= flag::V;
    if (sum & 0x10000)
        f |= flag::C;
    cc = with(cc, kNZVC, f);
    return r;
}
KSIM_HOT constexpr u16 sub16(u8& cc, u16 a, u16 b) {
    unsigned long diff = static_cast<unsigned long>(a) - b;
    u16 r = static_cast<u16>(diff);
    u8 f = nz16(r);
    if ((a ^ b) & (a ^ r) & 0x8000)
        f |= flag::V;
    if (diff & 0x10000)
        f |= flag::C;
    cc = with(cc, kNZVC, f);
    return r;
}
// AND, OR, EOR, BIT, LD, ST, TST: N, Z, V cleared.
KSIM_HOT constexpr u8 logic8(u8& cc, u8 r) {
    cc = with(cc, kNZV, nz8(r));
    return r;
}
KSIM_HOT constexpr u16 logic16(u8& cc, u16 r) {
    cc = with(cc, kNZV, nz16(r));
    return r;
}
KSIM_HOT constexpr u8 neg(u8& cc, u8 m) {
    u8 r = static_cast<u8>(0 - m);
    cc = with(cc, kNZVC,
              static_cast<u8>(nz8(r) | (m == 0x80 ? flag::V : 0) | (m != 0 ? flag::C : 0)));
    return r;
}
KSIM_HOT constexpr u8 com(u8& cc, u8 m) {
    u8 r = static_cast<u8>(~m);
    cc = with(cc, kNZVC, static_cast<u8>(nz8(r) | flag::C));
    return r;
}
// LSR: N cleared, Z, C from bit 0; V untouched.
KSIM_HOT constexpr u8 lsr(u8& cc, u8 m) {
    u8 r = static_cast<u8>(m >> 1);
    cc = with(cc, flag::N | flag::Z | flag::C, static_cast<u8>(nz8(r) | (m & 1 ? flag::C : 0)));
    return r;
}
KSIM_HOT constexpr u8 ror(u8& cc, u8 m) {
    u8 r = static_cast<u8>((m >> 1) | (cc & flag::C ? 0x80 : 0));
    cc = with(cc, flag::N | flag::Z | flag::C, static_cast<u8>(nz8(r) | (m & 1 ? flag::C : 0)));
    return r;
}
KSIM_HOT constexpr u8 asr(u8& cc, u8 m) {
    u8 r = static_cast<u8>((m >> 1) | (m & 0x80));
    cc = with(cc, flag::N | flag::Z | flag::C, static_cast<u8>(nz8(r) | (m & 1 ? flag::C : 0)));
    return r;
}
// ASL, ROL: C from bit 7, V = bit 7 xor bit 6 of the operand.
KSIM_HOT constexpr u8 asl(u8& cc, u8 m) {
    u8 r = static_cast<u8>(m << 1);
    u8 f = nz8(r);
    if (m & 0x80)
        f |= flag::C;
    if ((m ^ (m << 1)) & 0x80)
        f |= flag::V;
    cc = with(cc, kNZVC, f);
    return r;
}
KSIM_HOT constexpr u8 rol(u8& cc, u8 m) {
    u8 r = static_cast<u8>((m << 1) | (cc & flag::C ? 1 : 0));
    u8 f = nz8(r);
    if (m & 0x80)
        f |= flag::C;
    if ((m ^ (m << 1)) & 0x80)
        f |= flag::V;
    cc = with(cc, kNZVC, f);
    return r;
}
// DEC, INC: V on the signed wrap; C untouched.
KSIM_HOT constexpr u8 dec(u8& cc, u8 m) {
    u8 r = static_cast<u8>(m - 1);
    cc = with(cc, kNZV, static_cast<u8>(nz8(r) | (m == 0x80 ? flag::V : 0)));
    return r;
}
KSIM_HOT constexpr u8 inc(u8& cc, u8 m) {
    u8 r = static_cast<u8>(m + 1);
    cc = with(cc, kNZV, static_cast<u8>(nz8(r) | (m == 0x7F ? flag::V : 0)));
    return r;
}
KSIM_HOT constexpr u8 clr(u8& cc) {
    cc = with(cc, kNZVC, flag::Z);
    return 0;
}
// DAA: decimal adjust of A after an addition, from A, C and H. C is set by a carry out of the
// correction and never cleared; V is cleared; H stays.
KSIM_HOT constexpr u8 daa(u8& cc, u8 a) {
    unsigned low = a & 0x0F, high = a >> 4;
    unsigned correction = 0;
    if ((cc & flag::H) || low > 9)
        correction |= 0x06;
    if ((cc & flag::C) || high > 9 || (high > 8 && low > 9))
        correction |= 0x60;
    unsigned sum = a + correction;
    u8 r = static_cast<u8>(sum);
    u8 f = static_cast<u8>(nz8(r) | (cc & flag::C) | (sum & 0x100 ? flag::C : 0));
    cc = with(cc, kNZVC, f);
    return r;
}
// MUL: D = A * B unsigned; Z from D, C from bit 7 of the result (B), the others untouched.
KSIM_HOT constexpr u16 mul(u8& cc, u8 a, u8 b) {
    u16 r = static_cast<u16>(unsigned(a) * b);
    cc = with(cc, flag::Z | flag::C,
              static_cast<u8>((r == 0 ? flag::Z : 0) | (r & 0x80 ? flag::C : 0)));
    return r;
}
// SEX: A from the sign of B; N and Z from D, V untouched.
KSIM_HOT constexpr u16 sex(u8& cc, u8 b) {
    u16 r = static_cast<u16>((b & 0x80 ? 0xFF00 : 0) | b);
    cc = with(cc, kNZ, nz16(r));
    return r;
}

KSIM_HOT constexpr bool condition(u8 cc, Cond cond) {
    bool c = cc & flag::C, z = cc & flag::Z, v = cc & flag::V, n = cc & flag::N;
    switch (cond) {
        case Cond::Always:
            return true;
        case Cond::Never:
            return false;
        case Cond::Hi:
            return !(c || z);
        case Cond::Ls:
            return c || z;
        case Cond::Cc:
            return !c;
        case Cond::Cs:
            return c;
        case Cond::Ne:
            return !z;
        case Cond::Eq:
            return z;
        case Cond::Vc:
            return !v;
        case Cond::Vs:
            return v;
        case Cond::Pl:
            return !n;
        case Cond::Mi:
            return n;
        case Cond::Ge:
            return n == v;
        case Cond::Lt:
            return n != v;
        case Cond::Gt:
            return !z && n == v;
        case Cond::Le:
            return z || n != v;
    }
    return false;
}

}  // namespace ksim::alu
