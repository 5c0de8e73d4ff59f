// The assembly file being written: text collected in a buffer and written out with the
// system's write call, so that every failed write (a full disk, /dev/full, an I/O error) is
// seen with its errno and the run can end as a failure instead of a short file.
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace kgen {

class AsmFile {
  public:
    AsmFile() = default;
    AsmFile(const AsmFile&) = delete;
    AsmFile& operator=(const AsmFile&) = delete;
    ~AsmFile();

    // Opens the file for writing, created when missing and emptied in place otherwise (so a
    // device stays a device). False with error() set when it cannot be opened.
    bool open(const std::string& path);
    bool is_open() const { return fd_ >= 0; }

    AsmFile& operator<<(std::string_view text);
    AsmFile& operator<<(const std::string& text) { return *this << std::string_view(text); }
    AsmFile& operator<<(const char* text) { return *this << std::string_view(text); }
    AsmFile& operator<<(char c) { return *this << std::string_view(&c, 1); }
    template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>) AsmFile& operator<<(T value) {
        return *this << std::string_view(std::to_string(value));
    }

    // Writes out the buffered text; false once any write has failed.
    bool flush();
    // Flushes and closes; false when a write or the close failed.
    bool close();
    // The errno of the first failed operation, 0 while all succeeded.
    int error() const { return error_; }

  private:
    void write_out();

    int fd_ = -1;
    std::string pending_;
    int error_ = 0;
};

}  // namespace kgen
