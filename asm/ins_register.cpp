// Register transfers, stack pushes and pulls with register lists and REG, the condition-code
// instructions and the 6800 sequences.
#include "asm/assembler.hpp"
#include "asm/messages.hpp"
#include "asm/sequences.hpp"

namespace kasm {

namespace {

// Holds a register under two encodings: a code for the TFR/EXG postbyte and a bit for the
// push/pull postbyte. D has no list bit of its own; its 0x06 is the A and B bits together, so
// "A,D" in a list counts as a duplicate.
struct RegisterName {
    int transfer_code;  // TFR/EXG code; 8 to 11 are the 8-bit registers
    std::uint16_t list_bit;
};

// Internal list bits: u carries 0x100 until the stack is known; s is 0x40.
constexpr std::uint16_t kListU = 0x100;
constexpr std::uint16_t kListS = 0x40;

// register: d | x | y | u | s | pc | p | a | b | cc | c | dp  (only the first one or two
// letters are examined; the rest of the name is skipped)
bool parse_register_name(const char*& text, RegisterName& reg) {
    // Works on a copy, so text moves past the name on success and stays at the offending character
    // on failure.
    const char* p = text;
    char first = lower(p[0]);
    // An empty string stops here, before p[1] would read past the terminator; callers pass "" for
    // a missing operand.
    if (first == '\0')
        return false;
    char second = lower(p[1]);
    int advance = 1;
    switch (first) {
        case 'd':
            if (second == 'p') {
                reg = {11, 0x08};
                advance = 2;
            } else {
                reg = {0, 0x06};
            }
            break;
        case 'x':
            reg = {1, 0x10};
            break;
        case 'y':
            reg = {2, 0x20};
            break;
        case 'u':
            reg = {3, kListU};
            break;
        case 's':
            reg = {4, kListS};
            break;
        case 'p':
            reg = {5, 0x80};
            if (second == 'c')
                advance = 2;
            break;
        case 'a':
            reg = {8, 0x02};
            break;
        case 'b':
            reg = {9, 0x04};
            break;
        case 'c':
            reg = {10, 0x01};
            if (second == 'c')
                advance = 2;
            break;
        default:
            return false;
    }
    p += advance;
    // Swallows the rest of a longer word, so the caller next sees the separator.
    while (is_symbol_char(*p))
        ++p;
    text = p;
    return true;
}

bool is_eight_bit(int code) {
    return code >= 8;
}

}  // namespace

// TFR r1,r2 and EXG r1,r2
void do_register_pair(Assembler& as, const OpEntry& entry) {
    // The opcode goes out before parsing and the postbyte goes out even after an error, so the
    // instruction has the same length in both cases.
    as.emit_byte(entry.arg);
    const char* p = as.operand() != nullptr ? as.operand() : "";
    RegisterName first{0, 0}, second{0, 0};
    bool ok = parse_register_name(p, first);
    if (ok) {
        if (*p == ',')
            ++p;
        ok = parse_register_name(p, second);
    }
    if (!ok) {
        as.report(msg::kUnknownRegister, kErrExpr);
    } else if (is_eight_bit(first.transfer_code) != is_eight_bit(second.transfer_code)) {
        as.report(msg::kBothRegistersMustBeSameSize, kErrExpr);
    }
    as.operand() = p;
    // The first register goes in the high four bits, the second in the low four: TFR X,Y gives (1
    // << 4) | 2 = 0x12. A name that failed to parse has left its code at 0.
    as.emit_byte(static_cast<std::uint8_t>((first.transfer_code << 4) | second.transfer_code),
                 Assembler::Column::Postbyte);
}

// The mask of a register list: "#" name {"!+" name} naming REG symbols, or register names
// separated by ",".
static std::uint16_t parse_register_list(Assembler& as) {
    const char* p = as.operand() != nullptr ? as.operand() : "";
    // The mask may still hold kListU, because the list alone does not tell which stack is meant;
    // do_register_list settles that. A bad name ends the parse and the mask collected so far is
    // returned, while a duplicate is reported and parsing goes on.
    std::uint16_t mask = 0;
    if (*p == '#') {
        ++p;
        for (;;) {
            Symbol* symbol = as.lookup(p);
            if (symbol == nullptr) {
                as.report(msg::kInvalidRegisterExpression, kErrExpr);
                break;
            }
            std::size_t length = 0;
            symbol_name_at(p, &length);
            p += length;
            // Recorded before the kind is checked, so a symbol of the wrong kind still gets its
            // reference.
            as.add_reference(*symbol, false);
            if (symbol->kind != SymbolKind::RegisterList) {
                as.report(msg::kInappropriateSymbolInList, kErrExpr);
            } else {
                if ((mask & symbol->value) != 0)
                    as.report(msg::kRegisterDuplication, kErrExpr);
                mask = static_cast<std::uint16_t>(mask | symbol->value);
            }
            if (p[0] == '!' && p[1] == '+') {
                p += 2;
                continue;
            }
            break;
        }
    } else {
        for (;;) {
            RegisterName reg;
            if (!parse_register_name(p, reg)) {
                as.report(msg::kUnknownRegisterOperand, kErrExpr);
                break;
            }
            if ((mask & reg.list_bit) != 0)
                as.report(msg::kRegisterAlreadyInList, kErrExpr);
            mask = static_cast<std::uint16_t>(mask | reg.list_bit);
            if (*p != ',')
                break;
            ++p;
        }
    }
    as.operand() = p;
    return mask;
}

// PSHS, PULS, PSHU, PULU
void do_register_list(Assembler& as, const OpEntry& entry) {
    std::uint16_t mask = parse_register_list(as);
    // Postbyte bit 0x40 names the other stack pointer: U when pushing on S, and S when pushing on
    // U. For the S stack, 0x100 therefore becomes 0x40: PSHS A,U has the mask 0x102 and emits
    // 0x42.
    bool system_stack = entry.arg == 0x34 || entry.arg == 0x35;
    if (system_stack) {
        if ((mask & kListS) != 0)
            as.report(msg::kSInRegisterList, kErrExpr);
        if ((mask & kListU) != 0)
            mask = static_cast<std::uint16_t>((mask & ~kListU) | kListS);
        else
            mask = static_cast<std::uint16_t>(mask & ~kListS);
    } else if ((mask & kListU) != 0) {
        // The mask keeps 0x100 here, and the cut to eight bits below drops it.
        as.report(msg::kUInRegisterList, kErrExpr);
    }
    as.emit_byte(entry.arg);
    as.emit_byte(static_cast<std::uint8_t>(mask & 0xFF), Assembler::Column::Postbyte);
}

// name REG register-list
void do_reg(Assembler& as, const OpEntry&) {
    if (as.label().empty()) {
        as.report(msg::kLabelFieldRequired, kErrSyntax);
        return;
    }
    std::uint16_t mask = parse_register_list(as);
    Symbol& symbol = as.symbols().get(as.label());
    as.add_reference(symbol, true);
    // A repeat with the same mask, as when another pass reads the line again, is accepted; a
    // different mask or another kind of symbol is an error. The stored value keeps kListU
    // unresolved, so one REG symbol can serve both PSHS and PSHU.
    if (symbol.kind == SymbolKind::Undefined) {
        symbol.kind = SymbolKind::RegisterList;
        symbol.value = mask;
        symbol.section = 0;
    } else if (symbol.kind != SymbolKind::RegisterList || symbol.value != mask) {
        as.report(msg::kLabelDoublyDefined, kErrDouble);
        symbol.kind = SymbolKind::DoublyDefined;
    }
}

// ANDCC, ORCC, CWAI, SECC, CLCC: "#" expression, or a list of flag letters.
void do_condition_codes(Assembler& as, const OpEntry& entry) {
    struct Flag {
        char letter;
        std::uint8_t bit;
    };
    static constexpr Flag kFlags[] = {{'c', 0x01}, {'v', 0x02}, {'z', 0x04}, {'n', 0x08},
                                      {'i', 0x10}, {'h', 0x20}, {'f', 0x40}, {'e', 0x80}};
    constexpr std::uint8_t kAndcc = 0x1C;
    // The processor ANDs the postbyte into CC, so letters that name flags to clear are collected
    // as set bits and then complemented: "CLCC C,Z" gives 0x05, then 255 - 5 = 0xFA. ANDCC letters
    // are not complemented and thus name the flags to keep.
    bool clear_named = entry.name == "clcc" || entry.name == "cwai";
    std::uint8_t opcode = entry.name == "clcc" ? kAndcc : entry.arg;
    // A reference to the assembler's own operand pointer, so stepping over "#" here also moves the
    // place where evaluate() starts.
    const char*& p = as.operand();
    if (p != nullptr && *p == '#') {
        ++p;
        as.evaluate();
        Evaluation& eval = as.eval();
        // In the "#" form CLCC alone is complemented, so CLCC #1 emits 0xFE, while the value given
        // to CWAI is emitted as written.
        bool is_clcc = entry.name == "clcc";
        if (is_clcc && !eval.is_absolute()) {
            as.report(msg::kRelocatableExpressionIllegalHere, kErrExpr);
            eval.section = 0;
            eval.externals.clear();
        }
        if (!as.fits(FitMode::UnsignedByte))
            as.report(msg::kExpressionNamesUnknownBit, kErrExpr);
        if (is_clcc)
            eval.value = static_cast<std::uint16_t>(255 - eval.value);
        as.emit_byte(opcode);
        as.emit_value(kField8);
        return;
    }
    std::uint8_t mask = 0;
    if (p == nullptr)
        p = "";
    // Commas are optional: "CZ" and "C,Z" give the same mask. An unknown letter is reported and
    // skipped.
    while (!is_field_end(*p)) {
        char letter = lower(*p++);
        bool known = false;
        for (const Flag& flag : kFlags) {
            if (flag.letter == letter) {
                mask = static_cast<std::uint8_t>(mask | flag.bit);
                known = true;
            }
        }
        if (!known)
            as.report(msg::kUnknownConditionCodesBit, kErrExpr);
        if (*p == ',')
            ++p;
    }
    if (clear_named)
        mask = static_cast<std::uint8_t>(255 - mask);
    as.emit_byte(opcode);
    as.emit_byte(mask);
}

// Emits the fixed bytes of one table entry; entry.arg must be a valid index into kSequences. The
// first two bytes are emitted whatever their value, but a zero in the last two places means "no
// byte", so a sequence cannot contain a real zero there.
void do_sequence(Assembler& as, const OpEntry& entry) {
    const Sequence& sequence = kSequences[entry.arg];
    as.emit_byte(sequence.bytes[0]);
    as.emit_byte(sequence.bytes[1], Assembler::Column::Postbyte);
    for (int i = 2; i < 4; ++i)
        if (sequence.bytes[i] != 0)
            as.emit_byte(sequence.bytes[i]);
}

}  // namespace kasm
