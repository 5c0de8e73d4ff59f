#include "driver/source_locks.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <tuple>

namespace kdrive {

namespace {

struct OpenSource {
    int descriptor;
    std::uint64_t device;
    std::uint64_t inode;
    const std::string* name;
};

// A descriptor of the regular file, or -1. O_NONBLOCK keeps a pipe from stalling the open.
int open_regular_file(const std::string& path, struct stat& info) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// 0 when the exclusive lock is held, else the errno value.
int lock_exclusively(int descriptor) {
    while (::flock(descriptor, LOCK_EX) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

}  // namespace

SourceLocks::SourceLocks(const std::vector<std::string>& sources) {
    std::vector<OpenSource> files;
    for (const std::string& source : sources) {
        struct stat info;
        int descriptor = open_regular_file(source, info);
        if (descriptor >= 0) {
            files.push_back({descriptor, static_cast<std::uint64_t>(info.st_dev),
                             static_cast<std::uint64_t>(info.st_ino), &source});
        }
    }
    auto identity = [](const OpenSource& file) { return std::tie(file.device, file.inode); };
    std::stable_sort(files.begin(), files.end(), [&](const OpenSource& a, const OpenSource& b) {
        return identity(a) < identity(b);
    });
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A second descriptor of a file already locked here would wait for this very driver.
        if (i > 0 && identity(files[i]) == identity(files[i - 1])) {
            ::close(files[i].descriptor);
            continue;
        }
        if (int error = lock_exclusively(files[i].descriptor); error != 0) {
            unlocked_.push_back({*files[i].name, error});
            ::close(files[i].descriptor);
            continue;
        }
        descriptors_.push_back(files[i].descriptor);
    }
}

SourceLocks::~SourceLocks() {
    for (int descriptor : descriptors_)
        ::close(descriptor);  // closing a descriptor drops its lock
}

}  // namespace kdrive
