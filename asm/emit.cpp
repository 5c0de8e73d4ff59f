// The two emitters through which every instruction and data directive puts out bytes: they
// advance the location counter, feed the object record and the listing's code field.
#include <algorithm>
#include <cstdlib>

#include "asm/assembler.hpp"
#include "asm/limits.hpp"
#include "asm/messages.hpp"

namespace kasm {

namespace {

constexpr std::uint16_t kBasePageEnd = 0x100;

}  // namespace

void Assembler::list_byte(std::uint8_t byte, Column column) {
    switch (column) {
        case Column::Prefix:
            listing_.put_code_at(0, byte);
            return;
        case Column::Postbyte:
            listing_.put_code_at(4, byte);
            return;
        case Column::Next:
            break;
    }
    if (!listing_.code_full()) {
        listing_.put_byte(byte);
        return;
    }
    if ((in_expansion_line() && !option(kOptM)) || !option(kOptG) || !option(kOptL))
        return;
    // A continuation line: the line so far is printed and the byte starts a fresh field.
    print_current_line();
    listing_.clear_fields();
    listing_.put_code_at(2, byte);
}

// A byte at 0x10000 or beyond would wrap to the start of its section and overwrite it in the
// image, so it is an error, and the counter stays beyond the end for every further byte.
void Assembler::advance_location(std::uint32_t count) {
    if (count == 0)
        return;
    if (counter_ + count > kSectionSize)
        report(msg::kSectionOverflows64K, kErrValue);
    counter_ = std::min(counter_ + count, kCounterCeiling);
}

void Assembler::emit_byte(std::uint8_t byte, Column column) {
    if (pass_ == 2) {
        object_.data_byte(location(), section_, byte);
        list_byte(byte, column);
    }
    advance_location(1);
    if (counter_ > kBasePageEnd && is_base_page(section_))
        report(msg::kBsctOverflow, kErrValue);
}

void Assembler::emit_prefix(const OpEntry& entry) {
    if ((entry.flags & kPrefix10) != 0)
        emit_byte(0x10, Column::Prefix);
    else if ((entry.flags & kPrefix11) != 0)
        emit_byte(0x11, Column::Prefix);
}

void Assembler::emit_value(FieldKind kind) {
    const objfmt::RelocKindInfo& info = objfmt::reloc_kind_info(kind);
    std::uint16_t value = eval_.value;
    std::uint8_t high = static_cast<std::uint8_t>(value >> 8);
    std::uint8_t low = static_cast<std::uint8_t>(value & 0xFF);
    if (eval_.section == 0 && eval_.externals.empty() && !info.relative) {
        if (info.bytes == 2) {
            emit_byte(high);
            emit_byte(low);
        } else {
            emit_byte(info.high_first ? high : low);
        }
        return;
    }
    if (pass_ == 2) {
        if (!eval_.externals.empty()) {
            listing_.set_reloc_mark('x');
            object_.flush();
            for (const ExternalUse& use : eval_.externals)
                for (int i = 0; i < std::abs(use.count); ++i)
                    object_.external_reference(location(), section_, use.count < 0,
                                               use.symbol->name);
        } else {
            listing_.set_reloc_mark('r');
        }
        object_.relocation_item(location(), section_, kind, eval_.section, value);
        if (info.bytes == 2) {
            list_byte(high, Column::Next);
            list_byte(low, Column::Next);
        } else {
            list_byte(info.high_first ? high : low, Column::Next);
        }
    }
    advance_location(info.bytes);
    if (counter_ > kBasePageEnd && is_base_page(section_))
        report(msg::kBsctOverflow, kErrValue);
}

}  // namespace kasm
