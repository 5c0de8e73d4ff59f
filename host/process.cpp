/*
 * Locates and runs other programs through POSIX calls, reporting failures as errno values or empty
 * optionals. The directory from running_program_directory can serve as find_program's first place
 * to look, and the path found there can go to run_program, which blocks until the child ends.
 * CurrentDirectoryLock stands apart and ties an flock to the lifetime of one open descriptor.
 */
#include "host/process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

extern char** environ;

namespace host {

namespace {

std::optional<std::string> resolved_path(const char* path) {
    // Given a null buffer, realpath allocates the result, which is copied and then freed here.
    char* resolved = ::realpath(path, nullptr);
    if (resolved == nullptr)
        return std::nullopt;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

// 0 when the path is a regular file that may be executed, else the errno value that says why.
int executable_file_error(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return EACCES;
    if (::access(path.c_str(), X_OK) != 0)
        return errno;
    return 0;
}

}  // namespace

std::string join_path(const std::string& directory, const std::string& name) {
    if (directory.empty())
        return name;
    if (directory.back() == '/')
        return directory + name;
    return directory + "/" + name;
}

std::string parent_directory(const std::string& path) {
    std::string::size_type end = path.size();
    while (end > 1 && path[end - 1] == '/')
        --end;  // trailing slashes name the same entry
    // For "/a/b//" `end` has stopped at 4, so the search runs back from index 3, finds the slash
    // at 2 and the result is "/a". For an empty path `end - 1` wraps to npos, nothing is found and
    // the result is ".".
    std::string::size_type slash = path.rfind('/', end - 1);
    if (slash == std::string::npos)
        return ".";
    // A run of slashes counts as one separator: "a//b" gives "a", not "a/".
    while (slash > 0 && path[slash - 1] == '/')
        --slash;
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> running_program_directory(const char* argv0) {
    std::optional<std::string> self = resolved_path("/proc/self/exe");
    // A bare name says nothing about where the program lies; realpath would look for it in the
    // current directory.
    if (!self && argv0 != nullptr && std::string(argv0).find('/') != std::string::npos) {
        self = resolved_path(argv0);
    }
    if (!self)
        return std::nullopt;
    return parent_directory(*self);
}

ProgramLookup find_program(const std::string& name, const std::string& own_directory,
                           const std::string& search_path) {
    std::vector<std::string> directories;
    if (!own_directory.empty())
        directories.push_back(own_directory);
    std::string::size_type start = 0;
    // "/a::/b" adds "/a", passes over the empty entry at 3, then adds "/b"; the last entry sets
    // `start` to size + 1, which ends the loop.
    while (start <= search_path.size() && !search_path.empty()) {
        std::string::size_type colon = search_path.find(':', start);
        if (colon == std::string::npos)
            colon = search_path.size();
        if (colon > start)
            directories.push_back(search_path.substr(start, colon - start));
        start = colon + 1;
    }

    ProgramLookup lookup;
    lookup.error = ENOENT;
    for (const std::string& directory : directories) {
        std::string candidate = join_path(directory, name);
        int error = executable_file_error(candidate);
        if (error == 0) {
            lookup.path = candidate;
            lookup.error = 0;
            return lookup;
        }
        // Like a shell: a file that is there but may not be run is worth reporting when
        // nothing runnable turns up later.
        if (error == EACCES)
            lookup.error = EACCES;
    }
    return lookup;
}

ProgramOutcome run_program(const std::string& path, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers lead into the caller's strings, which stay alive and unchanged until the call
    // returns.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    ProgramOutcome outcome;
    pid_t child = 0;
    // posix_spawn returns its error number directly, so errno is not consulted.
    int error = ::posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        outcome.start_error = error;
        return outcome;
    }
    outcome.started = true;

    int status = 0;
    // A signal that interrupts the wait is no result, so EINTR waits again.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            // The child is lost to us; its result is unknown, which is no success.
            outcome.signalled = false;
            // `started` is already true, so this non-zero status is what makes failed() report the
            // loss.
            outcome.exit_status = -1;
            return outcome;
        }
    }
    if (WIFSIGNALED(status)) {
        outcome.signalled = true;
        outcome.exit_status = WTERMSIG(status);
    } else {
        outcome.exit_status = WEXITSTATUS(status);
    }
    return outcome;
}

CurrentDirectoryLock::CurrentDirectoryLock() {
    // An flock lasts while any copy of its descriptor is open; close-on-exec keeps a started
    // program from holding the lock after this object is gone.
    descriptor_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) {
        error_ = errno;
        return;
    }
    while (::flock(descriptor_, LOCK_EX) != 0) {
        if (errno == EINTR)
            continue;
        // Saved before close, which may change errno; the descriptor then goes back to -1 so that
        // held() is false and the destructor closes nothing.
        error_ = errno;
        ::close(descriptor_);
        descriptor_ = -1;
        return;
    }
}

CurrentDirectoryLock::~CurrentDirectoryLock() {
    if (descriptor_ >= 0)
        ::close(descriptor_);  // closing the descriptor drops the lock
}

}  // namespace host
