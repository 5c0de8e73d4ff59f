// The assembler's run state and the spine that every handler works through: the error
// reporter, the current line and its fields, evaluation results, sections, emitters.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "asm/errors.hpp"
#include "asm/limits.hpp"
#include "asm/listing.hpp"
#include "asm/object_writer.hpp"
#include "asm/optable.hpp"
#include "asm/output_file.hpp"
#include "asm/source.hpp"
#include "asm/symbols.hpp"
#include "asm/text.hpp"
#include "objfmt/records.hpp"

namespace kasm {

// Option bits of the OPT directive.
enum OptionBit : std::uint16_t {
    kOptL = 0x01,
    kOptG = 0x02,
    kOptM = 0x04,
    kOptU = 0x08,
    kOptWC = 0x10,
    kOptE = 0x20,
    kOptCL = 0x40,
    kOptCR = 0x80,
};

// Relocation kinds of operand fields.
using FieldKind = objfmt::RelocKind;
inline constexpr FieldKind kField8 = objfmt::RelocKind::Low;     // 8-bit field
inline constexpr FieldKind kFieldLow = objfmt::RelocKind::Low2;  // low byte of 16 bits
inline constexpr FieldKind kFieldPcr8 = objfmt::RelocKind::Relative8;
inline constexpr FieldKind kFieldHigh = objfmt::RelocKind::High;  // high byte of 16 bits
inline constexpr FieldKind kField16 = objfmt::RelocKind::Word;
inline constexpr FieldKind kFieldPcr16 = objfmt::RelocKind::Relative16;

struct ExternalUse {
    Symbol* symbol;
    int count;  // net count: positive added, negative subtracted
};

// The result of the last evaluation.
struct Evaluation {
    std::uint16_t value = 0;
    std::uint8_t section = 0;  // 0 absolute, else the one section the value is relative to
    std::vector<ExternalUse> externals;

    bool has_externals() const { return !externals.empty(); }
    bool is_absolute() const { return section == 0 && externals.empty(); }
};

// The fit tests' classes of values.
enum class FitMode { UnsignedByte, SignedByte, DirectPage, PcRelative8 };

// A user macro: its stored lines.
struct MacroDef {
    std::vector<std::string> body;
};

struct ExpansionFrame {
    const MacroDef* def = nullptr;
    std::size_t next = 0;
    int arg_count = 0;
    std::uint16_t number = 0;
    std::vector<std::string> args;
};

struct OutputOption {
    bool object;  // -o, else -l
    std::string name;
};

struct CommandLine {
    std::vector<std::string> inputs;
    std::vector<OutputOption> outputs;  // in the order of the options
    bool banner = true;
    std::int32_t pass_lines_max = kPassLinesMax;  // a tighter bound for in-process runs
};

class Assembler {
  public:
    // The outputs are written through `outputs`, the banner and the error lines to `console`;
    // both outlive the assembler.
    Assembler(CommandLine command_line, Outputs& outputs, std::ostream& console);
    Assembler(const Assembler&) = delete;
    Assembler& operator=(const Assembler&) = delete;

    // Phases of the run (run() calls them in order).
    void print_banner();
    void run_pass(int pass);
    void finish();
    int exit_status() const { return error_lines_ != 0 ? 1 : 0; }
    void set_date(const std::string& date) { listing_.set_date(date); }

    // ---- Error reporter ----
    // Class kFatal ends the run at once.
    void report(const char* message, std::uint16_t error_class);
    [[noreturn]] void fatal(const char* message);

    // ---- Current line ----
    int pass() const { return pass_; }
    std::string_view label() const { return label_; }
    // The operand pointer: nullptr when the line ends after the operation.
    const char*& operand() { return operand_; }
    std::int32_t line_number() const { return line_number_; }
    std::uint16_t options() const { return options_; }
    void set_options(std::uint16_t options) { options_ = options; }
    bool option(OptionBit bit) const { return (options_ & bit) != 0; }

    // ---- Expressions (expression.cpp) ----
    void evaluate();
    std::uint16_t evaluate_absolute();
    bool evaluate_checked();
    Evaluation& eval() { return eval_; }
    bool fits(FitMode mode);
    // The relocation of the last evaluation reduced to one section, or -1 when it cannot be.
    int reduced_section() const;
    Symbol* lookup(const char* text);
    void add_reference(Symbol& symbol, bool definition);

    // ---- Symbols ----
    SymbolTable& symbols() { return symbols_; }
    void define_label();

    // ---- Sections and object output (sections.cpp, emit.cpp) ----
    std::uint8_t section() const { return section_; }
    // The location counter as an address (a full 64K section ends at 0x10000, address 0).
    std::uint16_t location() const { return static_cast<std::uint16_t>(counter_); }
    // Moves the location counter on over `count` bytes; bytes beyond the 64K of a section
    // are an error.
    void advance_location(std::uint32_t count);
    bool is_base_page(std::uint8_t section) const;
    void set_relocatable_output();
    void leave_section();
    void switch_to_section(std::uint8_t section);
    void origin();
    void space_lines();
    int define_named_section(std::uint8_t kind, bool common);
    ObjectWriter& object() { return object_; }
    void write_global_definition(const Symbol& symbol);

    enum class Column { Next, Prefix, Postbyte };
    void emit_byte(std::uint8_t byte, Column column = Column::Next);
    void emit_value(FieldKind kind);
    void emit_prefix(const OpEntry& entry);
    std::uint8_t direct_page() const { return direct_page_; }
    void set_direct_page(std::uint8_t page) { direct_page_ = page; }

