// The writing side of the intermediate code: the open file, the error gate, the section state,
// symbol numbering and the record writers. Every byte goes through icode::Writer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "front/node.hpp"
#include "front/output_file.hpp"
#include "front/types.hpp"
#include "icode/codec.hpp"
#include "icode/icode.hpp"

namespace kfront {

class Diagnostics;

// Symbol numbers run from 1 to this limit plus one.
inline constexpr int kSymbolNumberLimit = 700;

class Emitter {
  public:
    explicit Emitter(Diagnostics& diag);

    // Closes the current file first. The file stays untouched until close() (see OutputFile).
    void open(const std::string& path);
    // Writes the records into the current file and closes it; a failure is fatal.
    void close();
    // Refuses an output that is also an input: fatal, and that file is left as it is.
    [[noreturn]] void refuse_output(const std::string& path);
    // After a fatal error: the files this run opened are removed, unless they are inputs, so
    // that no half-written intermediate file is left for a later step to trust.
    void abandon();

    // Line numbers passed by the reader; written before the next statement or expression.
    void set_pending_line(int line) { pending_line_ = line; }
    void line();

    void section(icode::Record s);
    icode::Record current_section() const { return section_; }
    void declare_symbol(Symbol* s);
    void define_symbol(Symbol* s, int size);
    void extref(Symbol* s);
    void globdef(Symbol* s);
    void file(const std::string& name);
    void end_file();
    void string(const std::vector<std::uint8_t>& bytes);
    void expression(const Node* tree);
    void data(std::uint8_t type_code);                          // after expression()
    void label_record(icode::Record kind, int value);           // JUMP, LABEL, BLOCK, ...
    void two_words(icode::Record kind, int first, int second);  // GOTO, FUNCTION, ENDFUNCTION
    void ret(std::uint8_t type_code, int depth, int label);
    void jump_if(icode::Record kind, std::uint8_t type_code, int label);
    struct CaseEntry {
        int value;
        int label;
    };
    // entries newest first
    void case_table(int table_label, const std::vector<CaseEntry>& entries, int default_label);

    bool gated() const;

  private:
    void check();
    void items(const Node* n);
    void number_leaf(std::uint8_t type_code, std::int64_t value);

    Diagnostics& diag_;
    std::unique_ptr<OutputFile> file_;
    std::vector<std::string> opened_;   // every intermediate file opened by this run
    std::vector<std::string> refused_;  // outputs that are inputs too: never removed
    std::unique_ptr<icode::Writer> writer_;
    icode::Record section_ = icode::Record::End;  // none yet
    int symbol_counter_ = 0;
    int pending_line_ = 0;
};

}  // namespace kfront
