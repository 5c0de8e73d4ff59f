/*
 * Works out the address an indexed 6809 operand refers to, changing the index register and adding
 * cycles as the postbyte demands. Offset bytes are fetched from the instruction stream along the
 * way, so the program counter has already passed them when a PC-relative address is formed. A
 * postbyte with no defined meaning is refused through the machine.
 */
#include "sim/addressing.hpp"

#include <cstdio>
#include <string>

namespace ksim {

namespace {

// Sign-extends bits 4-0: 0x1F becomes 0x0F - 0x10 = -1, kept as 0xFFFF, while 0x0F becomes 0x1F -
// 0x10 = 15.
constexpr std::uint16_t offset5(std::uint8_t post) {
    return static_cast<std::uint16_t>(((post & 0x1F) ^ 0x10) - 0x10);
}
constexpr std::uint16_t sign_extend(std::uint8_t value) {
    return static_cast<std::uint16_t>(static_cast<std::int8_t>(value));
}

// The 0 returned is no real address, just a value the caller can pass straight back.
std::uint16_t refuse_postbyte(Machine& m, std::uint8_t post) {
    char text[48];
    std::snprintf(text, sizeof text, "illegal indexed postbyte $%02X", post);
    m.refuse(StopReason::IllegalPostbyte, text);
    return 0;
}

}  // namespace

std::uint16_t indexed_address(Machine& m) {
    std::uint8_t post = m.fetch8();
    // A reference, so that auto increment and decrement change the machine's own register.
    std::uint16_t& r = index_register(m.reg, post);
    if (!(post & postbyte::kNot5Bit)) {
        m.cycles += 1;
        return static_cast<std::uint16_t>(r + offset5(post));
    }
    std::uint16_t address = 0;
    unsigned extra = 0;
    switch (post & postbyte::kModeMask) {
        case 0x0:  // ,R+
            // Stepping by one has no indirect form; stepping by two, the size of a pointer, does.
            if (post & postbyte::kIndirect)
                return refuse_postbyte(m, post);
            address = r++;
            extra = 2;
            break;
        case 0x1:  // ,R++
            address = r;
            r = static_cast<std::uint16_t>(r + 2);
            extra = 3;
            break;
        case 0x2:  // ,-R
            if (post & postbyte::kIndirect)
                return refuse_postbyte(m, post);
            address = --r;
            extra = 2;
            break;
        case 0x3:  // ,--R
            r = static_cast<std::uint16_t>(r - 2);
            address = r;
            extra = 3;
            break;
        case 0x4:  // ,R
            address = r;
            break;
        case 0x5:  // B,R
            address = static_cast<std::uint16_t>(r + sign_extend(m.reg.b));
            extra = 1;
            break;
        case 0x6:  // A,R
            address = static_cast<std::uint16_t>(r + sign_extend(m.reg.a));
            extra = 1;
            break;
        case 0x8: {  // n8,R
            std::uint16_t offset = sign_extend(m.fetch8());
            address = static_cast<std::uint16_t>(r + offset);
            extra = 1;
            break;
        }
        case 0x9: {  // n16,R
            std::uint16_t offset = m.fetch16();
            address = static_cast<std::uint16_t>(r + offset);
            extra = 4;
            break;
        }
        case 0xB:  // D,R
            address = static_cast<std::uint16_t>(r + m.reg.d());
            extra = 4;
            break;
        case 0xC: {  // n8,PCR: from the address after the offset byte
            // Fetched in its own statement: inside the sum below, pc might be read before the
            // fetch had moved it.
            std::uint16_t offset = sign_extend(m.fetch8());
            address = static_cast<std::uint16_t>(m.reg.pc + offset);
            extra = 1;
            break;
        }
        case 0xD: {  // n16,PCR
            std::uint16_t offset = m.fetch16();
            address = static_cast<std::uint16_t>(m.reg.pc + offset);
            extra = 5;
            break;
        }
        case 0xF:  // [n16]
            // One postbyte is valid in this mode, and it has the indirect bit set, so the pointer
            // read below follows.
            if (post != postbyte::kExtendedIndirect)
                return refuse_postbyte(m, post);
            address = m.fetch16();
            extra = 2;  // with the 3 of indirection below: 5
            break;
        default:
            return refuse_postbyte(m, post);
    }
    // What was computed so far is the address of a pointer. The 5-bit form has returned by now,
    // since there this bit is the offset's sign.
    if (post & postbyte::kIndirect) {
        address = m.read16(address);
        extra += 3;
    }
    m.cycles += extra;
    return address;
}

}  // namespace ksim
