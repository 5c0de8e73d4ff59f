// Advisory locks on the sources of one run. Every name the driver derives from a source (its
// ".asm", ".rel" and ".lst") lies beside it, so two drivers building the same source at once
// (make -j) would overwrite and delete each other's files, and a link could read an object
// that another driver is rewriting. Each driver therefore holds an exclusive lock on every
// source it names, from before the first pass until the link has ended; drivers with other
// sources are not held up. The locks are taken in the order of the files' identities, so that
// two drivers naming shared sources in different orders cannot wait for each other; the
// driver takes its directory lock only while it holds these, never the other way round.
#pragma once

#include <string>
#include <vector>

namespace kdrive {

// One source that could not be locked, and why.
struct UnlockedSource {
    std::string name;
    int error = 0;  // errno value
};

class SourceLocks {
  public:
    // Locks every regular file among the names (each file once, whatever names it); names that
    // cannot be opened are passed over, since the program that reads them reports them.
    explicit SourceLocks(const std::vector<std::string>& sources);
    ~SourceLocks();
    SourceLocks(const SourceLocks&) = delete;
    SourceLocks& operator=(const SourceLocks&) = delete;

    const std::vector<UnlockedSource>& unlocked() const { return unlocked_; }

  private:
    std::vector<int> descriptors_;
    std::vector<UnlockedSource> unlocked_;
};

}  // namespace kdrive
