/*
 * Checks that a name table keeps one entry per spelling and can drop entries added after a
 * snapshot, and that command words end up in the right option fields. The name tests compare entry
 * addresses, not just texts. The option tests fill a fresh Options through parse_options, without
 * a program name, except the last one: it goes through run, which takes the program name as its
 * first word.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "link/messages.hpp"
#include "link/names.hpp"
#include "link/options.hpp"
#include "link/report.hpp"
#include "link/session.hpp"

namespace klink {
namespace {

TEST(NameTable, OneEntryPerNameAndFixedEntries) {
    NameTable names;
    NameEntry& a = names.intern("alpha");
    EXPECT_EQ(&names.intern("alpha"), &a);
    EXPECT_NE(&names.intern("Alpha"), &a);  // case matters
    EXPECT_EQ(names.free_entry().text, "*** free");
    EXPECT_EQ(names.unused_entry().text, "* unused");
    EXPECT_EQ(&names.intern("*"), &names.any_entry());
}

TEST(NameTable, RollBackDropsOnlyNewerEntries) {
    NameTable names;
    NameEntry& kept = names.intern("kept");
    NameTable::Snapshot snapshot = names.snapshot();
    names.intern("dropped");
    // A name already there at the snapshot gets no new entry here, so the rollback must leave it,
    // and its address, alone.
    names.intern("kept");
    names.roll_back(snapshot);
    EXPECT_EQ(names.find("dropped"), nullptr);
    EXPECT_EQ(names.find("kept"), &kept);
    EXPECT_EQ(names.intern("dropped").text, "dropped");  // can be made again
}

std::vector<std::string> args(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

TEST(Options, NamesGoToTheCurrentTargetList) {
    Options options;
    // After -l, plain names go to the libraries. -o takes just the one name q.mik, so w.obj still
    // lands in the libraries.
    ASSERT_TRUE(parse_options(args({"x.rel", "-l", "a.lib", "b.lib", "-o", "q.mik", "w.obj"}), options));
    EXPECT_EQ(options.user_files, std::vector<std::string>{"x.rel"});
    EXPECT_EQ(options.library_files, (std::vector<std::string>{"a.lib", "b.lib", "w.obj"}));
    EXPECT_EQ(options.output_file, "q.mik");
}

TEST(Options, LaterNamesReplaceEarlierOnes) {
    Options options;
    ASSERT_TRUE(parse_options(args({"-d", "a.dir", "-map", "a.map", "-o", "a2.mik", "-d", "b.dir", "-map",
                                    "b.map", "-o", "b.mik", "-v", "-nh"}),
                              options));
    EXPECT_EQ(options.directive_file, "b.dir");
    EXPECT_EQ(options.map_file, "b.map");
    EXPECT_EQ(options.output_file, "b.mik");
    EXPECT_TRUE(options.map && options.verbose && options.no_banner);
    EXPECT_TRUE(options.user_files.empty());
}

TEST(Options, OptionsAreCaseSensitiveAndTrailingOptionsTakeNoName) {
    Options options;
    // -V matches no option and is kept as a plain file name; -o as the last word finds no name and
    // leaves a.mik.
    ASSERT_TRUE(parse_options(args({"-V", "-o"}), options));
    EXPECT_FALSE(options.verbose);
    EXPECT_EQ(options.user_files, std::vector<std::string>{"-V"});
    EXPECT_EQ(options.output_file, "a.mik");
    Options with_d;
    ASSERT_TRUE(parse_options(args({"x.rel", "-d"}), with_d));
    EXPECT_FALSE(with_d.directive_file);
}

// The usage text on standard output and the fatal status, before any file is touched.
TEST(Options, UsageForNoArgumentsOrAMapWithoutName) {
    // A trailing -map ends in the usage text, unlike a trailing -o or -d, which parse_options
    // accepts.
    for (const std::vector<std::string>& command : {args({"klink"}), args({"klink", "x.rel", "-map"})}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(run(command, out, err), kExitFatal) << command.size();
        EXPECT_EQ(out.str(), msg::kUsage);
        EXPECT_EQ(err.str(), "");
    }
}

}  // namespace
}  // namespace klink
