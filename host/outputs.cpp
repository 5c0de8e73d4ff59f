/*
 * Judges output paths by what stat reports: two paths are one file when device and inode agree.
 * The identity checks and output_refusal follow symbolic links, while discard_output looks at the
 * link itself.
 */
#include "host/outputs.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host {

std::optional<FileIdentity> identity_of(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino)};
}

bool same_file(const std::string& a, const std::string& b) {
    std::optional<FileIdentity> first = identity_of(a);
    if (!first)
        return false;
    std::optional<FileIdentity> second = identity_of(b);
    return second && *first == *second;
}

std::optional<std::string> input_named_as_output(const std::string& output,
                                                 const std::vector<std::string>& inputs) {
    std::optional<FileIdentity> out = identity_of(output);
    // Without this return, a missing output would compare equal to a missing input, both being
    // nullopt.
    if (!out)
        return std::nullopt;
    for (const std::string& input : inputs)
        if (identity_of(input) == out)
            return input;
    return std::nullopt;
}

int output_refusal(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return 0;
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    return 0;
}

void discard_output(const std::string& path) {
    struct stat info;
    // lstat does not follow links, so a symbolic link fails the regular-file test and both the
    // link and its target stay.
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ::unlink(path.c_str());
}

}  // namespace host
