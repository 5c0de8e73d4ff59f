// Disassembly of one instruction from memory, for the trace: the table row, the bytes it
// occupies and its text in the assembler's syntax ("LDA   <-3,X", "LBEQ  $1234").
#pragma once

#include <cstdint>
#include <string>

#include "sim/loader.hpp"
#include "sim/opcodes.hpp"

namespace ksim {

struct Disassembly {
    const Instruction* row = nullptr;  // an Op::Illegal row for an undefined opcode
    std::uint8_t length = 0;           // bytes, prefix included
    std::string text;
};

// Reads memory as it is (the I/O page's bytes are not read through the I/O functions).
Disassembly disassemble(const Memory& memory, std::uint16_t address);

}  // namespace ksim
