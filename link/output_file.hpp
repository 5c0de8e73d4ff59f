// An output file written through a buffer of its own, so that the system's reason for the first
// failed write or close (a full disk, /dev/full, an I/O error) is kept for the report.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

namespace klink {

class OutputFile {
  public:
    OutputFile() : stream_(&buffer_) {}
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the file for writing and empties it in place, or creates it; a file is never removed
    // or replaced, and a directory is refused. Returns 0, or the errno value of the failure.
    int open(const std::string& path);
    bool is_open() const { return buffer_.fd >= 0; }
    // Whether this run opened the file (it may be closed again since).
    bool was_opened() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::ostream& stream() { return stream_; }
    // The errno value of the first failed write; 0 while every write succeeded.
    int error() const { return buffer_.error; }
    // Writes out what is buffered and closes the file; returns the first error of any write or
    // of the close, else 0.
    int close();

  private:
    class Buffer : public std::streambuf {
      public:
        Buffer() { empty(); }
        // Writes the buffered bytes; false once any write has failed (later bytes are dropped).
        bool drain();

        int fd = -1;
        int error = 0;

      protected:
        int_type overflow(int_type c) override;
        int sync() override { return drain() ? 0 : -1; }

      private:
        void empty() { setp(space_.data(), space_.data() + space_.size()); }
        static constexpr std::size_t kBufferBytes = 8192;
        std::array<char, kBufferBytes> space_;
    };

    Buffer buffer_;
    std::ostream stream_;
    std::string path_;
};

}  // namespace klink
