/*
 * Collects text in pending_ and hands it to the descriptor once 8192 bytes have gathered, with
 * flush or close pushing out the rest. An errno kept in error_ stops later writing. The destructor
 * closes without flushing, so close must run first to save the tail and learn of failures.
 */
#include "codegen/asm_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kgen {
namespace {

constexpr std::size_t kWriteChunk = 8192;  // bytes collected before they are written out

}  // namespace

AsmFile::~AsmFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool AsmFile::open(const std::string& path) {
    errno = 0;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        error_ = errno ? errno : EACCES;
    return fd_ >= 0;
}

AsmFile& AsmFile::operator<<(std::string_view text) {
    // After a failure nothing more is written: the file is given up as a whole.
    if (fd_ < 0 || error_ != 0)
        return *this;
    pending_.append(text);
    if (pending_.size() >= kWriteChunk)
        write_out();
    return *this;
}

void AsmFile::write_out() {
    std::size_t done = 0;
    while (done < pending_.size() && error_ == 0) {
        // One call may take only part of the bytes, so done marks where the next resumes.
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            error_ = n < 0 ? errno : EIO;
    }
    pending_.clear();
}

bool AsmFile::flush() {
    if (fd_ >= 0 && error_ == 0)
        write_out();
    return error_ == 0;
}

bool AsmFile::close() {
    if (fd_ < 0)
        return error_ == 0;
    flush();
    // The descriptor is released even after a failed flush, whose error is kept.
    if (::close(fd_) != 0 && error_ == 0)
        error_ = errno;
    fd_ = -1;
    return error_ == 0;
}

}  // namespace kgen
