// Data directives: FCB, FDB, FCC, RMB, BSZ, FLC, FFC, FDC.
#include "asm/assembler.hpp"
#include "asm/decimal_float.hpp"
#include "asm/messages.hpp"

namespace kasm {

namespace {

// The end of a list item: "," continues, a field end stops, anything else is reported.
bool next_item(Assembler& as) {
    // p refers to the assembler's own operand pointer, so stepping over the comma puts the next
    // evaluation at the next item. In "1,2 note" the comma after 1 continues the list and the
    // blank after 2 ends it. The operand must not be null.
    const char*& p = as.operand();
    if (*p == ',') {
        ++p;
        return true;
    }
    if (!is_field_end(*p))
        as.report(msg::kInvalidArgument, kErrExpr);
    return false;
}

// The count of RMB and BSZ: 0 unless it is absolute and known in pass 1.
std::uint16_t reservation_count(Assembler& as) {
    bool defined = as.evaluate_checked();
    // The count moves every later address, so both passes must arrive at the same number. A
    // rejected count reserves nothing.
    if (!defined || !as.eval().is_absolute()) {
        as.report(msg::kMustEvaluatePass1, kErrExpr);
        return 0;
    }
    return as.eval().value;
}

void emit_bytes_high_first(Assembler& as, std::uint64_t value, int count) {
    // Shifts the top byte out first: 0x01020304 with count 4 gives 01, 02, 03, 04.
    for (int i = count - 1; i >= 0; --i)
        as.emit_byte(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

// FCB ["<"]expression {"," ["<"]expression}
void do_fcb(Assembler& as, const OpEntry&) {
    // Gives the loop readable text in place of a null pointer, so a line without an operand still
    // goes through evaluation once.
    if (as.operand() == nullptr)
        as.operand() = "";
    do {
        const char*& p = as.operand();
        bool low_byte = *p == '<';
        if (low_byte)
            ++p;
        as.evaluate();
        // Passing either the unsigned or the signed test is enough. A leading "<" asks for the low
        // byte and turns both tests off.
        if (!low_byte && !as.fits(FitMode::UnsignedByte) && !as.fits(FitMode::SignedByte))
            as.report(msg::kValueTooLargeForEightBits, kErrExpr);
        // Emitted even after an error, so that the item still takes up its byte and later
        // addresses do not shift.
        as.emit_value(kField8);
    } while (next_item(as));
}

// FDB expression {"," expression}
void do_fdb(Assembler& as, const OpEntry&) {
    if (as.operand() == nullptr)
        as.operand() = "";
    do {
        as.evaluate();
        as.emit_value(kField16);
    } while (next_item(as));
}

// FCC delimiter text delimiter | FCC count "," text
void do_fcc(Assembler& as, const OpEntry&) {
    const char*& p = as.operand();
    if (p == nullptr) {
        as.report(msg::kStringImproperlyTerminated, kErrSyntax);
        return;
    }
    const char* digits_end = p;
    while (is_decimal_digit(*digits_end))
        ++digits_end;
    // Digits choose the count form only when a comma follows. "1AB1" is therefore a delimited
    // string, with "1" as its delimiter and AB as its text.
    if (digits_end != p && *digits_end == ',') {
        as.evaluate();
        std::uint16_t count = as.eval().value;
        if (*p == ',')
            ++p;
        // Emits exactly count bytes, padding with blanks once the line runs out: "5,AB" gives A, B
        // and three blanks. Longer text is cut off at the count.
        for (std::uint16_t i = 0; i < count; ++i) {
            bool text_left = *p != '\n' && *p != '\0';
            as.emit_byte(static_cast<std::uint8_t>(text_left ? *p : ' '));
            if (text_left)
                ++p;
        }
        return;
    }
    char delimiter = *p++;
    // The bytes go out while the closing delimiter is still being looked for, so an unterminated
    // string has already been emitted when the error is reported.
    while (*p != '\n' && *p != '\0' && *p != delimiter)
        as.emit_byte(static_cast<std::uint8_t>(*p++));
    if (*p != delimiter) {
        as.report(msg::kStringImproperlyTerminated, kErrSyntax);
        return;
    }
    ++p;
    if (!is_field_end(*p))
        as.report(msg::kStringImproperlyTerminated, kErrSyntax);
}

void do_rmb(Assembler& as, const OpEntry&) {
    std::uint16_t count = reservation_count(as);
    // Flushed before the counter moves, because bytes emitted after the gap no longer follow on
    // from those before it.
    as.object().flush();
    as.advance_location(count);
}

void do_bsz(Assembler& as, const OpEntry&) {
    std::uint16_t count = reservation_count(as);
    // Unlike RMB, this writes real zero bytes to the output as well as moving the location on.
    for (std::uint16_t i = 0; i < count; ++i)
        as.emit_byte(0);
}

// FLC ["-"]digits: a 32-bit two's complement integer.
void do_flc(Assembler& as, const OpEntry&) {
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 32;
    constexpr std::uint64_t kSignedLimit = std::uint64_t{1} << 31;
    // Pass 1 needs only the size, so four zero bytes move the location on; the digits are read and
    // checked in pass 2.
    if (as.pass() == 1) {
        emit_bytes_high_first(as, 0, 4);
        return;
    }
    const char* p = as.operand() != nullptr ? as.operand() : "";
    bool negative = *p == '-';
    if (negative)
        ++p;
    std::uint64_t magnitude = 0;
    bool any_digit = false;
    bool too_large = false;
    while (is_decimal_digit(*p)) {
        any_digit = true;
        magnitude = magnitude * 10 + static_cast<unsigned>(*p++ - '0');
        // Cutting back to 32 bits after each digit keeps the next multiplication by ten well
        // within 64 bits, however many digits follow. The flag remembers the overflow: 4294967296
        // leaves magnitude 0 but is still reported.
        if (magnitude >= kLimit) {
            too_large = true;
            magnitude &= kLimit - 1;
        }
    }
    // -2^31 is the most negative 32-bit value and fits.
    if (magnitude > kSignedLimit || (magnitude == kSignedLimit && !negative))
        too_large = true;
    if (too_large)
        as.report(msg::kValueTooLarge, kErrValue);
    if (!any_digit || !is_field_end(*p))
        as.report(msg::kInvalidArgument, kErrExpr);
    // Two's complement by subtraction from 2^32: -1 gives 0xFFFFFFFF. The mask matters for "-0",
    // where the difference is 2^32 itself and must become 0.
    std::uint64_t value = negative ? (kLimit - magnitude) & (kLimit - 1) : magnitude;
    emit_bytes_high_first(as, value, 4);
}

static void float_constant(Assembler& as, FloatFormat format) {
    // The size depends only on the format, so both passes take up the same space even when the
    // number turns out to be invalid.
    int size = format == FloatFormat::Single ? 4 : 8;
    if (as.pass() == 1) {
        emit_bytes_high_first(as, 0, size);
        return;
    }
    const char* p = as.operand() != nullptr ? as.operand() : "";
    FloatConversion conversion = convert_decimal(p, format);
    if (conversion.too_small)
        as.report(msg::kValueTooSmall, kErrValue);
    if (conversion.too_large)
        as.report(msg::kValueTooLarge, kErrValue);
    // Relies on p standing just past the number after the conversion, so leftover characters are
    // caught here.
    if (!conversion.has_digits || !is_field_end(*p))
        as.report(msg::kInvalidArgument, kErrExpr);
    emit_bytes_high_first(as, conversion.bits, size);
}

void do_ffc(Assembler& as, const OpEntry&) {
    float_constant(as, FloatFormat::Single);
}
void do_fdc(Assembler& as, const OpEntry&) {
    float_constant(as, FloatFormat::Double);
}

}  // namespace kasm
