/*
 * Carries stream output to a file descriptor and keeps the first errno in Buffer::error.
 * Characters collect until overflow, sync or close drains them; open must come first, as it
 * supplies the descriptor and clears the error.
 */
#include "link/output_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "host/outputs.hpp"

namespace klink {

bool OutputFile::Buffer::drain() {
    const char* next = pbase();
    while (error == 0 && next < pptr()) {
        ssize_t written = ::write(fd, next, static_cast<std::size_t>(pptr() - next));
        // A short write goes on from where it stopped, EINTR tries again, and a write of 0 bytes
        // becomes EIO so that the loop ends.
        if (written > 0)
            next += written;
        else if (written < 0 && errno == EINTR)
            continue;
        else
            error = written < 0 ? errno : EIO;
    }
    empty();
    return error == 0;
}

OutputFile::Buffer::int_type OutputFile::Buffer::overflow(int_type c) {
    if (!drain())
        return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

OutputFile::~OutputFile() {
    close();
}

int OutputFile::open(const std::string& path) {
    if (int refusal = host::output_refusal(path))
        return refusal;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    buffer_.fd = fd;
    buffer_.error = 0;
    path_ = path;
    stream_.clear();
    return 0;
}

int OutputFile::close() {
    // A second close, such as the destructor's, returns the kept error and leaves the descriptor
    // alone.
    if (!is_open())
        return buffer_.error;
    buffer_.drain();
    if (::close(buffer_.fd) != 0 && buffer_.error == 0)
        buffer_.error = errno;
    buffer_.fd = -1;
    return buffer_.error;
}

}  // namespace klink
