// Runs the assembler on a source text in a scratch directory and collects what it produced:
// the object records (read back through objfmt's reader), standard output and the status.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objfmt/records.hpp"

namespace kasm_test {

struct Record {
    objfmt::RecordType type;
    std::vector<std::uint8_t> data;
};

struct Result {
    std::string object_text;
    std::string listing;
    std::string output;  // standard output
    int status = 0;
    std::vector<Record> records;
    bool records_read = false;  // the reader got through the object to its end
    // Bytes of the absolute data records in file order.
    std::vector<std::uint8_t> absolute_bytes() const;
    // Every error message printed (the lines after each error line).
    std::vector<std::string> messages() const;
};

// Assembles `source` (one file); with `listing` a listing file is written too.
Result assemble(const std::string& source, bool listing = false);

// Bytes of one instruction or directive line assembled at $0100 in the absolute section
// with the direct page 0 (the line is preceded by `setup` and followed by `after`).
std::vector<std::uint8_t> bytes_of(const std::string& line, const std::string& setup = "",
                                   const std::string& after = "");
std::vector<std::uint8_t> hex_bytes(const std::string& text);
std::string hex_text(const std::vector<std::uint8_t>& bytes);

}  // namespace kasm_test
