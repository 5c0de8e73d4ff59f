/*
 * Formats the assembler's printed output line by line and lays it out in numbered pages. The
 * fields of a line are blanked by clear_fields, filled by the put and set calls, and then sent by
 * print_line to the listing file and, for a line with errors, to the console. Page breaks are
 * decided from line_on_page_, so code that writes listing lines must advance it by the same
 * number. The symbol table shares that counter and the page headers.
 */
#include "asm/listing.hpp"

#include <cstring>

#include "asm/errors.hpp"
#include "asm/messages.hpp"

namespace kasm {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void write_word(char* field, std::uint16_t value) {
    // Takes the high digit first, with shifts of 12, 8, 4 and 0. No terminator is written; the one
    // already in the field stays in place.
    for (int i = 0; i < 4; ++i)
        field[i] = kHex[(value >> (12 - 4 * i)) & 0xF];
}

}  // namespace

void Listing::clear_fields() {
    // The sizes 5 and 12 include the terminating NUL, which print_line relies on.
    std::memcpy(address_, "    ", 5);
    std::memcpy(code_, "           ", 12);
    cursor_ = 2;
    reloc_mark_ = ' ';
    source_.assign(1, '\n');
}

void Listing::put_address(std::uint16_t value) {
    write_word(address_, value);
}

void Listing::put_code_word(std::uint16_t value) {
    write_word(code_, value);
}

void Listing::put_code_at(int position, std::uint8_t byte) {
    // Position 9 is the last that leaves room for two digits before the NUL at code_[11].
    if (position < 0 || position > 9)
        return;
    code_[position] = kHex[byte >> 4];
    code_[position + 1] = kHex[byte & 0xF];
    cursor_ = position + 2;
    // Leaves a blank at position 6 before the operand bytes. An opcode at 2 moves the cursor to 4
    // and so to 7; the next bytes land at 7 and 9, and the cursor at 11 then counts as full.
    if (cursor_ >= 4 && cursor_ <= 6)
        cursor_ = 7;
}

std::string Listing::error_flags(std::uint16_t errors) {
    std::string flags;
    std::size_t index = 0;
    for (int position = 0; position < 3; ++position) {
        if (errors == 0) {
            flags += ' ';
            continue;
        }
        while (index < std::size(kErrorLetters) && (errors & kErrorLetters[index].error_class) == 0)
            ++index;
        if (index == std::size(kErrorLetters)) {
            // The unmatched bits stay set, so the remaining positions become "?" as well.
            flags += '?';
            continue;
        }
        flags += kErrorLetters[index].letter;
        errors &= static_cast<std::uint16_t>(~kErrorLetters[index].error_class);
    }
    return flags;
}

void Listing::set_source(const std::string& source) {
    source_.assign(source, 0, source.find('\0'));
    if (source_.empty() || source_.back() != '\n')
        source_ += '\n';
}

void Listing::print_line(std::uint16_t errors, const char* message, bool comment_layout,
                         bool line_numbers, std::int32_t line_number) {
    if (file_ == nullptr && errors == 0)
        return;
    std::string flags = error_flags(errors);
    if (file_ != nullptr) {
        // After reset_pages the counter is 1, so the first printed line brings out the page
        // header.
        if (line_on_page_ > kPageLastLine || line_on_page_ < kPageFirstLine)
            new_page();
        if (line_numbers)
            file_->print("%7ld ", static_cast<long>(line_number));
        if (comment_layout) {
            // A line of fewer than three characters has no text there but its newline.
            const char* text = source_.size() > 2 ? source_.c_str() + 2 : "\n";
            file_->print(" %s  %s %.4s %s", flags.c_str(), address_, code_, text);
        } else {
            file_->print("%s  %s %s%c  %s", flags.c_str(), address_, code_, reloc_mark_,
                         source_.c_str());
        }
        ++line_on_page_;
    }
    if (errors != 0 && console_ != nullptr)
        *console_ << flags << "  " << address_ << ' ' << code_ << reloc_mark_ << "  " << source_
                  << message << '\n';
}

void Listing::new_page() {
    if (file_ == nullptr)
        return;
    if (line_on_page_ != 1) {
        file_->write("\f");
        ++page_;
    }
    line_on_page_ = 1;
    while (line_on_page_ < 4) {
        file_->write("\n");
        ++line_on_page_;
    }
    file_->print("%-50s ", title_.c_str());
    file_->print("%s %s    Page %u\n", msg::kBannerName, msg::kVersion, page_);
    file_->print("%-50s  %s\n", subtitle_.c_str(), date_.c_str());
    line_on_page_ = 6;
    while (line_on_page_ < kPageFirstLine) {
        file_->write("\n");
        ++line_on_page_;
    }
}

void Listing::write_form_feed() {
    if (file_ != nullptr)
        file_->write("\f");
}

void Listing::symbol_table_heading() {
    file_->write(msg::kSymbolTableHeading);
    // Must equal the number of lines in the heading text.
    line_on_page_ += 2;
}

void Listing::symbol_table_line_check() {
    if (line_on_page_ > kPageLastLine) {
        new_page();
        symbol_table_heading();
    }
}

void Listing::write_symbol_table(const std::vector<Symbol*>& symbols) {
    if (file_ == nullptr)
        return;
    new_page();
    symbol_table_heading();
    for (const Symbol* symbol : symbols) {
        symbol_table_line_check();
        file_->print("%-8s %04x:%c ", symbol->name.c_str(), symbol->value, symbol->key());
        int on_line = 0;
        for (std::int32_t entry : symbol->references) {
            // Tested before an entry is printed, so exactly 14 entries leave no empty line behind
            // them. The 16 blanks match the width of the name, value and key columns.
            if (on_line == kXrefPerLine) {
                file_->write("\n");
                ++line_on_page_;
                symbol_table_line_check();
                file_->write("                ");
                on_line = 0;
            }
            if (entry < 0)
                file_->print("%6ld* ", static_cast<long>(-static_cast<long>(entry)));
            else
                file_->print("%6ld  ", static_cast<long>(entry));
            ++on_line;
        }
        file_->write("\n");
        ++line_on_page_;
    }
    // Two empty lines and the five of the legend need 7 lines together.
    if (lines_left() < 7) {
        new_page();
    } else {
        file_->write("\n\n");
        line_on_page_ += 2;
    }
    file_->write(msg::kSymbolKeyLegend);
    line_on_page_ += 5;
}

}  // namespace kasm
