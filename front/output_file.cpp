#include "front/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace kfront {

namespace {

constexpr std::size_t kCopyBlock = 64 * 1024;

// A scratch file in the host's temporary directory, opened for reading and writing and
// unlinked at once, so that it disappears with the stream whatever way the run ends.
int open_scratch(std::fstream& scratch) {
    std::error_code failure;
    std::filesystem::path dir = std::filesystem::temp_directory_path(failure);
    if (failure)
        dir = "/tmp";
    std::string name = (dir / "kfront-XXXXXX").string();
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    int fd = ::mkstemp(buffer.data());
    if (fd < 0)
        return errno;
    ::close(fd);
    errno = 0;
    scratch.open(buffer.data(), std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    int error = scratch.is_open() ? 0 : (errno != 0 ? errno : EIO);
    ::unlink(buffer.data());
    return error;
}

int write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace

OutputFile::~OutputFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

int OutputFile::open(const std::string& path) {
    // No O_TRUNC: the contents stay until commit(). A directory fails here with EISDIR.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0)
        return errno;
    struct stat info;
    regular_ = ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
    return open_scratch(scratch_);
}

int OutputFile::commit() {
    int error = 0;
    scratch_.flush();
    if (!scratch_.good())
        error = errno != 0 ? errno : EIO;
    // Only a regular file is emptied; a device or a pipe is written as it is.
    if (error == 0 && regular_ && ::ftruncate(fd_, 0) != 0)
        error = errno;
    if (error == 0) {
        scratch_.seekg(0);
        std::vector<char> block(kCopyBlock);
        while (error == 0) {
            errno = 0;
            scratch_.read(block.data(), static_cast<std::streamsize>(block.size()));
            std::size_t got = static_cast<std::size_t>(scratch_.gcount());
            if (got > 0)
                error = write_all(fd_, block.data(), got);
            if (scratch_.bad())
                error = errno != 0 ? errno : EIO;
            if (scratch_.eof())
                break;
        }
    }
    scratch_.close();
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

}  // namespace kfront
