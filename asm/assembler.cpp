/*
 * Drives a two-pass assembly. Each pass resets the run state, then takes lines one at a time,
 * splits them into fields, looks up the operation and hands the line to a handler, until the end
 * directive sets end_flag_. The symbol table is not reset between passes, so pass 2 checks label
 * addresses against those pass 1 stored. Errors gather in line_errors_ for the current line, and
 * only pass 2 decides what to list. A fatal error leaves all of this by exception.
 */
#include "asm/assembler.hpp"

#include <cstring>

#include "asm/limits.hpp"
#include "asm/messages.hpp"
#include "host/banner.hpp"

namespace kasm {

namespace {

// The operand of a line that holds only a label.
constexpr const char* kLabelAloneOperand = "*\n";

}  // namespace

Assembler::Assembler(CommandLine command_line, Outputs& outputs, std::ostream& console)
    : command_line_(std::move(command_line)), outputs_(outputs), console_(console) {
    if (outputs_.object.is_open())
        object_.set_file(&outputs_.object);
    if (outputs_.listing.is_open())
        listing_.set_file(&outputs_.listing);
    listing_.set_console(&console_);
}

void Assembler::fatal(const char* message) {
    throw fatal_error(message);
}

// Classes are bits that add up in line_errors_, but a line shows one message. A new message wins
// only when its class is greater than the whole mask so far: with 5 held, class 2 keeps the old
// text and class 8 replaces it.
void Assembler::report(const char* message, std::uint16_t error_class) {
    if (error_class == kFatal)
        fatal(message);
    if (line_errors_ < error_class)
        line_message_ = message;
    // Counts lines, not errors: the mask is still zero only at a line's first report, so this test
    // must come before the OR below. The cap keeps the counter from wrapping to 0, which
    // exit_status() would take for success.
    if (line_errors_ == 0 && error_lines_ < kErrorLinesMax)
        ++error_lines_;
    line_errors_ |= error_class;
}

void Assembler::print_banner() {
    if (command_line_.banner)
        console_ << msg::kBannerName << ' ' << msg::kVersion << '\n' << host::kMakerLine << '\n';
}

// ---- Passes ---------------------------------------------------------------------------------

void Assembler::start_pass(int pass) {
    // error_lines_ restarts here too, so the exit status reflects the last pass alone.
    pass_ = pass;
    error_lines_ = 0;
    direct_page_ = 0;
    end_flag_ = false;
    cond_state_ = 0;
    cond_stack_.clear();
    line_number_ = 0;
    std::memset(section_counters_, 0, sizeof section_counters_);
    section_ = 0;
    counter_ = 0;
    defining_ = nullptr;
    open_inputs();
    Symbol& narg = symbols_.get("NARG");
    // Holds only until NARG first gets a kind; in pass 2 the symbol from pass 1 is kept as it
    // stands.
    if (narg.kind == SymbolKind::Undefined) {
        narg.kind = SymbolKind::Set;
        narg.value = 0;
        narg.section = 0;
    }
    frames_.clear();
    expansion_counter_ = 0;
    listing_.reset_pages();
    // Options changed during pass 1 must not carry over, or the first lines of pass 2 would be
    // handled under different settings.
    options_ = kOptL;
    ordinal_ = 0;
    // Filled in pass 1 and kept for pass 2. ordinal_ restarts in both passes, so that the same use
    // gets the same index.
    if (pass == 1)
        forward_refs_.clear();
    object_.flush();
}

void Assembler::open_inputs() {
    if (command_line_.inputs.size() > kInputFilesMax)
        fatal(msg::kCantOpenInputFile);
    // Pushed from last to first: with inputs a and b, b goes in first and a ends up on top, to be
    // read first.
    for (auto it = command_line_.inputs.rbegin(); it != command_line_.inputs.rend(); ++it) {
        check_not_output(*it);
        if (!source_.push(*it))
            fatal(msg::kCantOpenInputFile);
    }
}

// Every input is compared with the outputs when it is opened; an output is only written once
// all inputs were read, so a refused one is still untouched.
void Assembler::check_not_output(const std::string& input) {
    if (OutputFile* output = outputs_.named_by(input)) {
        output->mark_as_input();
        file_fatal(output->role().open_failure, output->path(), msg::kSameFileAsInput + input);
    }
}

void Assembler::run_pass(int pass) {
    start_pass(pass);
    while (!end_flag_) {
        // Must come before next_line(), which already stores the new source text in the listing.
        if (pass_ == 2)
            listing_.clear_fields();
        next_line();
        split_line();
        // Lines without an operation need an empty entry, or dispatch() and decide_listing() would
        // act on the flags of the line before.
        entry_ = OpLookup{};
        if (has_operation_) {
            // Taken before dispatch() moves the counter, so the listing shows where the line
            // begins. A handler may put another value there, as do_if does.
            if (pass_ == 2)
                listing_.put_address(location());
            entry_ = optable_.find(operation_);
        } else if (pass_ == 2 && option(kOptWC)) {
            list_comment_locations();
        }
        dispatch();
        if (pass_ == 2)
            decide_listing();
    }
}

void Assembler::finish() {
    // Tests the options as the end of the last pass left them.
    if (option(kOptCR) && listing_.has_file())
        listing_.write_symbol_table(symbols_.sorted());
    listing_.write_form_feed();
    console_.flush();
}

// ---- Lines ----------------------------------------------------------------------------------

bool Assembler::next_line() {
    // Cleared before any text is fetched, because fetching can itself report an error that belongs
    // to the new line.
    line_errors_ = 0;
    line_message_ = "";
    called_outermost_ = false;
    line_continued_ = false;
    // Lines of a running macro expansion come first; the source is read only when there are none.
    if (!next_expanded_line()) {
        if (auto text = source_.next_line()) {
            line_ = std::move(*text);
            line_continued_ = source_.continued();
        } else if (source_.read_failed()) {
            fatal(msg::kCantReadInputFile);
        } else {
            // Running out of input is not fatal: a generated line takes the place of the missing
            // text and passes through split_line() and dispatch() like any other, carrying this
            // error.
            report(msg::kReadPastEof, kErrEof);
            line_ = msg::kGeneratedEnd;
        }
    }
    if (line_number_ >= command_line_.pass_lines_max)
        fatal(msg::kTooManySourceLines);
    ++line_number_;
    if (pass_ == 2)
        listing_.set_source(line_);
    return true;
}

// A line: [label] [blanks operation [blanks operand [comment]]]
void Assembler::split_line() {
    // operand_ is not a copy: it points into line_, or at a constant, and is valid only until
    // line_ changes. It runs to the end of the line, trailing comment included. For example, "loop
    // LDA A #1" gives label "loop", operation "ldaa" and operand "#1".
    label_.clear();
    operation_.clear();
    operand_ = nullptr;
    has_operation_ = false;
    const char* p = line_.c_str();
    if (*p == '\n' || *p == '*' || *p == ';')
        return;
    // The rest of an over-long line (such as a long source comment that the code generator
    // copied) is comment: it was never meant to stand as a line of its own.
    if (line_continued_)
        return;
    std::size_t length = 0;
    label_ = std::string(symbol_name_at(p, &length));
    p += length;
    while (is_blank(*p))
        ++p;
    if (*p == '\n' || *p == '\0') {
        if (label_.empty())
            return;
        // A label alone is rewritten as an equ line, so it needs no special case in dispatch().
        has_operation_ = true;
        operation_ = "equ";
        operand_ = kLabelAloneOperand;
        return;
    }
    const char* start = p;
    while (!is_field_end(*p))
        ++p;
    std::size_t taken = static_cast<std::size_t>(p - start);
    // Letters beyond the significant length are dropped from the name, but p has already passed
    // the whole word, so they do not leak into the operand.
    for (std::size_t i = 0; i < taken && i < kNameSignificant; ++i)
        operation_ += lower(start[i]);
    // "LDA A" reads as ldaa, "ADD D" as addd.
    if (taken == 3 && p[0] == ' ') {
        char accumulator = lower(p[1]);
        // Exactly one space and a one-letter word are required: "LDA ABC" keeps ABC as its
        // operand. If the line ends right after the space, no accumulator letter matches and p[2]
        // is not read.
        if ((accumulator == 'a' || accumulator == 'b' || accumulator == 'd') &&
            is_field_end(p[2])) {
            operation_ += accumulator;
            p += 2;
        }
    }
    has_operation_ = true;
    while (is_blank(*p))
        ++p;
    if (*p != '\n' && *p != '\0')
        operand_ = p;
}

void Assembler::dispatch() {
    std::uint16_t flags = entry_.flags();
    line_skipped_ = false;
    // A macro definition takes precedence over skipping. Its lines are stored unexamined,
    // conditionals and unknown operations included, unless a builtin is marked to run inside a
    // definition.
    if (defining_ != nullptr) {
        if (entry_.builtin != nullptr && (flags & kInDefinition) != 0)
            entry_.builtin->handler(*this, *entry_.builtin);
        else
            store_macro_line();
        return;
    }
    // Only builtins marked for it run here, which lets conditional directives keep track of
    // nesting in skipped text.
    if (skipping()) {
        if (entry_.builtin != nullptr && (flags & kWhileSkipping) != 0)
            entry_.builtin->handler(*this, *entry_.builtin);
        else
            line_skipped_ = true;
        return;
    }
    if (!has_operation_)
        return;
    if (!entry_.found()) {
        report(msg::kUnknownMnemonicOrMacro, kErrOperation);
        return;
    }
    // The label is defined before the handler emits anything, so it gets the address of the line's
    // first byte. Operations marked kOwnLabel deal with the label themselves.
    if ((flags & kOwnLabel) == 0)
        define_label();
    if (entry_.macro != nullptr)
        start_expansion(*entry_.macro);
    else
        entry_.builtin->handler(*this, *entry_.builtin);
}

void Assembler::print_current_line() {
    listing_.print_line(line_errors_, line_message_, option(kOptWC), option(kOptCR), line_number_);
    // Cleared so that a second print of the same line does not repeat its errors.
    line_errors_ = 0;
}

void Assembler::decide_listing() {
    std::uint16_t flags = entry_.flags();
    // A line with errors is listed whatever the options say. Otherwise L is required, and skipped
    // lines, expansion lines and conditionally listed operations each need their own option
    // besides.
    bool listed = line_errors_ != 0;
    if (!listed && option(kOptL) && (!line_skipped_ || option(kOptU))) {
        listed = defining_ != nullptr ||
                 ((!in_expansion_line() || option(kOptM)) && (flags & kNotListed) == 0 &&
                  ((flags & kCondListed) == 0 || option(kOptCL)));
    }
    if (listed)
        print_current_line();
    if (option(kOptWC) && line_[0] == '*')
        print_current_line();
}

void Assembler::list_comment_locations() {
    // The current section's count lives in counter_; its slot in section_counters_ is only a saved
    // value and may be behind.
    std::uint32_t program =
        section_ == objfmt::kSectionPsct ? counter_ : section_counters_[objfmt::kSectionPsct];
    std::uint32_t data =
        section_ == objfmt::kSectionDsct ? counter_ : section_counters_[objfmt::kSectionDsct];
    listing_.put_address(static_cast<std::uint16_t>(program));
    listing_.put_code_word(static_cast<std::uint16_t>(data));
}

// ---- Labels ---------------------------------------------------------------------------------

void Assembler::define_label() {
    if (label_.empty())
        return;
    Symbol& symbol = symbols_.get(label_);
    add_reference(symbol, true);
    switch (symbol.kind) {
        case SymbolKind::Undefined:
        case SymbolKind::DeclaredGlobal: {
            // Must be noted before kind is overwritten with Label below.
            bool global = symbol.kind == SymbolKind::DeclaredGlobal;
            symbol.value = location();
            symbol.section = section_;
            symbol.kind = SymbolKind::Label;
            if (global)
                write_global_definition(symbol);
            break;
        }
        case SymbolKind::Label:
            // In pass 1 a second definition marks the symbol for good, so in pass 2 every line
            // defining it reports an error, the first one included. In pass 2 a single definition
            // is expected to find its own symbol: 0x0100 stored and 0x0102 now means that the
            // passes disagreed on the size of earlier code.
            if (pass_ == 1) {
                symbol.kind = SymbolKind::DoublyDefined;
                report(msg::kLabelPreviouslyUsed, kErrDouble);
            } else if (symbol.value != location()) {
                report(msg::kPhasingError, kErrDouble);
            }
            break;
        case SymbolKind::DoublyDefined:
        case SymbolKind::External:
            report(msg::kDoublyDefinedLabel, kErrDouble);
            break;
        case SymbolKind::SectionName:
            report(msg::kLabelUsedElsewhereAsSectionName, kErrDouble);
            break;
        case SymbolKind::Equate:
            report(msg::kLabelPreviouslyDefinedByEquate, kErrDouble);
            break;
        case SymbolKind::Set:
            report(msg::kLabelPreviouslyDefinedBySet, kErrDouble);
            break;
        case SymbolKind::RegisterList:
            report(msg::kLabelPreviouslyUsedAsRegisterList, kErrDouble);
            break;
    }
}

void Assembler::write_global_definition(const Symbol& symbol) {
    // Limited to pass 1 so that callers can run in both passes without recording a global twice.
    if (pass_ == 1)
        object_.global_definition(symbol.value, symbol.section, symbol.name);
}

// ---- End of input ---------------------------------------------------------------------------

void Assembler::end_directive() {
    if (pass_ == 1) {
        leave_section();
        source_.close_all();
        discard_macros();
        // Done only at the end of pass 1, when names still undefined are known to have no
        // definition in the source. Pass 2 then finds them as externals.
        if (option(kOptE))
            convert_dot_externals();
        end_flag_ = true;
        return;
    }
    // Must be read before close_all(), which leaves nothing waiting.
    bool waiting = source_.waiting() > 0;
    source_.close_all();
    if (waiting)
        report(msg::kIncludedFileContainsEnd, kErrInclude);
    if (cond_state_ != 0 || !cond_stack_.empty())
        report(msg::kMissingEndif, kErrSyntax);
    if (defining_ != nullptr)
        report(msg::kMissingEndm, kErrSyntax);
    // The optional operand is the program's entry address. It can still be evaluated after the
    // sources are closed because it points into line_.
    if (operand_ != nullptr) {
        evaluate();
        object_.entry(eval_.value, eval_.section);
    }
    object_.module_end();
    end_flag_ = true;
}

void do_end(Assembler& as, const OpEntry&) {
    as.end_directive();
}

void Assembler::convert_dot_externals() {
    symbols_.for_each([](Symbol& symbol) {
        if (symbol.kind == SymbolKind::Undefined && !symbol.name.empty() && symbol.name[0] == '.') {
            symbol.kind = SymbolKind::External;
            symbol.section = 0;
        }
    });
}

}  // namespace kasm
