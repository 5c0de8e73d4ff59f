// User macros: definition, calls with arguments, expansion with \0-\F substitution and \.x
// local labels, and the INCLUDE directive.
#include <string>

#include "asm/assembler.hpp"
#include "asm/limits.hpp"
#include "asm/messages.hpp"

namespace kasm {

namespace {

// Returns the argument slot for a digit after a backslash, 0 to 15, or -1 for another character.
int hex_digit_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    char l = lower(c);
    if (l >= 'a' && l <= 'f')
        return l - 'a' + 10;
    return -1;
}

}  // namespace

// name MACRO [C]
void do_macro(Assembler& as, const OpEntry&) {
    if (as.defining_macro()) {
        as.report(msg::kNestedMacroDefinition, kErrMacro);
        return;
    }
    if (as.label().empty()) {
        as.report(msg::kNoMacroNameString, kErrMacro);
        return;
    }
    std::string name;
    for (char c : as.label())
        name += lower(c);
    // Just the first letter of the operand is examined, in either case.
    const char* op = as.operand();
    as.start_macro_definition(name, op != nullptr && lower(op[0]) == 'c');
}

void do_endm(Assembler& as, const OpEntry&) {
    as.end_macro_definition();
}

void Assembler::start_macro_definition(std::string name, bool keep_comments) {
    defining_ = &optable_.add_macro(name);
    keep_comments_ = keep_comments;
}

void Assembler::end_macro_definition() {
    defining_ = nullptr;
}

void Assembler::store_macro_line() {
    // Needs an open definition, since defining_ is used unchecked. Lines without an operation are
    // dropped unless the macro was defined with C.
    if (has_operation_ || keep_comments_)
        defining_->body.push_back(line_);
}

void Assembler::discard_macros() {
    // The frames and defining_ hold pointers to macro definitions, so they are cleared before the
    // table discards its macros.
    frames_.clear();
    defining_ = nullptr;
    optable_.discard_macros();
}

void Assembler::set_narg(int value) {
    Symbol& narg = symbols_.get("NARG");
    // NARG is left alone when the symbol has some other kind.
    if (narg.kind == SymbolKind::Set)
        narg.value = static_cast<std::uint16_t>(value);
}

bool Assembler::in_expansion_line() const {
    // The line with the outermost call comes from the source, yet its frame is already pushed
    // while that line is being finished; called_outermost_ tells the two apart.
    return !frames_.empty() && !called_outermost_;
}

// arguments: argument {"," argument}, an argument being "(" text ")" or text up to "," or a
// blank; a "," before the end of the operand leaves the remaining slots empty.
void Assembler::start_expansion(const MacroDef& def) {
    if (frames_.size() >= kMacroNesting) {
        report(msg::kExcessiveMacroNesting, kErrMacro);
        return;
    }
    ExpansionFrame frame;
    frame.def = &def;
    frame.args.assign(kMacroArgs, std::string());
    bool balanced = true;
    const char* p = operand_;
    if (p != nullptr) {
        for (;;) {
            // A seventeenth argument is reported, but the expansion still runs with the first
            // sixteen.
            if (frame.arg_count == static_cast<int>(kMacroArgs)) {
                report(msg::kTooManyMacroParameters, kErrMacro);
                break;
            }
            const char* start = p;
            // Parentheses let an argument hold commas and blanks: "(a,b),c" gives \0 = "a,b" and
            // \1 = "c". They do not nest, as the first ")" ends the text.
            if (*p == '(') {
                start = ++p;
                while (*p != ')' && *p != '\n' && *p != '\0')
                    ++p;
                if (*p != ')') {
                    report(msg::kUnbalancedParensInMacroParameter, kErrMacro);
                    balanced = false;
                    break;
                }
            } else {
                while (!is_field_end(*p) && *p != ',')
                    ++p;
            }
            frame.args[frame.arg_count++] = std::string(start, p);
            if (*p == ')')
                ++p;
            if (*p != ',')
                break;
            if (is_field_end(p[1])) {
                // With "a," the count becomes 16, so \1 to \F expand to nothing instead of being
                // reported as undefined.
                frame.arg_count = static_cast<int>(kMacroArgs);
                break;
            }
            ++p;
        }
    }
    // Must be read before the push, which makes frames_ non-empty.
    bool outermost = frames_.empty();
    int count = frame.arg_count;
    frames_.push_back(std::move(frame));
    // After an unbalanced parenthesis the frame is pushed all the same, but NARG keeps its former
    // value.
    if (balanced)
        set_narg(count);
    if (outermost)
        called_outermost_ = true;
}

