// Expressions: constants, "*", parentheses, symbols, the term operators, relocation
// accounting per section and the external references of one evaluation.
#include <algorithm>

#include "asm/assembler.hpp"
#include "asm/messages.hpp"

namespace kasm {

namespace {

constexpr const char* kEmptyOperand = "";

bool is_hex_digit(char c) {
    return is_decimal_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Letters that may stand among the digits of a constant besides the hexadecimal digits.
bool is_radix_letter(char c) {
    char l = lower(c);
    return l == 'h' || l == 'o' || l == 'q';
}
// Expects a character that is_hex_digit() or is_radix_letter() accepted; h, o and q give 16, 23
// and 25, which constant() reports as too large.
unsigned digit_value(char c) {
    if (is_decimal_digit(c))
        return static_cast<unsigned>(c - '0');
    char l = lower(c);
    if (l >= 'a' && l <= 'f')
        return static_cast<unsigned>(l - 'a' + 10);
    return 16 +
           static_cast<unsigned>(l - 'h');  // h, o, q between digits: too large for every radix
}

enum class TermOp {
    Multiply,
    Divide,
    Or,
    And,
    Xor,
    ShiftLeft,
    ShiftRight,
    RotateLeft,
    RotateRight
};

// Works on unsigned 16-bit values, and the caller must keep a zero divisor away. Shift counts are
// taken modulo 32 and clear the value from 16 on, so a shift by 33 moves one place.
std::uint16_t apply(TermOp op, std::uint16_t left, std::uint16_t right) {
    unsigned count = right % 32;
    unsigned rotate = right % 16;
    switch (op) {
        case TermOp::Multiply:
            return static_cast<std::uint16_t>(static_cast<unsigned>(left) * right);
        case TermOp::Divide:
            return static_cast<std::uint16_t>(left / right);
        case TermOp::Or:
            return static_cast<std::uint16_t>(left | right);
        case TermOp::And:
            return static_cast<std::uint16_t>(left & right);
        case TermOp::Xor:
            return static_cast<std::uint16_t>(left ^ right);
        case TermOp::ShiftLeft:
            return count >= 16 ? 0 : static_cast<std::uint16_t>(left << count);
        case TermOp::ShiftRight:
            return count >= 16 ? 0 : static_cast<std::uint16_t>(left >> count);
        case TermOp::RotateLeft:
            // For a rotation of 0 the outer % 16 makes the second shift 0 too, and ORing the value
            // with itself leaves it as it is. 0x8001 rotated left by 1 gives 0x0002 | 0x0001 =
            // 0x0003.
            return static_cast<std::uint16_t>((left << rotate) | (left >> ((16 - rotate) % 16)));
        case TermOp::RotateRight:
            return static_cast<std::uint16_t>((left >> rotate) | (left << ((16 - rotate) % 16)));
    }
    return left;
}

}  // namespace

bool Assembler::Primary::relocatable() const {
    return std::any_of(std::begin(counts), std::end(counts), [](std::int16_t c) { return c != 0; });
}

// Sums wrap at 16 bits, and section counts cancel: the difference of two labels of one section has
// count 0 and is absolute. The external mark stays set even when the external itself cancels out.
void Assembler::Primary::add(const Primary& other, int sign) {
    value = static_cast<std::uint16_t>(value + (sign < 0 ? -other.value : other.value));
    for (int i = 0; i < 32; ++i)
        counts[i] = static_cast<std::int16_t>(counts[i] + sign * other.counts[i]);
    external = external || other.external;
}

// Parses from operand_ and leaves it on the first character the expression does not use. The
// result may be absolute or hold one section exactly once; a sum of two labels of one section
// (count 2) or a negated label (count -1) is reported and then treated as absolute.
void Assembler::evaluate() {
    eval_.externals.clear();
    sign_ = 1;
    if (operand_ == nullptr)
        operand_ = kEmptyOperand;
    Primary result;
    expression(result);
    int section = 0;
    bool legal = true;
    for (int i = 1; i < 32; ++i) {
        if (result.counts[i] == 0)
            continue;
        if (result.counts[i] == 1 && section == 0)
            section = i;
        else
            legal = false;
    }
    if (!legal) {
        report(msg::kIllegalRelocationInExpression, kErrReloc);
        section = 0;
    }
    eval_.value = result.value;
    eval_.section = static_cast<std::uint8_t>(section);
}

std::uint16_t Assembler::evaluate_absolute() {
    evaluate();
    if (eval_.section != 0 || !eval_.externals.empty())
        report(msg::kRelocatableExpressionIllegalHere, kErrReloc);
    return eval_.value;
}

// Tells whether the expression was free of undefined symbols in pass 1, and gives the same answer
// in pass 2. Each call takes the next ordinal, so the two passes have to make the same calls in
// the same order; a call made in one pass only would pair later expressions with the wrong flags.
bool Assembler::evaluate_checked() {
    std::uint32_t ordinal = ordinal_++;
    evaluate();
    if (pass_ == 1) {
        // evaluate() does not clear line_errors_, so an undefined symbol already recorded there
        // before this call counts as well.
        if ((line_errors_ & kErrUndef) == 0)
            return true;
        if (forward_refs_.size() <= ordinal)
            forward_refs_.resize(ordinal + 1, false);
        forward_refs_[ordinal] = true;
        return false;
    }
    return !(ordinal < forward_refs_.size() && forward_refs_[ordinal]);
}

// expression: ["+" | "-"] term { ("+" | "-") term }
void Assembler::expression(Primary& result) {
    int term_sign = 1;
    if (*operand_ == '+') {
        ++operand_;
    } else if (*operand_ == '-') {
        term_sign = -1;
        ++operand_;
    }
    for (;;) {
        Primary t;
        // sign_ carries the product of the signs around a term, for add_external(); add() applies
        // the sign to values and counts. In 5-(X-Y) with externals X and Y, X is counted -1 and Y
        // +1. It is restored because the sign of one term must not reach the next.
        int saved_sign = sign_;
        sign_ *= term_sign;
        term(t);
        sign_ = saved_sign;
        result.add(t, term_sign);
        if (*operand_ == '+')
            term_sign = 1;
        else if (*operand_ == '-')
            term_sign = -1;
        else
            return;
        ++operand_;
    }
}

// term: primary { operator primary }, strictly left to right
void Assembler::term(Primary& result) {
    // Once a primary is read, a * multiplies, while primary() takes it as the location: in **2 the
    // first is the location and the second the operator. There is no precedence, so 2!+3*4 is
    // (2|3)*4 = 12.
    primary(result);
    for (;;) {
        TermOp op;
        int length = 1;
        char c = *operand_;
        if (c == '*') {
            op = TermOp::Multiply;
        } else if (c == '/') {
            op = TermOp::Divide;
        } else if (c == '!') {
            length = 2;
            switch (operand_[1]) {
                case '+':
                    op = TermOp::Or;
                    break;
                case '.':
                    op = TermOp::And;
                    break;
                case 'X':
                    op = TermOp::Xor;
                    break;
                case '<':
                    op = TermOp::ShiftLeft;
                    break;
                case '>':
                    op = TermOp::ShiftRight;
                    break;
                case 'L':
                    op = TermOp::RotateLeft;
                    break;
                case 'R':
                    op = TermOp::RotateRight;
                    break;
                default:
                    report(msg::kUnknownTwoCharacterOperator, kErrExpr);
                    return;
            }
        } else {
            return;
        }
        operand_ += length;
        Primary right;
        primary(right);
        for (const Primary* operand : {&result, &right}) {
            if (operand->relocatable())
                report(msg::kIllegalOperationForRelocatableExpression, kErrReloc);
            if (operand->external)
                report(msg::kIllegalOperationInvolvingExternals, kErrReloc);
        }
        if (op == TermOp::Divide && right.value == 0) {
            report(msg::kAttemptToDivideByZero, kErrExpr);
        } else {
            result.value = apply(op, result.value, right.value);
        }
        // The result counts as absolute from here on, so the next operator does not report the
        // same operands again.
        std::fill(std::begin(result.counts), std::end(result.counts), 0);
        result.external = false;
    }
}

// primary: constant | "*" | "(" expression ")" | symbol
void Assembler::primary(Primary& result) {
    if (constant(result))
        return;
    if (*operand_ == '*') {
        ++operand_;
        result.value = location();
        if (section_ != 0)
            result.counts[section_] = 1;
        return;
    }
    if (*operand_ == '(') {
        ++operand_;
        expression(result);
        if (*operand_ == ')')
            ++operand_;
        else
            report(msg::kMissingCloseParen, kErrExpr);
        return;
    }
    symbol_primary(result);
}

// constant: [radix prefix] digits [radix suffix] | "'" character ["'"]
bool Assembler::constant(Primary& result) {
    const char* p = operand_;
    if (*p == '\'') {
        char c = p[1];
        // A quote at the end of the text gives a blank, and the ending character is left in place
        // for the caller.
        if (c == '\t' || c == '\n' || c == '\0') {
            result.value = ' ';
            operand_ = p + 1;
            return true;
        }
        result.value = static_cast<unsigned char>(c);
        operand_ = p + 2;
        if (*operand_ == '\'') {
            report(msg::kOldFormCharacterConstant, kErrExpr);
            ++operand_;
        }
        return true;
    }
    unsigned radix = 0;
    switch (*p) {
        case '$':
            radix = 16;
            break;
        case '%':
        case '^':
            radix = 2;
            break;
        case '&':
            radix = 10;
            break;
        case '@':
            radix = 8;
            break;
        default:
            break;
    }
    bool prefixed = radix != 0;
    if (prefixed) {
        // A prefix character without a digit after it is no constant; operand_ has not moved, so
        // primary() can try the other forms.
        if (!is_hex_digit(p[1]))
            return false;
        ++p;
    } else if (!is_decimal_digit(*p)) {
        return false;
    }
    const char* start = p;
    // Takes the longest run first and judges its last letter afterwards, because b and d are also
    // hexadecimal digits: 1010B is binary 10, 12D is 12 and 0BH is 11, while the prefixed $1D
    // keeps its D as a digit and is 29.
    while (is_hex_digit(*p) || is_radix_letter(*p))
        ++p;
    const char* end = p;
    const char* digits_end = end;
    if (!prefixed) {
        radix = 10;
        switch (lower(end[-1])) {
            case 'b':
                radix = 2;
                --digits_end;
                break;
            case 'd':
                radix = 10;
                --digits_end;
                break;
            case 'h':
                radix = 16;
                --digits_end;
                break;
            case 'o':
            case 'q':
                radix = 8;
                --digits_end;
                break;
            default:
                break;
        }
    }
    std::uint16_t value = 0;
    bool too_large = false;
    for (const char* d = start; d < digits_end; ++d) {
        if (prefixed && is_radix_letter(*d))
            continue;  // $12h is $12
        unsigned digit = digit_value(*d);
        if (digit >= radix)
            too_large = true;
        value = static_cast<std::uint16_t>(value * radix + digit);
    }
    if (too_large)
        report(msg::kDigitTooLargeForRadix, kErrExpr);
    result.value = value;
    operand_ = end;
    return true;
}

void Assembler::symbol_primary(Primary& result) {
    std::size_t length = 0;
    std::string_view name = symbol_name_at(operand_, &length);
    if (length == 0) {
        report(msg::kInvalidExpression, kErrExpr);
        result.value = 0;
        return;
    }
    Symbol& symbol = symbols_.get(name);
    add_reference(symbol, false);
    operand_ += length;
    switch (symbol.kind) {
        case SymbolKind::Undefined:
        case SymbolKind::DeclaredGlobal:
            // evaluate_checked() recognises a forward reference by this error class; parsing goes
            // on with the value the symbol holds.
            report(msg::kReferenceToUndefinedSymbol, kErrUndef);
            break;
        case SymbolKind::DoublyDefined:
            report(msg::kReferenceToDoublyDefinedSymbol, kErrDouble);
            break;
        case SymbolKind::SectionName:
            report(msg::kRegionLabelInsideExpression, kErrExpr);
            break;
        case SymbolKind::External:
            // The expression itself gets 0 for an external; the use is kept in the externals list
            // with the current sign.
            add_external(symbol);
            result.value = 0;
            result.external = true;
            return;
        default:
            break;
    }
    result.value = symbol.value;
    // The field can hold more than a section number, as is_base_page() decodes attributes from it;
    // the mask keeps the index below 32.
    int section = symbol.section & 0x1F;
    if (section != 0)
        result.counts[section] = 1;
}

void Assembler::add_external(Symbol& symbol) {
    // X-X leaves an entry with count 0, so a list that is not empty does not prove that an
    // external remains in the result; reduced_section() skips such entries.
    for (ExternalUse& use : eval_.externals) {
        if (use.symbol == &symbol) {
            use.count += sign_;
            return;
        }
    }
    eval_.externals.push_back({&symbol, sign_});
}

Symbol* Assembler::lookup(const char* text) {
    std::size_t length = 0;
    std::string_view name = symbol_name_at(text, &length);
    if (length == 0)
        return nullptr;
    return &symbols_.get(name);
}

void Assembler::add_reference(Symbol& symbol, bool definition) {
    if (pass_ != 1 || !option(kOptCR))
        return;
    std::int32_t entry = definition ? -line_number_ : line_number_;
    auto& list = symbol.references;
    if (!list.empty() && (list.back() == line_number_ || list.back() == -line_number_)) {
        if (definition)
            list.back() = entry;
        return;
    }
    list.push_back(entry);
}

// ---- Fit tests ------------------------------------------------------------------------------

int Assembler::reduced_section() const {
    // Gives the one section the value depends on, 0 for absolute, or -1 when no single section
    // describes it: two externals, a net count other than 1, or an external added to a relocatable
    // value.
    const Symbol* external = nullptr;
    for (const ExternalUse& use : eval_.externals) {
        if (use.count == 0)
            continue;
        if (use.count != 1 || external != nullptr)
            return -1;
        external = use.symbol;
    }
    if (external == nullptr)
        return eval_.section;
    if (eval_.section != 0)
        return -1;
    return external->section;
}

bool Assembler::is_base_page(std::uint8_t section) const {
    if (section == objfmt::kSectionBsct)
        return true;
    if (section < objfmt::kFirstNamedSection || section >= objfmt::kSectionCount)
        return false;
    const Symbol* named = named_sections_[section];
    return named != nullptr &&
           objfmt::SectionAttributes::decode(named->section).kind == objfmt::SectionKind::Bsct;
}

bool Assembler::fits(FitMode mode) {
    std::uint16_t value = eval_.value;
    // May be -1, hence the section > 0 tests ahead of the casts below.
    int section = reduced_section();
    switch (mode) {
        case FitMode::UnsignedByte:
            return value < 256 &&
                   (section == 0 ||
                    (section > 0 && is_base_page(static_cast<std::uint8_t>(section))));
        case FitMode::DirectPage:
            // With direct page 0x20, absolute 0x2045 fits and 0x0045 does not. A value in a base
            // page section fits only while the direct page is 0.
            return (section == 0 && (value >> 8) == direct_page_) ||
                   (value < 256 && section > 0 &&
                    is_base_page(static_cast<std::uint8_t>(section)) && direct_page_ == 0);
        case FitMode::SignedByte:
            return section == 0 && (value <= 0x7F || value >= 0xFF80);
        case FitMode::PcRelative8: {
            // An external target's final distance is unknown here, so it never fits 8 bits.
            bool has_external = std::any_of(eval_.externals.begin(), eval_.externals.end(),
                                            [](const ExternalUse& use) { return use.count != 0; });
            // The value must already be a distance and not a target address; choose_size()
            // subtracts the location before it asks.
            return eval_.section == section_ && !has_external && (value <= 0x7F || value >= 0xFF80);
        }
    }
    return false;
}

}  // namespace kasm
