// A machine with string-backed standard streams, and the row format of the table-driven
// instruction tests: code at $1000, registers and memory before, what must hold after one step.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/execute.hpp"
#include "sim/machine.hpp"
#include "sim/trace.hpp"

namespace ksim::test {

class StringIo : public Io {
public:
    std::string input;
    std::size_t position = 0;
    std::string output;

    void put(std::uint8_t byte) override { output.push_back(static_cast<char>(byte)); }
    int get() override {
        if (position >= input.size()) return -1;
        return static_cast<unsigned char>(input[position++]);
    }
    bool at_end() override { return position >= input.size(); }
};

inline constexpr std::uint16_t kCodeAddress = 0x1000;

using Bytes = std::vector<std::uint8_t>;
using MemoryBytes = std::vector<std::pair<std::uint16_t, Bytes>>;  // address, bytes from there

struct StepCase {
    const char* name;
    Bytes code;              // placed at $1000, where PC starts
    Registers before;        // pc is ignored: it starts at $1000
    MemoryBytes memory_before;
    Registers after;         // every register, PC included
    MemoryBytes memory_after;
    unsigned cycles;
};

inline void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

struct SimMachine {
    StringIo io;
    Machine m{io};

    void place(std::uint16_t address, const Bytes& bytes) {
        for (std::uint8_t b : bytes) m.memory[address++] = b;
    }
    void start(const Bytes& code, const Registers& registers = {}) {
        place(kCodeAddress, code);
        reset(m, kCodeAddress);
        m.reg = registers;
        m.reg.pc = kCodeAddress;
    }
};

inline std::string describe(const Registers& r) {
    char text[128];
    std::snprintf(text, sizeof text, "A=%02X B=%02X X=%04X Y=%04X U=%04X S=%04X DP=%02X CC=%s PC=%04X", r.a,
                  r.b, r.x, r.y, r.u, r.s, r.dp, condition_code_text(r.cc).c_str(), r.pc);
    return text;
}

// Runs one instruction of the case and checks registers, memory and cycles.
inline void check_step(const StepCase& c) {
    SimMachine sim;
    for (const auto& [address, bytes] : c.memory_before) sim.place(address, bytes);
    sim.start(c.code, c.before);
    sim.m.budget = UINT64_MAX;
    step(sim.m);
    EXPECT_EQ(sim.m.stop.reason, StopReason::None) << sim.m.stop.detail;
    EXPECT_EQ(describe(sim.m.reg), describe(c.after));
    for (const auto& [address, bytes] : c.memory_after) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            auto at = static_cast<std::uint16_t>(address + i);
            EXPECT_EQ(sim.m.memory[at], bytes[i]) << "memory at $" << std::hex << at;
        }
    }
    EXPECT_EQ(sim.m.cycles, c.cycles);
    EXPECT_EQ(sim.m.instructions, 1u);
}

// Condition codes written as letters, e.g. cc("NV") == N | V.
constexpr std::uint8_t cc(std::string_view letters) {
    std::uint8_t value = 0;
    for (char l : letters) {
        switch (l) {
        case 'E': value |= flag::E; break;
        case 'F': value |= flag::F; break;
        case 'H': value |= flag::H; break;
        case 'I': value |= flag::I; break;
        case 'N': value |= flag::N; break;
        case 'Z': value |= flag::Z; break;
        case 'V': value |= flag::V; break;
        case 'C': value |= flag::C; break;
        default: break;
        }
    }
    return value;
}

}  // namespace ksim::test