bool Assembler::next_expanded_line() {
    // A finished frame is removed when the next line is asked for, so its last line is still
    // processed inside the expansion. The loop is needed because a nested call may be the last
    // line of its caller, which ends several frames at once. NARG goes back to the caller's count,
    // or to 0 outside macros.
    while (!frames_.empty() && frames_.back().next >= frames_.back().def->body.size()) {
        frames_.pop_back();
        set_narg(frames_.empty() ? 0 : frames_.back().arg_count);
    }
    if (frames_.empty())
        return false;
    ExpansionFrame& frame = frames_.back();
    // Advancing next now means that a macro called by this line returns to the line after it.
    const std::string& body_line = frame.def->body[frame.next++];
    expand_into_line(frame, body_line);
    return true;
}

void Assembler::expand_into_line(ExpansionFrame& frame, const std::string& body) {
    std::string out;
    std::size_t i = 0;
    // Only the body is scanned: argument text is copied to out as it is, so a backslash inside an
    // argument is not substituted here.
    while (i < body.size()) {
        char c = body[i];
        if (c != '\\' || i + 1 >= body.size()) {
            out += c;
            ++i;
            continue;
        }
        char next = body[i + 1];
        int slot = hex_digit_value(next);
        if (slot >= 0) {
            i += 2;
            // A slot beyond the count adds nothing to the line, and it is not reported while lines
            // are being skipped.
            if (slot < frame.arg_count)
                out += frame.args[static_cast<std::size_t>(slot)];
            else if (!skipping())
                report(msg::kUndefinedMacroParameter, kErrMacro);
            continue;
        }
        if (next == '.' && i + 2 < body.size()) {
            // The number is drawn at the first local label and kept in the frame, so all labels of
            // one expansion agree and two expansions differ. With number 7, "\.a   LDA" becomes
            // ".a7", a tab and "LDA".
            if (frame.number == 0)
                frame.number = ++expansion_counter_;
            out += '.';
            out += body[i + 2];
            out += std::to_string(frame.number);
            i += 3;
            if (i < body.size() && is_blank(body[i])) {
                while (i < body.size() && is_blank(body[i]))
                    ++i;
                out += '\t';
            }
            continue;
        }
        // Other pairs are copied whole, with the backslash.
        out += c;
        out += next;
        i += 2;
    }
    if (out.empty() || out.back() != '\n')
        out += '\n';
    // The extra 1 is the newline: 124 characters plus newline pass, and a longer line is cut to
    // 124 and given a new newline.
    if (out.size() > kExpandedLineMax + 1) {
        report(msg::kExpandedMacroLineTooLong, kErrMacro);
        out.resize(kExpandedLineMax);
        out += '\n';
    }
    line_ = std::move(out);
}

// INCLUDE name | INCLUDE 'name' | INCLUDE "name"
void do_include(Assembler& as, const OpEntry&) {
    const char* p = as.operand();
    if (p == nullptr) {
        as.report(msg::kNoFilename, kErrInclude);
        return;
    }
    std::string name;
    // A quoted name can contain blanks; an unquoted one ends with the operand field.
    if (*p == '\'' || *p == '"') {
        char quote = *p++;
        while (*p != quote && *p != '\n' && *p != '\0')
            name += *p++;
    } else {
        while (!is_field_end(*p))
            name += *p++;
    }
    as.include_file(name);
}

void Assembler::include_file(const std::string& name) {
    // Twelve waiting files plus the one being read make 13, which is kInputFilesMax.
    if (source_.waiting() >= kIncludeDepth) {
        report(msg::kExcessiveIncludeNesting, kErrInclude);
        return;
    }
    check_not_output(name);
    if (!source_.push(name))
        report(msg::kCantOpenInputFile, kErrInclude);
}

}  // namespace kasm
