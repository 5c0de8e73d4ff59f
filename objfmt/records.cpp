/*
 * Splits a relocated value into the one or two bytes its relocation kind calls for, as that kind's
 * table row directs.
 */
#include "objfmt/records.hpp"

namespace objfmt {

ProducedBytes produce(RelocKind kind, std::uint16_t value, std::uint16_t at) {
    const RelocKindInfo& info = reloc_kind_info(kind);
    // The subtraction wraps to 16 bits: value 0x0100 at 0x0102 gives 0xFFFE, or -2.
    std::uint16_t v = info.relative ? static_cast<std::uint16_t>(value - at) : value;
    std::uint8_t high = static_cast<std::uint8_t>(v >> 8);
    std::uint8_t low = static_cast<std::uint8_t>(v & 0xFF);
    ProducedBytes out;
    out.count = info.bytes;
    out.advance = info.advance;
    if (info.bytes == 2) {
        out.byte[0] = high;
        out.byte[1] = low;
    } else {
        out.byte[0] = info.high_first ? high : low;
    }
    return out;
}

}  // namespace objfmt
