// The run state of one kgen run: options, symbol table, function state, listing files, the
// instruction buffer and the register-contents records. Passed explicitly to every phase.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/asm_file.hpp"
#include "codegen/buffer.hpp"
#include "host/files.hpp"

namespace kgen {

inline constexpr std::size_t kSymbolMax = 701;     // highest symbol number pass 1 can write
inline constexpr std::size_t kExprStackMax = 127;  // entries of the expression-reading stack
// Nodes of one expression tree: the node memory of an expression (a left-deep chain needs
// only two stack entries, so the stack limit alone does not bound a tree).
inline constexpr std::size_t kExprNodesMax = 4000;
inline constexpr std::size_t kStringMax = 127;    // bytes of one STRING record
inline constexpr std::size_t kSourceChunk = 137;  // characters of a listed source line
inline constexpr std::size_t kTitleMax = 45;      // characters of a title the assembler keeps
inline constexpr int kParamBytesMax = 255;        // parameter (and argument) bytes of a call
// Bytes a stack frame can span (parameters, block-local storage, a symbol's entry offset): the
// 16-bit address space holds no more, and the counters summed from the file's words stay
// far from overflowing.
inline constexpr std::int32_t kFrameBytesMax = 65535;

struct Options {
    bool source_listing = true;       // cleared by -ns
    bool no_include_listing = false;  // -ni
    bool verbose = false;             // -v
    bool banner = true;               // cleared by -nh
    bool param_check = true;          // cleared by -np
    bool asm_listing = false;         // -al
    std::string body_path, decl_path, asm_path;
};

// Symbol classes: how the assembly text refers to a symbol.
enum class SymClass : std::uint8_t { Named = 1, NumberedStatic = 2, StackSlot = 5 };

struct Symbol {
    std::string name;
    SymClass cls = SymClass::Named;
    std::int32_t offset = 0;  // stack slots: the entry offset
};

// One open source file of the listing.
struct SourceFile {
    std::shared_ptr<SourceFile> link;  // the enclosing file
    std::string path;
    std::uint16_t copied = 0;                  // source lines already copied to the output
    std::unique_ptr<host::TextReader> reader;  // open while its lines are listed
    bool listed = false;  // its lines are copied (not only INFILE/END comments)
    bool included() const { return link != nullptr; }

    SourceFile() = default;
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;
    // Releases the chain of enclosing files one by one: a body file may nest FILE records
    // without end, and a recursive release would overrun the stack.
    ~SourceFile() {
        std::shared_ptr<SourceFile> next = std::move(link);
        while (next && next.use_count() == 1)
            next = std::move(next->link);
    }
};

// What a register is known to hold.
struct RegContent {
    std::uint8_t kind = 0;  // 0 unknown, 1 symbol, else the leaf kind
    std::int64_t value = 0;
    std::uint8_t part = 3;
    bool address = false;
    bool operator==(const RegContent&) const = default;
    bool known() const { return kind != 0; }
};
enum RegSlot { kRegA = 0, kRegB, kRegD, kRegU, kRegSlots };

struct Context;

// The buffer's sink: sizes and writes records through the run's assembly file.
class ContextLineSink final : public LineSink {
  public:
    explicit ContextLineSink(Context& ctx) : ctx_(ctx) {}
    int size_of(const Line& line) override;
    void write(const Line& line) override;
    [[noreturn]] void fail(std::string_view message) override;

  private:
    Context& ctx_;
};

struct Context {
    Options options;
    std::ostream& out;  // messages (standard output)
    std::ostream& err;  // system error texts (standard error)
    AsmFile asm_file;

    std::vector<std::optional<Symbol>> symbols = std::vector<std::optional<Symbol>>(kSymbolMax + 2);
    std::uint16_t highest_symbol = 0;
    std::uint16_t next_k_label = 1;
    char section = 0;  // ')' code, '*' data, '+' read-only data
    std::uint16_t current_function = 0;
    int param_bytes = 0;
    int ret_slot = 0;
    int local_bytes = 0;
    int push_depth = 0;
    std::uint8_t return_type = 0;
    std::uint16_t current_line = 0;
    std::vector<std::shared_ptr<SourceFile>> open_files;
    std::uint16_t byte_total = 0;

    ContextLineSink line_sink{*this};
    Buffer buffer{line_sink};
    std::array<RegContent, kRegSlots> regs{};

    Context(std::ostream& out_stream, std::ostream& err_stream)
        : out(out_stream), err(err_stream) {}

    Symbol* lookup(std::uint16_t number) {
        return number < symbols.size() && symbols[number] ? &*symbols[number] : nullptr;
    }
    std::uint16_t take_k_label() { return next_k_label++; }
};

// Fatal errors: the message in the code generator's form, then the run ends with status 1.
[[noreturn]] void fatal(Context& ctx, std::string_view message);
// The same without writing out the instruction buffer first (errors raised while lines are
// entered or written).
[[noreturn]] void fatal_unflushed(Context& ctx, std::string_view message);
[[noreturn]] void fatal_open(Context& ctx, const std::string& path, int error_number);
// The output could not be written (or closed): reported with the system's reason, and the
// partial file is removed so that nothing takes it for a finished one.
[[noreturn]] void fatal_write(Context& ctx);
// The output names the same file as an input: refused before anything is opened for writing.
[[noreturn]] void fatal_output_is_input(Context& ctx, const std::string& input);
// The same message and removal without ending the run (a fatal error is being reported).
void report_write_failure(Context& ctx);

}  // namespace kgen