    // ---- Listing ----
    Listing& listing() { return listing_; }
    void put_address(std::uint16_t value) { listing_.put_address(value); }

    // ---- Input, macros, conditionals (source.cpp, macros.cpp, conditionals.cpp) ----
    bool defining_macro() const { return defining_ != nullptr; }
    void start_macro_definition(std::string name, bool keep_comments);
    void end_macro_definition();
    void start_expansion(const MacroDef& def);
    bool in_expansion_line() const;
    bool skipping() const { return cond_state_ < 0; }
    void push_condition(bool assemble);
    void else_condition();
    void end_condition();
    void include_file(const std::string& name);
    void end_directive();

  private:
    void start_pass(int pass);
    void open_inputs();
    bool next_line();
    bool next_expanded_line();
    void split_line();
    void dispatch();
    void decide_listing();
    void print_current_line();
    void list_byte(std::uint8_t byte, Column column);
    void store_macro_line();
    void discard_macros();
    void convert_dot_externals();
    void list_comment_locations();
    void expand_into_line(ExpansionFrame& frame, const std::string& body_line);
    void set_narg(int value);

    // Expression internals (expression.cpp).
    struct Primary {
        std::uint16_t value = 0;
        std::int16_t counts[32] = {};  // relocation count per section
        bool external = false;
        bool relocatable() const;
        void add(const Primary& other, int sign);
    };
    void expression(Primary& result);
    void term(Primary& result);
    void primary(Primary& result);
    bool constant(Primary& result);
    void symbol_primary(Primary& result);
    void add_external(Symbol& symbol);

    void check_not_output(const std::string& input);

    CommandLine command_line_;
    Outputs& outputs_;
    std::ostream& console_;
    int pass_ = 0;

    // Current line.
    std::string line_;
    std::string label_;
    std::string operation_;
    const char* operand_ = nullptr;
    bool has_operation_ = false;
    bool line_skipped_ = false;    // conditional assembly skipped the line
    bool line_continued_ = false;  // a later piece of an over-long physical line
    OpLookup entry_;
    std::int32_t line_number_ = 0;
    std::uint16_t line_errors_ = 0;
    const char* line_message_ = "";
    std::uint16_t error_lines_ = 0;
    bool end_flag_ = false;
    std::uint16_t options_ = kOptL;

    // Expressions.
    SymbolTable symbols_;
    Evaluation eval_;
    int sign_ = 1;
    std::vector<bool> forward_refs_;  // by ordinal: not defined in pass 1
    std::uint32_t ordinal_ = 0;

    // Sections.
    std::uint8_t section_ = 0;
    // The location counter and the saved counter of each section: 0 to 0x10000 in a section
    // that fits, up to kCounterCeiling in one that has overflowed.
    std::uint32_t counter_ = 0;
    std::uint32_t section_counters_[32] = {};
    Symbol* named_sections_[32] = {};
    std::uint8_t next_section_ = 5;
    std::uint8_t direct_page_ = 0;
    ObjectWriter object_;

    Listing listing_;
    Source source_;

    // Macros.
    OpTable optable_;
    MacroDef* defining_ = nullptr;
    bool keep_comments_ = false;
    std::vector<ExpansionFrame> frames_;
    std::uint16_t expansion_counter_ = 0;
    bool called_outermost_ = false;  // the current line started the outermost expansion

    // Conditionals.
    int cond_state_ = 0;
    std::vector<int> cond_stack_;
};

// Handlers of the operation table, by group.
void do_memory(Assembler&, const OpEntry&);
void do_inherent(Assembler&, const OpEntry&);
void do_short_branch(Assembler&, const OpEntry&);
void do_long_branch(Assembler&, const OpEntry&);
void do_lea(Assembler&, const OpEntry&);
void do_setdp(Assembler&, const OpEntry&);
void do_register_pair(Assembler&, const OpEntry&);
void do_register_list(Assembler&, const OpEntry&);
void do_reg(Assembler&, const OpEntry&);
void do_condition_codes(Assembler&, const OpEntry&);
void do_sequence(Assembler&, const OpEntry&);
void do_equ(Assembler&, const OpEntry&);
void do_set(Assembler&, const OpEntry&);
void do_section(Assembler&, const OpEntry&);
void do_comm(Assembler&, const OpEntry&);
void do_org(Assembler&, const OpEntry&);
void do_nam(Assembler&, const OpEntry&);
void do_global_extern(Assembler&, const OpEntry&);
void do_end(Assembler&, const OpEntry&);
void do_fcb(Assembler&, const OpEntry&);
void do_fdb(Assembler&, const OpEntry&);
void do_fcc(Assembler&, const OpEntry&);
void do_rmb(Assembler&, const OpEntry&);
void do_bsz(Assembler&, const OpEntry&);
void do_flc(Assembler&, const OpEntry&);
void do_ffc(Assembler&, const OpEntry&);
void do_fdc(Assembler&, const OpEntry&);
void do_opt(Assembler&, const OpEntry&);
void do_macro(Assembler&, const OpEntry&);
void do_endm(Assembler&, const OpEntry&);
void do_include(Assembler&, const OpEntry&);
void do_if(Assembler&, const OpEntry&);
void do_ifc(Assembler&, const OpEntry&);
void do_else(Assembler&, const OpEntry&);
void do_endif(Assembler&, const OpEntry&);
void do_err(Assembler&, const OpEntry&);
void do_title(Assembler&, const OpEntry&);
void do_spc(Assembler&, const OpEntry&);
void do_page(Assembler&, const OpEntry&);
void do_lon_lof(Assembler&, const OpEntry&);

}  // namespace kasm
