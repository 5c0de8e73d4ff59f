// The host's file services as the programs use them: whole files and text lines (LF or CR LF
// line ends alike), file removal, and the system's error text for a failed operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The system's text for an errno value.
std::string error_text(int error_number);

// The whole file as bytes; nothing when it cannot be read (errno is kept in *error).
std::optional<std::vector<std::uint8_t>> read_file(const std::string& path, int* error = nullptr);

// Reads a text file line by line; a CR before LF is dropped, and a last line without LF counts.
class TextReader {
  public:
    // Opens the file; false when it cannot be opened or is a directory (error() has errno).
    bool open(const std::string& path);
    // The next line without its line end; nothing at end of file or on a read error.
    std::optional<std::string> next_line();
    // The next piece of a line, at most `limit` bytes, read without ever holding more, so an
    // endless line (a device such as /dev/zero) keeps memory bounded. When the physical line
    // is longer, the piece is returned with line_was_cut() true and the rest of the line is
    // what the following calls return; the line number advances only when a line ends.
    std::optional<std::string> next_line(std::size_t limit);
    // Whether the piece last returned stopped at the limit, before its line end.
    bool line_was_cut() const { return cut_; }
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }
    bool is_open() const { return in_.is_open(); }
    // The number of the line that next_line last returned (1 for the first).
    std::uint32_t line_number() const { return line_number_; }

  private:
    std::optional<std::string> next_piece(std::size_t limit);

    std::ifstream in_;
    int error_ = 0;
    std::uint32_t line_number_ = 0;
    bool cut_ = false;
    bool continues_ = false;  // the next piece continues a cut line
};

// Removes a file; true when it is gone afterwards (missing files count as removed).
bool remove_file(const std::string& path);

// Whether the path names an existing regular file.
bool is_regular_file(const std::string& path);

// The local date and time now.
std::tm local_time_now();

}  // namespace host
