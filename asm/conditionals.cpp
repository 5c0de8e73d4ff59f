// Conditional assembly (the IF family, IFC and IFNC, ELSE, ENDIF) and the ERR family.
#include <string_view>

#include "asm/assembler.hpp"
#include "asm/limits.hpp"
#include "asm/messages.hpp"

namespace kasm {

namespace {

// Sign-mask test of the argument byte: 1 negative (bit 15 set), 2 zero, 4 positive.
bool sign_test(std::uint8_t mask, std::uint16_t value) {
    // The mask bits can be combined: 5 accepts any nonzero value, 6 accepts zero or positive.
    // 0x8000 counts as negative, 0x7FFF as positive.
    std::uint8_t value_class = value == 0 ? 2 : (value & 0x8000) != 0 ? 1 : 4;
    return (mask & value_class) != 0;
}

}  // namespace

void Assembler::push_condition(bool assemble) {
    if (cond_stack_.size() >= kCondNesting) {
        report(msg::kConditionalStackOverflow, kErrExpr);
        return;
    }
    // The stack holds the enclosing states and cond_state_ the innermost: 0 outside all
    // conditionals, 1 assembling, -1 skipping.
    cond_stack_.push_back(cond_state_);
    cond_state_ = assemble ? 1 : -1;
}

void Assembler::else_condition() {
    if (cond_state_ == 0) {
        report(msg::kInappropriateElse, kErrSyntax);
        return;
    }
    // Flips only if the enclosing level is not skipping. An inner IF within skipped text has -1
    // saved beneath it, so its ELSE leaves it at -1 and does not wake up lines of a dead branch.
    if (cond_stack_.empty() || cond_stack_.back() >= 0)
        cond_state_ = -cond_state_;
}

void Assembler::end_condition() {
    if (cond_stack_.empty()) {
        report(msg::kConditionalAssemblyNotInEffect, kErrSyntax);
        return;
    }
    cond_state_ = cond_stack_.back();
    cond_stack_.pop_back();
}

void do_if(Assembler& as, const OpEntry& entry) {
    // In skipped text the level is still pushed, so that its ENDIF has something to pop, but the
    // operand is not evaluated and cannot raise errors.
    if (as.skipping()) {
        as.push_condition(false);
        return;
    }
    bool defined = as.evaluate_checked();
    // The value must be known in pass 1, since both passes have to take the same branch for their
    // addresses to agree.
    if (!defined || !as.eval().is_absolute()) {
        as.report(msg::kMustEvaluateOnPass1, kErrExpr);
        return;
    }
    as.put_address(as.eval().value);
    as.push_condition(sign_test(entry.arg, as.eval().value));
}

// IFC string1,string2 where string2 runs to the end of the line
void do_ifc(Assembler& as, const OpEntry& entry) {
    if (as.skipping()) {
        as.push_condition(false);
        return;
    }
    const char* p = as.operand();
    const char* comma = p;
    while (comma != nullptr && *comma != ',' && *comma != '\n' && *comma != '\0')
        ++comma;
    // A missing operand leaves both pointers null; testing p first keeps *comma from being read.
    if (p == nullptr || *comma != ',') {
        as.report(msg::kIncorrectStringPairFormat, kErrSyntax);
        return;
    }
    std::string_view first(p, static_cast<std::size_t>(comma - p));
    const char* end = comma + 1;
    while (*end != '\n' && *end != '\0')
        ++end;
    std::string_view second(comma + 1, static_cast<std::size_t>(end - comma - 1));
    // Compared byte for byte, so case and blanks matter: "A,A B" is unequal, because the second
    // string takes in everything after the comma, even what looks like a comment.
    bool equal = first == second;
    as.push_condition(entry.arg == 0 ? equal : !equal);
}

void do_else(Assembler& as, const OpEntry&) {
    as.else_condition();
}
void do_endif(Assembler& as, const OpEntry&) {
    as.end_condition();
}

void do_err(Assembler& as, const OpEntry& entry) {
    // Argument 0 marks the unconditional form; the conditional forms also report at once when they
    // have no operand to test.
    if (entry.arg == 0 || as.operand() == nullptr) {
        as.report(msg::kProgrammerDefinedError, kErrUser);
        return;
    }
    std::uint16_t value = as.evaluate_absolute();
    if (!as.eval().is_absolute())
        return;
    as.put_address(value);
    if (sign_test(entry.arg, value))
        as.report(msg::kProgrammerDefinedError, kErrUser);
}

}  // namespace kasm
