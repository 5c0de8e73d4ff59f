// The host layer for starting programs.
#include "host/process.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "scratch_directory.hpp"

namespace host {
namespace {

TEST(Paths, ParentDirectoryAndJoin) {
    // A trailing slash does not count as a level, a doubled slash counts as one, the root is its
    // own parent, and a name without a slash lies in ".".
    const std::pair<std::string, std::string> cases[] = {
        {"/a/b/kdrive", "/a/b"}, {"/a/b/", "/a"}, {"/kdrive", "/"}, {"/", "/"},
        {"kdrive", "."},         {"a//b", "a"},   {"", "."},
    };
    for (const auto& [path, parent] : cases)
        EXPECT_EQ(parent_directory(path), parent) << path;
    EXPECT_EQ(join_path("/a", "b"), "/a/b");
    EXPECT_EQ(join_path("/a/", "b"), "/a/b");
    EXPECT_EQ(join_path("", "b"), "b");
}

TEST(Paths, TheRunningProgramsDirectoryIsAbsolute) {
    std::optional<std::string> directory = running_program_directory(nullptr);
    ASSERT_TRUE(directory.has_value());
    EXPECT_EQ(directory->front(), '/');
}

// The mode is set explicitly because a file written through a stream gets no execute permission.
// Passing 0644 makes a file that exists but cannot be run.
void make_program(const std::string& path, mode_t mode = 0755) {
    ScratchDirectory::write(path, "#!/bin/sh\nexit 0\n");
    ::chmod(path.c_str(), mode);
}

class FindProgram : public ::testing::Test {
  protected:
    // The scratch directory is a member, so it is already the current directory when these
    // relative names are created.
    void SetUp() override {
        for (const char* dir : {"own", "p1", "p2"})
            std::filesystem::create_directory(dir);
    }
    std::string at(const std::string& relative) const { return scratch_.path() + "/" + relative; }
    ScratchDirectory scratch_;
};

TEST_F(FindProgram, TheDriversOwnDirectoryComesBeforePath) {
    make_program("own/kgen");
    make_program("p1/kgen");
    ProgramLookup found = find_program("kgen", at("own"), at("p1") + ":" + at("p2"));
    EXPECT_EQ(found.path, at("own/kgen"));
}

TEST_F(FindProgram, PathDirectoriesAreTriedInOrder) {
    make_program("p1/kasm");
    make_program("p2/kasm");
    make_program("p2/klink");
    std::string path = at("p1") + ":" + at("p2");
    EXPECT_EQ(find_program("kasm", at("own"), path).path, at("p1/kasm"));
    EXPECT_EQ(find_program("klink", at("own"), path).path, at("p2/klink"));
}

TEST_F(FindProgram, TheCurrentDirectoryIsNeverSearchedImplicitly) {
    make_program("kfront");  // a decoy among the sources
    // Empty entries (leading, doubled, trailing) mean the current directory to a shell.
    for (const std::string& path : {std::string(), std::string(":"), ":" + at("p1"),
                                    at("p1") + "::" + at("p2"), at("p2") + ":"}) {
        ProgramLookup found = find_program("kfront", at("own"), path);
        EXPECT_EQ(found.path, "") << "PATH=" << path;
        EXPECT_EQ(found.error, ENOENT) << "PATH=" << path;
    }
    // An empty own directory must not be read as the current one either, where the decoy lies.
    EXPECT_EQ(find_program("kfront", "", "").path, "");
}

TEST_F(FindProgram, FilesThatCannotBeRunArePassedOverAndReported) {
    make_program("own/kasm", 0644);
    std::filesystem::create_directory("p1/kasm");
    // Neither candidate qualifies: one lacks execute permission and the other is a directory. The
    // error is EACCES rather than ENOENT because the name was found.
    ProgramLookup blocked = find_program("kasm", at("own"), at("p1"));
    EXPECT_EQ(blocked.path, "");
    EXPECT_EQ(blocked.error, EACCES);

    make_program("p2/kasm");
    // A blocked candidate does not end the search; later PATH entries are still tried.
    EXPECT_EQ(find_program("kasm", at("own"), at("p1") + ":" + at("p2")).path, at("p2/kasm"));
}

// The first script reads its own argument vector from /proc, where a NUL ends each argument:
// "kfront.exe" and its NUL are 11 bytes, and tr turns the NUL into a colon. After the script text,
// "zero" becomes $0 and "a b;$c" becomes $1. A shell in between would split or expand the latter.
TEST(RunProgram, ExitStatusArgumentsAndSignals) {
    // Argument 0 is passed as given, and an argument reaches the program untouched by a shell.
    ProgramOutcome exact = run_program(
        "/bin/sh", {"kfront.exe", "-c",
                    "test \"$(head -c 11 /proc/$$/cmdline | tr '\\0' :)\" = kfront.exe: && "
                    "test \"$1\" = 'a b;$c'",
                    "zero", "a b;$c"});
    EXPECT_TRUE(exact.started);
    EXPECT_FALSE(exact.failed());

    ProgramOutcome three = run_program("/bin/sh", {"sh", "-c", "exit 3"});
    EXPECT_TRUE(three.started);
    EXPECT_EQ(three.exit_status, 3);
    EXPECT_TRUE(three.failed());

    ProgramOutcome killed = run_program("/bin/sh", {"sh", "-c", "kill -TERM $$"});
    EXPECT_TRUE(killed.signalled);
    // When a signal ended the program, exit_status holds the signal number, so it must be read
    // together with signalled.
    EXPECT_EQ(killed.exit_status, SIGTERM);
    EXPECT_TRUE(killed.failed());
}

TEST(RunProgram, AFileThatCannotBeStartedGivesTheSystemError) {
    ScratchDirectory scratch;
    ProgramOutcome missing = run_program(scratch.path() + "/nothing", {"nothing"});
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.start_error, ENOENT);
    EXPECT_TRUE(missing.failed());

    make_program("noscript");
    // Rewriting the file keeps its mode, so execute permission is still there and the start fails
    // on the format, not on access.
    ScratchDirectory::write("noscript", "exit 0\n");  // no "#!" line: not executable format
    ProgramOutcome garbage = run_program(scratch.path() + "/noscript", {"noscript"});
    EXPECT_FALSE(garbage.started);
    EXPECT_EQ(garbage.start_error, ENOEXEC);
}

// An flock lock belongs to the open file, not to the process, so a fresh descriptor conflicts even
// with a lock held by this same process. LOCK_NB turns waiting into EWOULDBLOCK. If the probe does
// get the lock, closing the descriptor gives it up again.
bool directory_is_locked() {
    int descriptor = ::open(".", O_RDONLY | O_DIRECTORY);
    bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return locked;
}

TEST(CurrentDirectoryLock, HeldWhileTheObjectLives) {
    ScratchDirectory scratch;
    EXPECT_FALSE(directory_is_locked());
    {
        CurrentDirectoryLock lock;
        EXPECT_TRUE(lock.held());
        EXPECT_TRUE(directory_is_locked());
    }
    EXPECT_FALSE(directory_is_locked());
}

}  // namespace
}  // namespace host
