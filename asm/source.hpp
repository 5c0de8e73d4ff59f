// The input files: the current one and the include stack of suspended ones, read line by line
// with the source line limit (a longer physical line is read as several lines, in pieces, so
// that memory stays bounded however long a line is, even on an endless input).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/files.hpp"

namespace kasm {

class Source {
  public:
    // Opens `name`; when another file is current it is pushed onto the include stack.
    // False when the file cannot be opened or the stack is full (nothing changes then).
    bool push(const std::string& name);
    // The next line of the current file, with its newline; at the end of a file the file on
    // top of the stack continues. Nothing when no file is left, or when a file could not be
    // read (read_failed() then tells it apart from the end of the input).
    std::optional<std::string> next_line();
    bool read_failed() const { return read_failed_; }
    bool has_file() const { return current_ != nullptr; }
    // Whether the last line returned is a later piece of an over-long physical line.
    bool continued() const { return continued_; }
    std::size_t waiting() const { return stack_.size(); }
    void close_current();
    void close_all();

  private:
    struct File {
        host::TextReader reader;
    };
    std::unique_ptr<File> current_;
    bool continued_ = false;
    bool read_failed_ = false;
    std::vector<std::unique_ptr<File>> stack_;
};

}  // namespace kasm
