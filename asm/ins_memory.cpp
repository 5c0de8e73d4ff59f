// Memory-operand, branch, load-effective-address and inherent instructions: the operand
// parser with its addressing modes, the direct/extended choice and the offset sizes.
#include "asm/assembler.hpp"
#include "asm/messages.hpp"

namespace kasm {

namespace {

// Mode codes: the low byte is the indexed postbyte where there is one.
enum Mode : std::uint16_t {
    kAutoInc1 = 0x80,  // ,R+
    kAutoInc2 = 0x81,  // ,R++
    kAutoDec1 = 0x82,  // ,-R
    kAutoDec2 = 0x83,  // ,--R
    kNoOffset = 0x84,  // ,R
    kAccB = 0x85,
    kAccA = 0x86,
    kOffset8 = 0x88,
    kOffset16 = 0x89,
    kAccD = 0x8B,
    kPcr8 = 0x8C,
    kPcr16 = 0x8D,
    // Not postbytes by themselves: do_memory() gives direct and extended operands their own
    // opcodes. With the indirect bit kExtended becomes 0x9F, the postbyte for an indirect 16-bit
    // address.
    kDirect = 0x8E,
    kExtended = 0x8F,
};
constexpr std::uint16_t kIndirectBit = 0x10;
constexpr std::uint16_t kRegisterBits = 0x60;
constexpr std::uint16_t kFiveBitMask = 0x80;  // clear: a 5-bit offset

enum class Force { None, Short, Long };

struct Operand {
    std::uint16_t mode = kDirect;  // without register and indirect bits
    std::uint16_t reg = 0;         // register bits (0x00 X, 0x20 Y, 0x40 U, 0x60 S)
    bool indirect = false;
    bool five_bit = false;
    std::uint8_t five_bit_code = 0;
    // A five-bit form is complete in five_bit_code, register included, and its bit 0x10 belongs to
    // the offset, which leaves no room for the indirect bit.
    std::uint16_t code() const {
        if (five_bit)
            return five_bit_code;
        return static_cast<std::uint16_t>(mode | reg | (indirect ? kIndirectBit : 0));
    }
};

bool register_end(char c) {
    return is_field_end(c) || c == ']';
}

int index_register_bits(char c) {
    switch (lower(c)) {
        case 'x':
            return 0x00;
        case 'y':
            return 0x20;
        case 'u':
            return 0x40;
        case 's':
            return 0x60;
        default:
            return -1;
    }
}

// index register: ("p" | "pc" | "pcr") | ["-" | "--"] reg | reg ["+" | "++"]
// The register must end the operand, so that a symbol such as xa is not taken for x.
bool parse_register(const char*& text, Operand& operand) {
    // Works on a copy of the pointer: text and operand change only on success, so a caller can go
    // on to read the same characters as an expression.
    const char* p = text;
    if (lower(p[0]) == 'p') {
        ++p;
        if (lower(*p) == 'c') {
            ++p;
            if (lower(*p) == 'r')
                ++p;
        }
        if (!register_end(*p))
            return false;
        operand.mode = kPcr8;
        operand.reg = 0;
        text = p;
        return true;
    }
    int decrement = 0;
    while (*p == '-' && decrement < 2) {
        ++decrement;
        ++p;
    }
    int bits = index_register_bits(*p);
    if (bits < 0)
        return false;
    ++p;
    int increment = 0;
    if (decrement == 0) {
        while (*p == '+' && increment < 2) {
            ++increment;
            ++p;
        }
    }
    if (!register_end(*p))
        return false;
    // A plain register gets kOffset8 for now; choose_size() settles the final size.
    operand.reg = static_cast<std::uint16_t>(bits);
    if (decrement == 1)
        operand.mode = kAutoDec1;
    else if (decrement == 2)
        operand.mode = kAutoDec2;
    else if (increment == 1)
        operand.mode = kAutoInc1;
    else if (increment == 2)
        operand.mode = kAutoInc2;
    else
        operand.mode = kOffset8;
    text = p;
    return true;
}

bool is_auto(std::uint16_t mode) {
    return mode >= kAutoInc1 && mode <= kAutoDec2;
}

struct ParsedOperand {
    Operand operand;
    Force force = Force::None;
    bool defined = true;  // the offset was known in pass 1
    bool final = false;   // the accumulator forms need no sizing
};

// operand: ["<" | "&" | ">"] ["["] (acc "," reg | ["," ] reg | expression ["," reg]) ["]"]
ParsedOperand parse_operand_text(Assembler& as) {
    ParsedOperand parsed;
    Operand& operand = parsed.operand;
    // A reference, so moving p moves the assembler's own operand pointer, from which
    // evaluate_checked() reads and which it advances in turn.
    const char*& p = as.operand();
    if (p == nullptr)
        p = "";
    // A leading & is taken as the short form here, so constant() does not see it as its decimal
    // prefix.
    if (*p == '<' || *p == '&') {
        parsed.force = Force::Short;
        ++p;
    } else if (*p == '>') {
        parsed.force = Force::Long;
        ++p;
    }
    if (*p == '[') {
        operand.indirect = true;
        ++p;
    }
    char accumulator = lower(p[0]);
    // Only a single letter directly before a comma counts as an accumulator, so a longer symbol
    // that begins with a, b or d is still read as an expression.
    if (accumulator != '\0' && p[1] == ',' &&
        (accumulator == 'a' || accumulator == 'b' || accumulator == 'd')) {
        std::uint16_t mode = accumulator == 'a' ? kAccA : accumulator == 'b' ? kAccB : kAccD;
        p += 2;
        Operand reg;
        // kOffset8 here means a bare register; auto increment, auto decrement and program counter
        // forms are refused with an accumulator offset.
        if (!parse_register(p, reg)) {
            as.report(msg::kUnknownIndexableRegister, kErrExpr);
        } else if (reg.mode != kOffset8) {
            as.report(msg::kIllegalIndexOperation, kErrExpr);
        }
        operand.mode = mode;
        operand.reg = reg.reg;
        if (*p == ']')
            ++p;
        // No offset bytes follow, and eval was not set for this operand, so the checks and the
        // sizing must not read it.
        parsed.final = true;
        return parsed;
    }
    if (*p == ',')
        ++p;
    Evaluation& eval = as.eval();
    if (parse_register(p, operand)) {
        // Without an offset the evaluation has to be an absolute zero, or the steps that follow
        // would size whatever the last expression left behind.
        eval.value = 0;
        eval.section = 0;
        eval.externals.clear();
    } else {
        // Whether this call is made depends on the operand text alone, so both passes count the
        // same ordinals.
        parsed.defined = as.evaluate_checked();
        char next = *p;
        if (next != '\0')
            ++p;
        if (next == ',') {
            if (!parse_register(p, operand)) {
                as.report(msg::kUnknownIndexableRegister, kErrExpr);
                operand.mode = kDirect;
            }
        } else if (register_end(next)) {
            operand.mode = kDirect;
            if (next == '\n')
                --p;  // the end of the operand stays current
        } else {
            as.report(msg::kInvalidExpression, kErrExpr);
            operand.mode = kDirect;
        }
    }
    if (*p == ']')
        ++p;
    return parsed;
}

// Indirection that the 6809 lacks, and offsets on auto increment or decrement.
void check_index_form(Assembler& as, ParsedOperand& parsed) {
    Operand& operand = parsed.operand;
    const Evaluation& eval = as.eval();
    if (operand.indirect && (operand.mode == kAutoInc1 || operand.mode == kAutoDec1)) {
        as.report(msg::kIllegalIndirection, kErrExpr);
        operand.indirect = false;
    }
    bool zero_offset = eval.is_absolute() && parsed.defined && eval.value == 0;
    // After the report 5,X+ goes on as 5,X, which choose_size() can encode; this is why the check
    // comes before the sizing.
    if (is_auto(operand.mode) && !zero_offset) {
        as.report(msg::kIllegalAutoIncrement, kErrExpr);
        operand.mode = kOffset8;
    }
}

// The offset size: no offset, 5 bits, 8 bits or 16 bits; direct or extended. A value not
// known in pass 1 always gets the long form, so that both passes agree on the size.
void choose_size(Assembler& as, ParsedOperand& parsed) {
    Operand& operand = parsed.operand;
    Evaluation& eval = as.eval();
    bool plain_value = eval.is_absolute() && parsed.defined;
    // A forced size skips these short cuts, so <0,X still has an offset byte.
    if (operand.mode == kOffset8 && plain_value && parsed.force == Force::None) {
        if (eval.value == 0) {
            operand.mode = kNoOffset;
            return;
        }
        if (!operand.indirect && (eval.value <= 0x000F || eval.value >= 0xFFF0)) {
            operand.five_bit = true;
            // -5,Y is 0xFFFB: its low five bits 0x1B with 0x20 for Y make 0x3B.
            operand.five_bit_code = static_cast<std::uint8_t>(operand.reg | (eval.value & 0x1F));
            return;
        }
    }
    // The distance counts from the next instruction: opcode, postbyte and one offset byte are 3
    // bytes, and location() is still at the opcode, any prefix being out already. From 0x0F00 to
    // 0x1000 it is 0xFD, too far for 8 bits, and the wide form, one byte longer, makes it 0xFC.
    if (operand.mode == kPcr8)
        eval.value = static_cast<std::uint16_t>(eval.value - (as.location() + 3));
    bool sized = operand.mode == kOffset8 || operand.mode == kPcr8 || operand.mode == kDirect;
    if (!sized)
        return;
    FitMode fit_mode = operand.mode == kDirect ? FitMode::DirectPage
                       : operand.mode == kPcr8 ? FitMode::PcRelative8
                                               : FitMode::SignedByte;
    // A forced short operand keeps its 8-bit form even after the report that it does not fit; only
    // an indirect address is still widened.
    if (parsed.force == Force::Short) {
        if (!as.fits(fit_mode))
            as.report(msg::kForced8BitInsufficient, kErrExpr);
        if (operand.mode == kDirect && operand.indirect) {
            as.report(msg::kIndirectionRequires16Bits, kErrExpr);
            operand.mode = kExtended;
        }
        return;
    }
    bool widen = !parsed.defined || !as.fits(fit_mode) ||
                 (operand.mode == kDirect && operand.indirect) || parsed.force == Force::Long;
    if (!widen)
        return;
    if (operand.mode == kOffset8) {
        operand.mode = kOffset16;
    } else if (operand.mode == kPcr8) {
        operand.mode = kPcr16;
        eval.value = static_cast<std::uint16_t>(eval.value - 1);
    } else {
        operand.mode = kExtended;
    }
}

Operand parse_operand(Assembler& as) {
    ParsedOperand parsed = parse_operand_text(as);
    if (!parsed.final) {
        check_index_form(as, parsed);
        choose_size(as, parsed);
    }
    return parsed.operand;
}

// The PC-relative offset after the postbyte: plain bytes inside the current section, else a
// relative item that the linker completes.
void emit_pc_offset(Assembler& as, bool wide) {
    Evaluation& eval = as.eval();
    if (eval.section == as.section() && eval.externals.empty()) {
        if (wide) {
            as.emit_byte(static_cast<std::uint8_t>(eval.value >> 8));
            as.emit_byte(static_cast<std::uint8_t>(eval.value & 0xFF));
        } else {
            as.emit_byte(static_cast<std::uint8_t>(eval.value & 0xFF));
        }
        return;
    }
    // Puts the location back in: it stands two bytes past the opcode now, so the value becomes the
    // target less 1 for the narrow field or less 2 for the wide one, the same form the branches
    // pass on.
    eval.value = static_cast<std::uint16_t>(eval.value + as.location());
    as.emit_value(wide ? kFieldPcr16 : kFieldPcr8);
}

// Opcode for the indexed form, then the postbyte and the offset bytes of the mode.
void emit_indexed(Assembler& as, std::uint8_t opcode, const Operand& operand) {
    as.emit_byte(opcode);
    std::uint16_t code = operand.code();
    as.emit_byte(static_cast<std::uint8_t>(code & 0xFF), Assembler::Column::Postbyte);
    if ((code & kFiveBitMask) == 0)
        return;
    switch (code & ~(kRegisterBits | kIndirectBit)) {
        case kOffset8:
            as.emit_value(kField8);
            break;
        case kOffset16:
        case kExtended:
            as.emit_value(kField16);
            break;
        case kPcr8:
            emit_pc_offset(as, false);
            break;
        case kPcr16:
            emit_pc_offset(as, true);
            break;
        case 0x8A:
            as.fatal(msg::kUnknownPostbyte);
        default:
            break;
    }
}

bool immediate_value_fits(Assembler& as) {
    // For an absolute value this accepts 0 to 255, -128 to -1 as 0xFF80 to 0xFFFF, and an address
    // whose high byte is the current direct page.
    return as.fits(FitMode::UnsignedByte) || as.fits(FitMode::SignedByte) ||
           as.fits(FitMode::DirectPage);
}

void immediate(Assembler& as, const OpEntry& entry) {
    const char*& p = as.operand();
    ++p;  // "#"
    if ((entry.flags & kNoImm) != 0) {
        as.report(msg::kNoImmediateModeForThisInstruction, kErrExpr);
        return;
    }
    as.emit_byte(entry.arg);
    if ((entry.flags & kWideImm) != 0) {
        as.evaluate();
        as.emit_value(kField16);
    } else if (*p == '<') {
        // #< and #> pick one byte of a 16-bit value, so the range check of the plain form does not
        // apply.
        ++p;
        as.evaluate();
        as.emit_value(kFieldLow);
    } else if (*p == '>') {
        ++p;
        as.evaluate();
        as.emit_value(kFieldHigh);
    } else {
        as.evaluate();
        if (!immediate_value_fits(as))
            as.report(msg::kValueTooLargeForField, kErrExpr);
        as.emit_value(kField8);
    }
    if (!is_field_end(*p))
        as.report(msg::kExpressionEvaluationError, kErrExpr);
}

}  // namespace

void do_memory(Assembler& as, const OpEntry& entry) {
    // The prefix goes first because the sizing of a program counter operand takes location() as
    // the address of the opcode.
    as.emit_prefix(entry);
    const char* op = as.operand();
    if (op != nullptr && *op == '#') {
        immediate(as, entry);
        return;
    }
    Operand operand = parse_operand(as);
    std::uint16_t code = operand.code();
    // Compares the whole code, so an indirect address, 0x9F, falls through to the indexed form.
    if (code == kExtended) {
        as.emit_byte(static_cast<std::uint8_t>(entry.arg + 0x30));
        as.emit_value(kField16);
    } else if (code == kDirect) {
        // The other opcodes lie a fixed step from entry.arg: 0x86 gives 0x96 direct, 0xA6 indexed
        // and 0xB6 extended. Below 0x80 the direct form lies lower instead: 0x40 gives 0x00, then
        // 0x60 and 0x70.
        as.emit_byte(
            static_cast<std::uint8_t>(entry.arg >= 0x80 ? entry.arg + 0x10 : entry.arg - 0x40));
        as.emit_value(kField8);
    } else {
        emit_indexed(as, static_cast<std::uint8_t>(entry.arg + 0x20), operand);
    }
}

void do_lea(Assembler& as, const OpEntry& entry) {
    Operand operand = parse_operand(as);
    std::uint16_t code = operand.code();
    if (code == kDirect || code == kExtended)
        as.report(msg::kIndexedAddressModeRequired, kErrExpr);
    emit_indexed(as, entry.arg, operand);
}

void do_inherent(Assembler& as, const OpEntry& entry) {
    as.emit_prefix(entry);
    as.emit_byte(entry.arg);
}

void do_short_branch(Assembler& as, const OpEntry& entry) {
    as.evaluate();
    Evaluation& eval = as.eval();
    bool local = eval.section == as.section() && eval.externals.empty();
    std::uint16_t target = eval.value;
    // Taken before the opcode goes out, as emit_byte() moves the location; the 2 covers the opcode
    // and the offset byte. A branch at 0x1000 to itself gives 0xFFFE, stored as 0xFE.
    std::uint16_t offset = static_cast<std::uint16_t>(target - (as.location() + 2));
    as.emit_byte(entry.arg);
    if (!local) {
        as.report(msg::kShortBranchMayNotReach, kErrExpr);
        // The item carries the target less the one byte of its own field, as the offset counts
        // from the end of the instruction.
        eval.value = static_cast<std::uint16_t>(target - 1);
        as.emit_value(kFieldPcr8);
        return;
    }
    if (offset > 0x7F && offset < 0xFF80)
        as.report(msg::kShortBranchWontReach, kErrExpr);
    as.emit_byte(static_cast<std::uint8_t>(offset & 0xFF));
}

void do_long_branch(Assembler& as, const OpEntry& entry) {
    // Evaluated before any byte goes out, so that * in the expression is the start of the
    // instruction.
    as.evaluate();
    as.emit_prefix(entry);
    as.emit_byte(entry.arg);
    Evaluation& eval = as.eval();
    if (eval.section == as.section() && eval.externals.empty()) {
        // Here the location has passed prefix and opcode, so the 2 covers only the offset: with
        // the opcode at 0x2000 and target 0x2100 the offset is 0xFD.
        std::uint16_t offset = static_cast<std::uint16_t>(eval.value - (as.location() + 2));
        as.emit_byte(static_cast<std::uint8_t>(offset >> 8));
        as.emit_byte(static_cast<std::uint8_t>(offset & 0xFF));
        return;
    }
    eval.value = static_cast<std::uint16_t>(eval.value - 2);
    as.emit_value(kFieldPcr16);
}

void do_setdp(Assembler& as, const OpEntry&) {
    // The page decides between direct and extended operands in both passes, so a value unknown in
    // pass 1 is refused in pass 2 as well.
    bool defined = as.evaluate_checked();
    if (defined && as.eval().value < 256)
        as.set_direct_page(static_cast<std::uint8_t>(as.eval().value));
    else
        as.report(msg::kInvalidDirectPageValue, kErrExpr);
}

}  // namespace kasm
