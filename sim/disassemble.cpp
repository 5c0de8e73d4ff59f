/*
 * Turns the instruction at a given address into assembler text, along with its table row and its
 * length in bytes. One Reader passes over the opcode, a possible second opcode byte and the
 * operand bytes that the addressing mode asks for. Since the bytes are all taken through it, its
 * count ends up as the instruction length, and its address stands in for the program counter when
 * relative targets are worked out. No register contents are used, so indexed operands are shown
 * symbolically.
 */
#include "sim/disassemble.hpp"

#include <cstdio>

#include "sim/addressing.hpp"
#include "sim/registers.hpp"

namespace ksim {

namespace {

// A cursor over memory that counts what it hands out. The 16-bit address wraps from 0xFFFF to 0.
class Reader {
  public:
    Reader(const Memory& memory, std::uint16_t address) : memory_(memory), address_(address) {}
    std::uint8_t byte() {
        ++length_;
        return memory_[address_++];
    }
    std::uint16_t word() {
        // Read separately because the operands of | have no fixed evaluation order; two calls in
        // one expression could swap the bytes.
        std::uint8_t high = byte();
        return static_cast<std::uint16_t>(high << 8 | byte());
    }
    std::uint16_t address() const { return address_; }
    std::uint8_t length() const { return length_; }

  private:
    const Memory& memory_;
    std::uint16_t address_;
    std::uint8_t length_ = 0;
};

// The pattern must consume exactly one long argument; text beyond 31 characters is cut off.
std::string format(const char* pattern, long value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}
std::string hex8(unsigned value) {
    return format("$%02lX", static_cast<long>(value & 0xFF));
}
std::string hex16(unsigned value) {
    return format("$%04lX", static_cast<long>(value & 0xFFFF));
}

constexpr std::string_view kIndexNames[] = {"X", "Y", "U", "S"};

std::string indexed_operand(Reader& in) {
    std::uint8_t post = in.byte();
    std::string r(kIndexNames[postbyte::register_index(post)]);
    if (!(post & postbyte::kNot5Bit)) {
        // Kept signed for printing: postbyte 0x1F gives "-1,X".
        long offset = ((post & 0x1F) ^ 0x10) - 0x10;
        return std::to_string(offset) + "," + r;
    }
    std::string inner;
    switch (post & postbyte::kModeMask) {
        case 0x0:
            inner = "," + r + "+";
            break;
        case 0x1:
            inner = "," + r + "++";
            break;
        case 0x2:
            inner = ",-" + r;
            break;
        case 0x3:
            inner = ",--" + r;
            break;
        case 0x4:
            inner = "," + r;
            break;
        case 0x5:
            inner = "B," + r;
            break;
        case 0x6:
            inner = "A," + r;
            break;
        case 0x8:
            // The "<" marks an 8-bit offset and ">" a 16-bit one, so the text shows which encoding
            // was used even when the values are equal.
            inner = "<" + std::to_string(static_cast<std::int8_t>(in.byte())) + "," + r;
            break;
        case 0x9:
            inner = ">" + std::to_string(static_cast<std::int16_t>(in.word())) + "," + r;
            break;
        case 0xB:
            inner = "D," + r;
            break;
        case 0xC: {
            // Read before in.address() is asked, so the target counts from the byte after the
            // offset: offset 0xFE at 0x1002 gives 0x1003 - 2 = $1001.
            auto offset = static_cast<std::int8_t>(in.byte());
            inner = "<" + hex16(in.address() + offset) + ",PCR";
            break;
        }
        case 0xD: {
            // No sign extension is needed, because hex16 keeps the low 16 bits: adding 0xFFFE is
            // the same as subtracting 2.
            std::uint16_t offset = in.word();
            inner = ">" + hex16(in.address() + offset) + ",PCR";
            break;
        }
        case 0xF:
            inner = hex16(in.word());
            break;
        default:
            // Leaves before the bracket step and reads no offset bytes.
            return "?" + hex8(post);
    }
    if (post & postbyte::kIndirect)
        return "[" + inner + "]";
    return inner;
}

std::string register_pair(std::uint8_t post) {
    auto name = [](unsigned nibble) {
        // A code whose register has no name is shown as "?".
        std::string_view n = info(register_code(nibble)).name;
        return n.empty() ? std::string("?") : std::string(n);
    };
    return name(post >> 4) + "," + name(post & 0x0F);
}

std::string register_list(std::uint8_t list, Reg stack) {
    std::string text;
    for (auto it = kListBits.rbegin(); it != kListBits.rend(); ++it) {  // CC first, as written
        if (!(list & it->bit))
            continue;
        if (!text.empty())
            text += ",";
        // Bit 0x40 stands for the other stack pointer: U in a list for S, and S in a list for U.
        text += it->bit == 0x40 ? (stack == Reg::S ? "U" : "S") : std::string(it->name);
    }
    return text;
}

std::string operand(const Instruction& row, Reader& in) {
    switch (row.mode) {
        case Mode::Immediate8:
            return "#" + hex8(in.byte());
        case Mode::Immediate16:
            return "#" + hex16(in.word());
        case Mode::Direct:
            return "<" + hex8(in.byte());
        case Mode::Extended:
            return hex16(in.word());
        case Mode::Indexed:
            return indexed_operand(in);
        case Mode::Relative8: {
            auto offset = static_cast<std::int8_t>(in.byte());
            return hex16(in.address() + offset);
        }
        case Mode::Relative16: {
            std::uint16_t offset = in.word();
            return hex16(in.address() + offset);
        }
        case Mode::RegisterPair:
            return register_pair(in.byte());
        case Mode::RegisterList:
            return register_list(in.byte(), row.reg);
        default:
            // Other modes read nothing and give empty text, which the caller takes as "no operand
            // column".
            return {};
    }
}

}  // namespace

Disassembly disassemble(const Memory& memory, std::uint16_t address) {
    Reader in(memory, address);
    std::uint8_t code = in.byte();
    const Instruction* row = &instruction(0, code);
    // The prefix selects the opcode page and the next byte the row on it; one prefix at most is
    // followed.
    if (row->op == Op::Prefix)
        row = &instruction(page_of_prefix(code), in.byte());
    Disassembly result;
    result.row = row;
    std::string text(row->mnemonic);
    // An illegal opcode shows its mnemonic alone, with length 1, or 2 after a prefix.
    if (row->op != Op::Illegal) {
        std::string args = operand(*row, in);
        if (!args.empty()) {
            // Pads so that operands line up: a three-letter mnemonic gets three spaces.
            text.resize(6, ' ');
            text += args;
        }
    }
    // Taken only now, since formatting the operand is what reads its bytes.
    result.length = in.length();
    result.text = text;
    return result;
}

}  // namespace ksim
