// Starting programs on the host: where the running program lives, finding a program file
// beside it or on PATH (never implicitly in the current directory), running it with an
// argument array and no shell, and an exclusive lock on the current directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// The directory that holds the running program, with symbolic links resolved; argv0 is the
// fallback when the system cannot tell (used only when it contains a '/').
std::optional<std::string> running_program_directory(const char* argv0);

// Joins a directory and a name with exactly one '/' between them.
std::string join_path(const std::string& directory, const std::string& name);

// The directory part of a path without its last component ("/a/b" gives "/a", "/" gives "/",
// a name without '/' gives ".").
std::string parent_directory(const std::string& path);

// Where a program file was found, or why it was not.
struct ProgramLookup {
    std::string path;  // empty when not found
    int error = 0;     // errno value when not found: ENOENT, or EACCES when only
                       // files that cannot be executed were seen
};

// Looks for the program file `name` first in `own_directory` (skipped when empty), then in
// each directory of `search_path` (the PATH value, ':'-separated) in order. Empty PATH
// entries, which POSIX reads as the current directory, are passed over. A candidate counts
// when it is a regular file that may be executed.
ProgramLookup find_program(const std::string& name, const std::string& own_directory,
                           const std::string& search_path);

// How a started program ended.
struct ProgramOutcome {
    bool started = false;
    int start_error = 0;     // errno value when it could not be started
    bool signalled = false;  // ended by a signal
    int exit_status = 0;     // exit status, or the signal number when signalled

    // A program that ends by a signal has failed as surely as one that exits non-zero.
    bool failed() const { return !started || signalled || exit_status != 0; }
};

// Starts the program file at `path` with `arguments` as its whole argument vector (argument 0
// included), passing the environment on, and waits for it to end.
ProgramOutcome run_program(const std::string& path, const std::vector<std::string>& arguments);

// An exclusive advisory lock on the current directory, held while the object lives, so that
// programs sharing fixed file names in that directory take turns. Not inherited by started
// programs.
class CurrentDirectoryLock {
  public:
    CurrentDirectoryLock();
    ~CurrentDirectoryLock();
    CurrentDirectoryLock(const CurrentDirectoryLock&) = delete;
    CurrentDirectoryLock& operator=(const CurrentDirectoryLock&) = delete;

    bool held() const { return descriptor_ >= 0; }
    int error() const { return error_; }  // errno value when the lock could not be taken

  private:
    int descriptor_ = -1;
    int error_ = 0;
};

}  // namespace host
