#include "host/files.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace host {

std::string error_text(int error_number) {
    return std::strerror(error_number);
}

namespace {

// A directory opens as a stream on POSIX but cannot be read; callers want the error at open.
int directory_error(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return EISDIR;
    return 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> read_file(const std::string& path, int* error) {
    int dir_error = directory_error(path);
    std::ifstream in;
    if (dir_error == 0) {
        errno = 0;
        in.open(path, std::ios::binary);
    }
    if (dir_error != 0 || !in.is_open()) {
        if (error != nullptr)
            *error = dir_error != 0 ? dir_error : (errno != 0 ? errno : ENOENT);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error != nullptr)
            *error = errno != 0 ? errno : EIO;
        return std::nullopt;
    }
    return bytes;
}

bool TextReader::open(const std::string& path) {
    line_number_ = 0;
    error_ = directory_error(path);
    if (error_ != 0)
        return false;
    errno = 0;
    in_.open(path, std::ios::binary);
    if (!in_.is_open()) {
        error_ = errno != 0 ? errno : ENOENT;
        return false;
    }
    return true;
}

std::optional<std::string> TextReader::next_line() {
    if (!in_.is_open() || error_ != 0)
        return std::nullopt;
    std::string line;
    if (!std::getline(in_, line)) {
        if (in_.bad())
            error_ = errno != 0 ? errno : EIO;
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    ++line_number_;
    return line;
}

std::optional<std::string> TextReader::next_line(std::size_t limit) {
    if (!in_.is_open() || error_ != 0)
        return std::nullopt;
    // The file buffer throws on a failed read (EIO), where the stream itself would only fail.
    try {
        return next_piece(limit);
    } catch (const std::ios_base::failure& failure) {
        error_ = errno != 0 ? errno : EIO;
        return std::nullopt;
    }
}

std::optional<std::string> TextReader::next_piece(std::size_t limit) {
    // The stream's own getline copies whole runs of the buffer; it stores at most `limit`
    // bytes, consumes the LF that ends them, and fails (without consuming) when the line goes on.
    std::string line(limit + 1, '\0');
    errno = 0;
    in_.getline(line.data(), static_cast<std::streamsize>(limit + 1));
    std::size_t taken = static_cast<std::size_t>(in_.gcount());
    if (in_.bad()) {
        error_ = errno != 0 ? errno : EIO;
        return std::nullopt;
    }
    bool at_end = in_.eof();
    bool ended = !in_.fail() && !at_end;  // the LF was read and counted in gcount
    if (taken == 0 && at_end) {
        in_.setstate(std::ios::eofbit);
        return std::nullopt;
    }
    line.resize(ended ? taken - 1 : taken);
    cut_ = !ended && !at_end;
    in_.clear(at_end ? std::ios::eofbit : std::ios::goodbit);
    if (cut_) {
        // A CR LF just past the limit is still this line's end.
        std::streambuf* buffer = in_.rdbuf();
        if (buffer->sgetc() == '\r') {
            buffer->sbumpc();
            if (buffer->sgetc() == '\n') {
                buffer->sbumpc();
                cut_ = false;
            } else {
                buffer->sungetc();
            }
        }
    } else if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (!continues_)
        ++line_number_;
    continues_ = cut_;
    return line;
}

bool remove_file(const std::string& path) {
    return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

bool is_regular_file(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::tm local_time_now() {
    std::time_t now = std::time(nullptr);
    std::tm result{};
    localtime_r(&now, &result);
    return result;
}

}  // namespace host
