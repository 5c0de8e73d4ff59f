// ksim's decoder against kasm's encoder: every row of the simulator's opcode table, written as
// an instruction in the addressing mode the row decodes, must assemble to the row's prefix and
// opcode; the disassembler must take exactly the bytes kasm wrote and find the same row, and
// the executor must step over exactly those bytes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "assembled.hpp"
#include "sim/disassemble.hpp"
#include "sim/execute.hpp"
#include "sim/opcodes.hpp"

namespace {

using ksim::Instruction;
using ksim::Mode;
using ksim::Op;

// Operands for each addressing mode. Indexed modes get one operand per offset size (none, 5,
// 8 and 16 bits, accumulator, auto increment, indirect), since the decoder's length depends
// on the postbyte. Every address they reach stays clear of the code at $0100 and of the I/O
// page.
std::vector<std::string> operands_for(Mode mode) {
    switch (mode) {
        case Mode::Inherent: return {""};
        case Mode::Immediate8: return {"#$12"};
        case Mode::Immediate16: return {"#$1234"};
        case Mode::Direct: return {"$12"};
        case Mode::Extended: return {"$1234"};
        case Mode::Indexed:
            return {",X", "5,Y", "100,U", "1000,S", "D,X", "B,Y", ",X++", ",-U",
                    "[,X]", "[100,Y]", "[1000,U]", "[$1234]"};
        case Mode::Relative8:
        case Mode::Relative16: return {"*"};
        case Mode::RegisterPair: return {"A,B", "D,X"};
        case Mode::RegisterList: return {"A,B", "CC,DP,X,Y"};
        case Mode::Illegal:
        case Mode::Prefix: break;
    }
    return {};
}

// Rows whose execution moves PC elsewhere than to the next instruction (or waits).
bool transfers_control(Op op) {
    switch (op) {
        case Op::Jmp: case Op::Jsr: case Op::Branch: case Op::Bsr: case Op::Rts: case Op::Rti:
        case Op::Swi: case Op::Swi2: case Op::Swi3: case Op::Cwai: case Op::Sync:
            return true;
        default:
            return false;
    }
}

std::vector<std::uint8_t> expected_start(std::size_t page, const Instruction& row) {
    if (page == 0) return {row.opcode};
    const std::uint8_t prefix = page == 1 ? ksim::kPage2Prefix : ksim::kPage3Prefix;
    return {prefix, row.opcode};
}

class NoIo : public ksim::Io {
public:
    void put(std::uint8_t) override {}
    int get() override { return -1; }
    bool at_end() override { return true; }
};

// The number of bytes the executor consumed running `bytes` once at the origin.
int stepped_length(const std::vector<std::uint8_t>& bytes) {
    NoIo io;
    ksim::Machine machine(io);
    for (std::size_t i = 0; i < bytes.size(); ++i) machine.memory[isa_test::kOrigin + i] = bytes[i];
    ksim::reset(machine, isa_test::kOrigin);
    machine.reg.s = 0x8000;
    machine.reg.u = 0x7000;
    machine.budget = 1000;
    ksim::step(machine);
    return machine.reg.pc - isa_test::kOrigin;
}

void check_row(std::size_t page, const Instruction& row, const std::string& operand) {
    const std::string line = std::string(row.mnemonic) + (operand.empty() ? "" : " " + operand);
    SCOPED_TRACE("instruction " + line);
    const isa_test::Assembled assembled = isa_test::assemble_at_origin(
        "\t" + std::string(row.mnemonic) + (operand.empty() ? "" : "\t" + operand) + "\n");
    ASSERT_TRUE(assembled.clean) << assembled.complaint;
    const std::vector<std::uint8_t> start = expected_start(page, row);
    ASSERT_GE(assembled.bytes.size(), start.size()) << isa_test::hex_text(assembled.bytes);
    const std::vector<std::uint8_t> written_start(assembled.bytes.begin(), assembled.bytes.begin() + start.size());
    EXPECT_EQ(isa_test::hex_text(written_start), isa_test::hex_text(start))
        << "kasm wrote " << isa_test::hex_text(assembled.bytes);

    ksim::Memory memory{};
    for (std::size_t i = 0; i < assembled.bytes.size(); ++i) memory[isa_test::kOrigin + i] = assembled.bytes[i];
    const ksim::Disassembly decoded = ksim::disassemble(memory, isa_test::kOrigin);
    EXPECT_EQ(decoded.length, assembled.bytes.size())
        << "kasm wrote " << isa_test::hex_text(assembled.bytes) << ", ksim decoded " << decoded.text;
    ASSERT_NE(decoded.row, nullptr);
    EXPECT_EQ(decoded.row->mnemonic, row.mnemonic);
    if (!transfers_control(row.op)) {
        EXPECT_EQ(stepped_length(assembled.bytes), static_cast<int>(assembled.bytes.size()))
            << "kasm wrote " << isa_test::hex_text(assembled.bytes);
    }
}

TEST(Decoder, EveryOpcodeRowMatchesWhatKasmEncodes) {
    int rows_checked = 0;
    for (std::size_t page = 0; page < ksim::kPageCount; ++page) {
        for (const Instruction& row : ksim::kOpcodePages[page]) {
            if (row.op == Op::Illegal || row.op == Op::Prefix) continue;
            for (const std::string& operand : operands_for(row.mode)) check_row(page, row, operand);
            ++rows_checked;
        }
    }
    // A table that expanded to nothing would pass the loop above without checking anything.
    EXPECT_GT(rows_checked, 0);
}

}  // namespace
