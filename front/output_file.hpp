// One intermediate code file as pass 1 writes it. The file is opened (created when missing) but
// not truncated; the records go to an unnamed scratch file and are copied into it only when it
// is committed. So a file that turns out to be an input as well (an #include found while the
// body file is being written) is never overwritten.
#pragma once

#include <fstream>
#include <string>

namespace kfront {

class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the output for writing, then the scratch file; 0, or the errno value of the failure.
    int open(const std::string& path);
    // Whether the output itself was opened (and so perhaps created).
    bool is_open() const { return fd_ >= 0; }
    // Where the records go until commit().
    std::ostream& stream() { return scratch_; }
    // Replaces the output's contents by the records and closes it; 0, or the errno value of the
    // first write, flush or close that failed.
    int commit();

  private:
    int fd_ = -1;
    bool regular_ = false;
    std::fstream scratch_;
};

}  // namespace kfront
