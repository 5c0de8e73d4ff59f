// The listing: the fields of one source line, the line printer (also used for the error lines
// on standard output), pages with their headers, and the symbol table with cross reference.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "asm/output_file.hpp"
#include "asm/symbols.hpp"

namespace kasm {

inline constexpr int kPageFirstLine = 8;  // first listed line of a page
inline constexpr int kPageLastLine = 62;  // last listed line of a page
inline constexpr int kXrefPerLine = 14;   // cross-reference entries on one line

class Listing {
  public:
    // The listing file (-l); without one only error lines are printed.
    void set_file(OutputFile* file) { file_ = file; }
    bool has_file() const { return file_ != nullptr; }
    // Where error lines are printed (the run's standard output).
    void set_console(std::ostream* console) { console_ = console; }
    void set_date(std::string date) { date_ = std::move(date); }
    void set_title(std::string title) { title_ = std::move(title); }
    void set_subtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

    // Start of each pass: line 1 of page 1.
    void reset_pages() {
        line_on_page_ = 1;
        page_ = 1;
    }
    // Address and code to blanks, cursor to 2, no relocation mark, empty source.
    void clear_fields();
    void put_address(std::uint16_t value);
    // Writes a byte at an explicit code position (the page prefix at 0, the postbyte at 4).
    void put_code_at(int position, std::uint8_t byte);
    // Writes a byte at the code cursor; the caller handles a full field first.
    void put_byte(std::uint8_t byte) { put_code_at(cursor_, byte); }
    bool code_full() const { return cursor_ >= 10; }
    // Writes a 16-bit value as 4 hex digits at code positions 0-3 (the data location of a
    // comment line under option WC).
    void put_code_word(std::uint16_t value);
    void set_reloc_mark(char mark) { reloc_mark_ = mark; }
    // The source as printed: a NUL ends the text of a line (as it ends the line for the
    // assembler), and the line keeps its newline, so that a printed line always ends.
    void set_source(const std::string& source);

    // Prints the line to the listing file (when open) and, when it has errors, to the console
    // followed by the message.
    void print_line(std::uint16_t errors, const char* message, bool comment_layout,
                    bool line_numbers, std::int32_t line_number);
    void new_page();
    int lines_left() const { return kPageLastLine + 1 - line_on_page_; }
    void write_symbol_table(const std::vector<Symbol*>& symbols);
    void write_form_feed();

    // The three error-flag characters for an error set.
    static std::string error_flags(std::uint16_t errors);

  private:
    void symbol_table_heading();
    void symbol_table_line_check();

    OutputFile* file_ = nullptr;
    std::ostream* console_ = nullptr;
    std::string date_;
    std::string title_;
    std::string subtitle_;
    int line_on_page_ = 1;
    unsigned page_ = 1;

    char address_[5] = "    ";
    char code_[12] = "           ";
    int cursor_ = 2;
    char reloc_mark_ = ' ';
    std::string source_ = "";
};

}  // namespace kasm
