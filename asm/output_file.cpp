/*
 * Buffers each output in a temporary stream and replaces the named file when the run commits.
 * open() takes the descriptor and the spool, write() and print() append to the spool, and then
 * either commit() copies it over the file or discard() drops it and may remove the file. Errors
 * leave as a thrown FatalExit, after which path_ and created_ still tell discard() what it has to
 * clean up. Outputs pairs the object file with the listing and matches input paths against both by
 * file identity, not by name.
 */
#include "asm/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <vector>

#include "asm/errors.hpp"
#include "host/files.hpp"

namespace kasm {

namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

// Callers set errno to 0 first, because stdio calls need not set it; a stale value would otherwise
// be reported as the reason.
int error_or(int fallback) {
    return errno != 0 ? errno : fallback;
}

// Opens without truncating. O_EXCL first tells whether this run creates the file; a name that
// exists is opened as it is, and one that vanished in between (or a dangling link) is created.
int open_untruncated(const std::string& path, bool* created) {
    constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
    *created = false;
    int fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
        *created = true;
        return fd;
    }
    if (errno != EEXIST)
        return -1;
    fd = ::open(path.c_str(), kFlags);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    fd = ::open(path.c_str(), kFlags | O_CREAT, 0666);
    *created = fd >= 0;
    return fd;
}

// write() may take fewer bytes than asked: if it accepts 4096 of 65536, the loop goes on at offset
// 4096 with 61440 left. A call interrupted by a signal is repeated.
bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

void file_fatal(const char* message, const std::string& path, const std::string& reason) {
    FatalExit fatal = fatal_error(message);
    fatal.err_text = path + ": " + reason + "\n";
    throw fatal;
}

OutputFile::~OutputFile() {
    close();
}

// Resetting both members makes this repeatable, so the destructor may run after commit() or
// discard(). Closing the spool also deletes it, as it comes from tmpfile().
void OutputFile::close() {
    if (spool_ != nullptr)
        std::fclose(spool_);
    spool_ = nullptr;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void OutputFile::open(const std::string& path) {
    close();
    path_ = path;
    identity_.reset();
    is_input_ = false;
    if (int refusal = host::output_refusal(path))
        file_fatal(role_.open_failure, path, host::error_text(refusal));
    errno = 0;
    fd_ = open_untruncated(path, &created_);
    if (fd_ < 0)
        file_fatal(role_.open_failure, path, host::error_text(error_or(EIO)));
    struct stat info;
    // When fstat() fails, identity_ stays empty and named_by() cannot match this output.
    if (::fstat(fd_, &info) == 0)
        identity_ = host::FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                                       static_cast<std::uint64_t>(info.st_ino)};
    errno = 0;
    spool_ = std::tmpfile();
    if (spool_ == nullptr)
        file_fatal(role_.open_failure, path, host::error_text(error_or(EIO)));
}

void OutputFile::write_failed(int error) {
    file_fatal(role_.write_failure, path_, host::error_text(error));
}

void OutputFile::write(std::string_view text) {
    if (spool_ == nullptr || text.empty())
        return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), spool_) != text.size())
        write_failed(error_or(EIO));
}

void OutputFile::print(const char* format, ...) {
    char small[256];
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    // The first vsnprintf() uses up args, so a second formatting pass needs its own copy.
    va_copy(again, args);
    int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        write_failed(EINVAL);
    }
    // The length excludes the terminator: 255 characters fit in the buffer, 256 take the second
    // pass.
    if (static_cast<std::size_t>(length) < sizeof small) {
        va_end(again);
        write(std::string_view(small, static_cast<std::size_t>(length)));
        return;
    }
    std::vector<char> large(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    va_end(again);
    write(std::string_view(large.data(), static_cast<std::size_t>(length)));
}

void OutputFile::commit() {
    if (!is_open())
        return;
    errno = 0;
    // Flushing first shows a spool that could not be stored before the named file is truncated.
    if (std::fflush(spool_) != 0)
        write_failed(error_or(EIO));
    struct stat info;
    if (::fstat(fd_, &info) != 0)
        write_failed(error_or(EIO));
    // Only a regular file has contents to replace; a device or pipe is written in place.
    if (S_ISREG(info.st_mode) && ::ftruncate(fd_, 0) != 0)
        write_failed(error_or(EIO));
    std::rewind(spool_);
    std::vector<char> chunk(kCopyChunk);
    for (;;) {
        std::size_t got = std::fread(chunk.data(), 1, chunk.size(), spool_);
        if (got > 0 && !write_all(fd_, chunk.data(), got))
            write_failed(error_or(EIO));
        // A short read means end or error, and ferror() below tells which. A spool of exactly 128
        // KiB takes two full reads and a third that returns 0.
        if (got < chunk.size())
            break;
    }
    if (std::ferror(spool_))
        write_failed(EIO);
    std::fclose(spool_);
    spool_ = nullptr;
    int fd = fd_;
    // Cleared before closing, so that a failing close is not followed by a second one on the same
    // descriptor number.
    fd_ = -1;
    if (::close(fd) != 0)
        write_failed(error_or(EIO));
}

void OutputFile::discard(bool inputs_read) {
    close();
    if (path_.empty())
        return;
    // An input may still be this file as long as not all inputs were read; only a file this
    // run made is surely not one of them then.
    if (created_ || (inputs_read && !is_input_))
        host::discard_output(path_);
    // An empty path turns a repeated discard into a no-op. commit() leaves the path set, so
    // discard_all() can still remove an object file already written when the listing then fails.
    path_.clear();
}

OutputFile* Outputs::named_by(const std::string& input_path) {
    std::optional<host::FileIdentity> input = host::identity_of(input_path);
    if (!input)
        return nullptr;
    for (OutputFile* output : {&object, &listing})
        if (output->is_open() && output->identity() == input)
            return output;
    return nullptr;
}

void Outputs::commit(bool succeeded) {
    if (succeeded)
        object.commit();
    else
        object.discard(inputs_read);
    listing.commit();
}

void Outputs::discard_all() {
    object.discard(inputs_read);
    listing.discard(inputs_read);
}

}  // namespace kasm
