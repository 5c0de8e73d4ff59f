/*
 * Checks how the command line becomes options, and what a run does when it cannot. The parser
 * returns either options or a problem text, and the run turns that problem into a message, a usage
 * line and a status.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sim/options.hpp"
#include "sim/session.hpp"

namespace ksim {
namespace {

TEST(Options, ReadsEveryOption) {
    // The arguments come without the program name, unlike those given to run further down.
    ParsedOptions p = parse_options({"-v", "-t", "-c", "5000", "-p", "a.map", "a.mik"});
    ASSERT_TRUE(p.options.has_value()) << p.problem;
    EXPECT_TRUE(p.options->verbose);
    EXPECT_TRUE(p.options->trace);
    EXPECT_EQ(p.options->cycle_limit, 5000u);
    EXPECT_EQ(p.options->map_path, "a.map");
    EXPECT_EQ(p.options->image_path, "a.mik");
}

TEST(Options, DefaultsAllowAnyTestProgram) {
    ParsedOptions p = parse_options({"a.mik"});
    ASSERT_TRUE(p.options.has_value());
    EXPECT_FALSE(p.options->verbose);
    EXPECT_EQ(p.options->cycle_limit, 1'000'000'000u);
}

TEST(Options, RefusesWhatItCannotUse) {
    // With no arguments at all there are no options but also no problem text, which sets that case
    // apart from a line that is wrong.
    struct Case {
        std::vector<std::string> arguments;
        const char* problem;
    } cases[] = {
        {{}, ""},
        {{"-v"}, "no image file"},
        {{"-x", "a.mik"}, "unknown option: -x"},
        {{"a.mik", "b.mik"}, "more than one image: b.mik"},
        {{"a.mik", "-c"}, "-c needs a number of cycles"},
        {{"-c", "12x", "a.mik"}, "bad cycle limit: 12x"},
        {{"-c", "-5", "a.mik"}, "bad cycle limit: -5"},
        {{"-c", "99999999999999999999999", "a.mik"}, "bad cycle limit: 99999999999999999999999"},
        {{"a.mik", "-p"}, "-p needs a map file"},
    };
    // A cycle limit must be a number from end to end and must fit: 12x is not cut to 12, and -5
    // does not wrap to a huge unsigned value.
    for (const Case& c : cases) {
        ParsedOptions p = parse_options(c.arguments);
        EXPECT_FALSE(p.options.has_value()) << c.problem;
        EXPECT_EQ(p.problem, c.problem);
    }
}

// A command line that cannot be used ends the run before any image is read: the problem and
// the usage line on standard error, nothing on the program's output.
TEST(Options, ARefusedCommandLineEndsTheRunWithTheUsageLine) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run({"ksim", "-x", "a.mik"}, in, out, err), kStatusNotStarted);
    // Compares the whole stream, so any extra output would fail too.
    EXPECT_EQ(err.str(), "ksim: unknown option: -x\n" + std::string(kUsage) + "\n");
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace ksim
