// The assembler's two outputs, the object file and the listing. Their text is held in a spool
// (an unnamed temporary file) while the run goes on and copied into the named file only at the
// end, when every input has been opened and compared with the outputs: an INCLUDE that names
// an output is refused before that file was ever written, so no input is overwritten. A run
// that fails leaves no object file behind.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "asm/messages.hpp"
#include "host/outputs.hpp"

namespace kasm {

// Ends the run (FatalExit) with a fatal error in the program's form on standard output and
// `path: reason` on standard error.
[[noreturn]] void file_fatal(const char* message, const std::string& path,
                             const std::string& reason);

// What the messages of one output say.
struct OutputRole {
    const char* name;
    const char* open_failure;
    const char* write_failure;
};
inline constexpr OutputRole kObjectRole{msg::kObjectName, msg::kCantOpenObject,
                                        msg::kCantWriteObject};
inline constexpr OutputRole kListingRole{msg::kListingName, msg::kCantOpenListing,
                                         msg::kCantWriteListing};

class OutputFile {
  public:
    explicit OutputFile(const OutputRole& role) : role_(role) {}
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the file for writing without truncating it (it is created when missing) and
    // starts an empty spool; a file opened before is closed and left as it is. A failure is
    // fatal with the system's reason.
    void open(const std::string& path);
    bool is_open() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    const OutputRole& role() const { return role_; }
    // What the open file is, whatever path names it.
    const std::optional<host::FileIdentity>& identity() const { return identity_; }

    // Appends to the spool; a failure is fatal.
    void write(std::string_view text);
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Replaces the file's contents by the spool and closes it; a failure is fatal (the
    // partial file is then discarded by the caller).
    void commit();
    // Closes the file without writing it and removes it, if it is a regular file, when this run
    // created it or, once every input has been read (`inputs_read`), when it existed before;
    // a file found to be one of the inputs is never removed.
    void discard(bool inputs_read);
    void mark_as_input() { is_input_ = true; }

  private:
    [[noreturn]] void write_failed(int error);
    void close();

    OutputRole role_;
    std::string path_;
    int fd_ = -1;
    std::FILE* spool_ = nullptr;
    std::optional<host::FileIdentity> identity_;
    bool created_ = false;   // the file did not exist before this run
    bool is_input_ = false;  // an input of this run was found to be this file
};

// Both outputs of a run.
struct Outputs {
    OutputFile object{kObjectRole};
    OutputFile listing{kListingRole};
    // Set once the last input line has been read: no input can be an output any more.
    bool inputs_read = false;

    // The open output that is the same file as `input_path`, if any.
    OutputFile* named_by(const std::string& input_path);
    // The end of a run that read all its input: the listing is always written, the object
    // file only when the assembly succeeded.
    void commit(bool succeeded);
    void discard_all();
};

}  // namespace kasm
