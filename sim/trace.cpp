/*
 * Builds each trace line in two halves: before() saves the address, disassembly and bytes, and
 * after() joins them with the registers the instruction left. The saved fields hold one
 * instruction at a time, so each after() must follow its own before().
 */
#include "sim/trace.hpp"

namespace ksim {

namespace {

std::string instruction_bytes(const Memory& memory, std::uint16_t address, std::uint8_t length) {
    std::string text;
    char hex[4];
    for (std::uint8_t i = 0; i < length; ++i) {
        // The cast wraps the address at 64 KiB: the byte after $FFFF comes from $0000.
        std::snprintf(hex, sizeof hex, "%02X", memory[static_cast<std::uint16_t>(address + i)]);
        if (i)
            text += ' ';
        text += hex;
    }
    return text;
}

std::string format_line(std::uint16_t address, const std::string& bytes, const Disassembly& dis,
                        const Registers& r) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "%04X  %-15s %-22s A=%02X B=%02X X=%04X Y=%04X U=%04X S=%04X DP=%02X CC=%s",
                  address, bytes.c_str(), dis.text.c_str(), r.a, r.b, r.x, r.y, r.u, r.s, r.dp,
                  condition_code_text(r.cc).c_str());
    return line;
}

}  // namespace

std::string condition_code_text(std::uint8_t cc) {
    static constexpr char kLetters[] = "EFHINZVC";
    std::string text;
    // Bit 7 pairs with the first letter, so $50, with bits 6 and 4 set, gives ".F.I....".
    for (int bit = 7; bit >= 0; --bit)
        text += (cc >> bit) & 1 ? kLetters[7 - bit] : '.';
    return text;
}

void Tracer::before(const Machine& machine) {
    // Disassembled before it runs, so an instruction that overwrites itself shows what ran.
    address_ = machine.reg.pc;
    dis_ = disassemble(machine.memory, address_);
    bytes_ = instruction_bytes(machine.memory, address_, dis_.length);
}

void Tracer::after(const Machine& machine) {
    // One write per line: standard error is unbuffered.
    std::string line = format_line(address_, bytes_, dis_, machine.reg) + '\n';
    out_ << line;
}

}  // namespace ksim
