// The driver's sequence and its limits, with a launcher that records instead of starting.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <sstream>

#include "driver/driver.hpp"
#include "driver/run.hpp"
#include "scratch_directory.hpp"

namespace kdrive {
namespace {

// Probes through a new descriptor, which conflicts with a lock taken through another one even
// within this process. For a missing file open gives -1 and flock fails with EBADF, so the answer
// is false. A lock won by the probe ends with the close.
bool is_locked(const char* path, int flags) {
    int descriptor = ::open(path, O_RDONLY | flags);
    bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return locked;
}

bool directory_is_locked() {
    return is_locked(".", O_DIRECTORY);
}

// The file a program writes, as the real one would name it (the assembly file of kgen, the
// object after kasm's "-o", klink's image); empty for a vector the test made up.
std::string output_of(const ArgumentVector& arguments) {
    if (arguments[0] == "kgen.exe" && arguments.size() > 3)
        return arguments[3];
    if (arguments[0] == "kasm.exe" && arguments.size() > 3 && arguments[2] == "-o")
        return arguments[3];
    // The image name comes from the driver's own klink_output_of, so the default a.mik and a named
    // image are both covered.
    if (arguments[0] == "klink.exe")
        return klink_output_of(arguments);
    return {};
}

// Records every vector and writes the program's output file; results are chosen per program
// name (argument 0).
class RecordingLauncher : public Launcher {
  public:
    // The lock states are sampled during the call, since they may have changed by the time run
    // returns. The output file is written before the result is looked up, so a program set to fail
    // leaves a file behind as well, which the tests of failed steps rely on. A program without an
    // entry in results succeeds.
    LaunchResult launch(const ArgumentVector& arguments) override {
        calls.push_back(arguments);
        locked_during.push_back(directory_is_locked());
        source_locked_during.push_back(is_locked("a.c", 0));
        if (std::string output = output_of(arguments); !output.empty())
            ScratchDirectory::write(output, "written by " + arguments[0] + "\n");
        auto chosen = results.find(arguments[0]);
        if (chosen == results.end())
            return LaunchResult{true, 0, false, 0};
        return chosen->second;
    }
    std::vector<ArgumentVector> calls;
    std::vector<bool> locked_during;
    std::vector<bool> source_locked_during;
    std::map<std::string, LaunchResult> results;
};

// The program started, there was no start error, it failed, and its status was 1.
const LaunchResult kFailed{true, 0, true, 1};

class DriverRun : public ::testing::Test {
  protected:
    // Messages from sorting go to a stream that is dropped, so out_ and err_ hold just what the
    // step under test prints. The error count is still passed on.
    DriverContext context_for(const std::vector<std::string>& arguments) {
        std::ostringstream classify_out;
        Classification sorted = classify_arguments(arguments, classify_out);
        return DriverContext{sorted.invocation, sorted.errors,      out_, err_,
                             launcher_,         "/k/lib/krtlib.lib"};
    }
    // The whole run as main() does it, the driver in /k/bin; the exit code.
    int run(const std::vector<std::string>& arguments) {
        std::vector<std::string> command{"kdrive"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        // The qualification is needed because the fixture's own run hides the function of the
        // namespace.
        return kdrive::run(command, out_, err_, launcher_, "/k/bin");
    }
    std::vector<std::string> programs() const {
        std::vector<std::string> names;
        for (const ArgumentVector& call : launcher_.calls)
            names.push_back(call[0]);
        return names;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    ScratchDirectory scratch_;
    std::ostringstream out_;
    std::ostringstream err_;
    RecordingLauncher launcher_;
};

using Names = std::vector<std::string>;

TEST_F(DriverRun, TheDirectoryIsLockedAroundTheCompilerPassesAndTheDefaultDirectives) {
    ScratchDirectory::write("a.c", "");
    EXPECT_EQ(run({"-nh", "a.c"}), 0);
    EXPECT_EQ(programs(), (Names{"kfront.exe", "kgen.exe", "kasm.exe", "klink.exe"}));
    // One entry per program, in the order above. The two compiler passes and a link through
    // default.dir work with shared file names and need the lock; kasm does not.
    EXPECT_EQ(launcher_.locked_during, (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(directory_is_locked());
    EXPECT_FALSE(ScratchDirectory::exists("default.dir"));

    // A directive file of the user's own is no shared name: the link runs unlocked.
    launcher_.locked_during.clear();
    EXPECT_EQ(run({"-nh", "a.rel", "my.dir"}), 0);
    EXPECT_EQ(launcher_.locked_during, (std::vector<bool>{false}));
}

TEST_F(DriverRun, EverySourceStaysLockedUntilTheLinkHasEnded) {
    ScratchDirectory::write("a.c", "");
    ScratchDirectory::write("b.asm", "");
    ::link("a.c", "same.c");  // one file under two names is locked once
    // Locking same.c separately would collide with the lock already held on a.c, as both names
    // lead to one file. The missing source must not stop the run at the locking stage.
    EXPECT_EQ(run({"-nh", "b.asm", "a.c", "same.c", "missing.c"}), 0);
    ASSERT_EQ(launcher_.source_locked_during.size(), launcher_.calls.size());
    for (bool locked : launcher_.source_locked_during)
        EXPECT_TRUE(locked);
    EXPECT_FALSE(is_locked("a.c", 0));
    EXPECT_FALSE(is_locked("b.asm", 0));
    // C sources are handled before assembly sources, although b.asm was given first.
    EXPECT_EQ(out_.str(), "a.c:\nsame.c:\nmissing.c:\nb.asm:\n");
}

// Each failed step, whether it exited with a status or died by a signal, leaves nothing that
// a later step or make would take for its finished output; the run fails.
TEST_F(DriverRun, AFailedStepLeavesNoOutputBehind) {
    const LaunchResult killed{true, 0, true, 15};
    struct Case {
        std::string program;
        LaunchResult result;
        Names arguments;
        std::string output;
    };
    // The cases cover an intermediate a.asm, the same file as the final product under "-S",
    // objects from both kinds of source, and images with a given and with the default name.
    for (const Case& c : std::vector<Case>{
             {"kgen.exe", kFailed, {"-nh", "a.c"}, "a.asm"},
             {"kgen.exe", kFailed, {"-nh", "-S", "a.c"}, "a.asm"},
             {"kasm.exe", killed, {"-nh", "-c", "b.asm"}, "b.rel"},
             {"kasm.exe", kFailed, {"-nh", "-c", "a.c"}, "a.rel"},
             {"klink.exe", kFailed, {"-nh", "x.rel", "out.mik"}, "out.mik"},
             {"klink.exe", killed, {"-nh", "x.rel"}, "a.mik"},
             {"klink.exe", kFailed, {"-nh", "x.rel", "-o", "other.mik"}, "other.mik"},
         }) {
        // Assigning the whole map drops the failure chosen for the previous case.
        launcher_.results = {{c.program, c.result}};
        EXPECT_EQ(run(c.arguments), 1) << c.program << " " << c.output;
        // The launcher did write this file before reporting failure, so its absence shows that the
        // driver removed it.
        EXPECT_FALSE(ScratchDirectory::exists(c.output)) << c.program << " " << c.output;
    }
}

TEST_F(DriverRun, AFailedStepNeverRemovesAFileTheUserNamed) {
    ScratchDirectory::write("x.rel", "object\n");
    ::link("x.rel", "image.mik");  // the image is the object under another name
    // The failed link would normally have its image removed. Here the image is also an input,
    // which comparing the two names as text would not reveal.
    launcher_.results["klink.exe"] = kFailed;
    EXPECT_EQ(run({"-nh", "x.rel", "image.mik"}), 1);
    EXPECT_TRUE(ScratchDirectory::exists("x.rel"));
    EXPECT_TRUE(ScratchDirectory::exists("image.mik"));
}

TEST_F(DriverRun, SixtyTwoArgumentsMayBeStartedButNotSixtyThree) {
    // klink gets "-nh", "-d" and "default.dir" before the other files.
    Names sixty_two{"-nh", "-c"};
    for (int i = 0; i < 59; ++i)
        sixty_two.push_back("o");
    // "-c" is an option for the driver and does not reach klink. The vector is therefore
    // "klink.exe", "-nh", "-d", "default.dir" and 59 names: 63 elements, or 62 arguments after the
    // program name.
    DriverContext fits = context_for(sixty_two);
    ArgumentVector vector = klink_vector(fits.invocation, "default.dir");
    ASSERT_EQ(vector.size(), 63u);
    EXPECT_TRUE(start_program(fits, vector).has_value());

    vector.push_back("o");
    EXPECT_FALSE(start_program(fits, vector).has_value());
    EXPECT_EQ(err_.str(), "kdrive: too many arguments for klink.exe (at most 62)\n");
    // The refused vector never reached the launcher; the one call is the earlier success.
    EXPECT_EQ(launcher_.calls.size(), 1u);
}

TEST_F(DriverRun, OneHundredTwentySevenCharactersMayBeStartedButNotMore) {
    DriverContext context = context_for({});
    // The count includes the program name but no separating blanks: 8 + 118 + 1 = 127. Replacing
    // "y" with "yz" makes 128.
    std::string long_name(127 - 8 - 1, 'x');  // "kasm.exe" and a blank-free "y"
    EXPECT_TRUE(start_program(context, {"kasm.exe", long_name, "y"}).has_value());
    EXPECT_FALSE(start_program(context, {"kasm.exe", long_name, "yz"}).has_value());
    // The message lists the arguments without the program name, each followed by a blank.
    EXPECT_EQ(err_.str(), "kdrive: command line too long\n" + long_name + " yz \n");
    EXPECT_EQ(launcher_.calls.size(), 1u);
}

TEST_F(DriverRun, AProgramThatCannotBeStartedEndsTheRunAtOnce) {
    launcher_.results["kgen.exe"] = LaunchResult{false, ENOENT, true, 0};
    EXPECT_EQ(run({"-nh", "a.c", "b.c"}), 1);
    // Unlike a program that ran and failed, one that cannot be started stops everything: b.c never
    // reaches kfront. The 2 in the message is the value of ENOENT.
    EXPECT_EQ(programs(), (Names{"kfront.exe", "kgen.exe"}));
    EXPECT_EQ(err_.str(), "kdrive: can't run kgen.exe. MS-DOS error 2\n");
}

TEST_F(DriverRun, AFailedAssemblyAddsNoObjectAndStopsTheLink) {
    launcher_.results["kasm.exe"] = kFailed;
    EXPECT_EQ(run({"-nh", "a.asm"}), 1);
    // The missing klink call shows that one failed step is enough to withhold the link.
    EXPECT_EQ(programs(), (Names{"kasm.exe"}));
}

TEST_F(DriverRun, AFailedGenerationIsNotAssembledButTheNextSourceIs) {
    launcher_.results["kgen.exe"] = kFailed;
    EXPECT_EQ(run({"-nh", "a.c", "b.asm"}), 1);
    // The single kasm call is for b.asm. The link is left out even though that assembly succeeded.
    EXPECT_EQ(programs(), (Names{"kfront.exe", "kgen.exe", "kasm.exe"}));
    EXPECT_EQ(out_.str(), "a.c:\nb.asm:\n");
}

TEST_F(DriverRun, ALinkerNameGivenTwiceStopsTheLinkButNotTheCompilation) {
    // The error counted while sorting the arguments is remembered: compilation goes ahead, but the
    // link is skipped and the exit code is 1.
    EXPECT_EQ(run({"-nh", "a.c", "x.mik", "y.mik"}), 1);
    EXPECT_EQ(programs(), (Names{"kfront.exe", "kgen.exe", "kasm.exe"}));
}

TEST_F(DriverRun, ANamedDirectiveFileIsUsedAndLeftAlone) {
    ScratchDirectory::write("default.dir", "mine\n");
    // A directive file alone is enough to start the linker, without any source or object.
    EXPECT_EQ(run({"-nh", "my.dir"}), 0);
    ASSERT_EQ(launcher_.calls.size(), 1u);
    EXPECT_EQ(launcher_.calls[0], (ArgumentVector{"klink.exe", "-nh", "-d", "my.dir"}));
    EXPECT_TRUE(ScratchDirectory::exists("default.dir"));
}

TEST_F(DriverRun, ALibraryPathTooLongForItsLineIsReportedInsteadOfCut) {
    DriverContext context = context_for({"-nh"});
    // The path has 1 + 70 + 11 = 82 characters, so its line would take 8 + 82 + 1 = 91. The
    // context is changed directly because run would derive a short path from "/k/bin".
    context.shipped_library = "/" + std::string(70, 'd') + "/krtlib.lib";
    EXPECT_EQ(link_program(context), Flow::stop);
    EXPECT_EQ(out_.str(), "kdrive: can't write default linker directive file: the line \"LIBRARY " +
                              context.shipped_library +
                              "\" would be longer than the linker's 80 characters\n");
    // The length is checked before anything is written or started, so neither a call nor a
    // default.dir remains.
    EXPECT_TRUE(launcher_.calls.empty());
    EXPECT_FALSE(ScratchDirectory::exists("default.dir"));
}

}  // namespace
}  // namespace kdrive
