// The register codes of TFR and EXG postbytes (one nibble each) and the register-list bits of
// PSHS, PULS, PSHU and PULU, as a table shared by the executor and the disassembler.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sim/machine.hpp"

namespace ksim {

enum class RegisterCode : std::uint8_t {
    D = 0,
    X = 1,
    Y = 2,
    U = 3,
    S = 4,
    PC = 5,
    A = 8,
    B = 9,
    CC = 10,
    DP = 11,
};

struct RegisterCodeInfo {
    std::string_view name;  // empty: the code names no register
    bool wide;
};

inline constexpr std::array<RegisterCodeInfo, 16> kRegisterCodes = {{
    {"D", true},
    {"X", true},
    {"Y", true},
    {"U", true},
    {"S", true},
    {"PC", true},
    {"", false},
    {"", false},
    {"A", false},
    {"B", false},
    {"CC", false},
    {"DP", false},
    {"", false},
    {"", false},
    {"", false},
    {"", false},
}};

constexpr RegisterCode register_code(unsigned nibble) {
    return static_cast<RegisterCode>(nibble & 0x0F);
}
constexpr const RegisterCodeInfo& info(RegisterCode code) {
    return kRegisterCodes[static_cast<unsigned>(code)];
}
constexpr bool is_valid(RegisterCode code) {
    return !info(code).name.empty();
}
constexpr bool is_wide(RegisterCode code) {
    return info(code).wide;
}

inline std::uint16_t read_register(const Registers& r, RegisterCode code) {
    switch (code) {
        case RegisterCode::D:
            return r.d();
        case RegisterCode::X:
            return r.x;
        case RegisterCode::Y:
            return r.y;
        case RegisterCode::U:
            return r.u;
        case RegisterCode::S:
            return r.s;
        case RegisterCode::PC:
            return r.pc;
        case RegisterCode::A:
            return r.a;
        case RegisterCode::B:
            return r.b;
        case RegisterCode::CC:
            return r.cc;
        case RegisterCode::DP:
            return r.dp;
    }
    return 0;
}

inline void write_register(Registers& r, RegisterCode code, std::uint16_t value) {
    auto low = static_cast<std::uint8_t>(value);
    switch (code) {
        case RegisterCode::D:
            r.set_d(value);
            break;
        case RegisterCode::X:
            r.x = value;
            break;
        case RegisterCode::Y:
            r.y = value;
            break;
        case RegisterCode::U:
            r.u = value;
            break;
        case RegisterCode::S:
            r.s = value;
            break;
        case RegisterCode::PC:
            r.pc = value;
            break;
        case RegisterCode::A:
            r.a = low;
            break;
        case RegisterCode::B:
            r.b = low;
            break;
        case RegisterCode::CC:
            r.cc = low;
            break;
        case RegisterCode::DP:
            r.dp = low;
            break;
    }
}

// Register-list bits, from bit 7 down: the order in which PSH stores them.
struct ListBit {
    std::uint8_t bit;
    std::string_view name;  // for bit 0x40 the other stack: U with PSHS/PULS, S with PSHU/PULU
};
inline constexpr std::array<ListBit, 8> kListBits = {{
    {0x80, "PC"},
    {0x40, "U/S"},
    {0x20, "Y"},
    {0x10, "X"},
    {0x08, "DP"},
    {0x04, "B"},
    {0x02, "A"},
    {0x01, "CC"},
}};

}  // namespace ksim
