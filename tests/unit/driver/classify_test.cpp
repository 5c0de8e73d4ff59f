/*
 * Checks how classify_arguments turns a raw argument list into an Invocation: option flags, names
 * grouped by extension, the names meant for the linker, and the limits that end a run. The tests
 * pass their lists through one helper, which captures the printed messages beside the returned
 * Classification, so that result and wording can be compared together. Two outcomes are kept
 * apart: a repeated linker name raises the error count and leaves fatal unset, while an exceeded
 * limit sets fatal. No test creates the files it names.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/invocation.hpp"

namespace kdrive {
namespace {

struct Sorted {
    Classification result;
    std::string output;
};

Sorted sort(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    Classification result = classify_arguments(arguments, out);
    return {result, out.str()};
}

using Names = std::vector<std::string>;

TEST(Classify, EveryOptionSetsItsOwnFlagAndOnlyWhenSpelledExactly) {
    Sorted all = sort({"-ns", "-S", "-ni", "-c", "-v", "-list", "-al", "-nh", "-np"});
    const Options& o = all.result.invocation.options;
    // One condition joins the nine flags, so a single flag left unset fails the check without
    // telling which one it was.
    EXPECT_TRUE(o.no_source_listing && o.stop_after_generation && o.no_include_listing &&
                o.no_link && o.verbose && o.listing && o.assembly_listing && o.no_banner &&
                o.no_parameter_check);
    // A recognised option is consumed; were it also kept as an other file, the linker would
    // receive it.
    EXPECT_TRUE(all.result.invocation.other_files.empty());

    // Wrong case or a longer word is no option: it goes to the linker as an other file.
    Sorted near = sort({"-s", "-C", "-NH", "-lists", "-V"});
    const Options& n = near.result.invocation.options;
    EXPECT_FALSE(n.stop_after_generation || n.no_link || n.no_banner || n.listing || n.verbose);
    EXPECT_EQ(near.result.invocation.other_files, (Names{"-s", "-C", "-NH", "-lists", "-V"}));
}

TEST(Classify, NamesAreSortedByExtensionInAnyCaseKeepingTheirOrder) {
    // The mixed case shows that extensions are compared without regard to case while the names
    // themselves keep their spelling. ".KQ" counts as a C source just as ".c" does.
    Sorted s = sort({"b.c", "PROG.C", "x.KQ", "m.Asm", "x.rel", "y.LIB", "z.lib", "w.obj", "noext",
                     "q.MIK", "o.Dir", "p.MAP", "c.asm"});
    const Invocation& in = s.result.invocation;
    EXPECT_EQ(in.c_sources, (Names{"b.c", "PROG.C", "x.KQ"}));
    EXPECT_EQ(in.assembly_sources, (Names{"m.Asm", "c.asm"}));
    EXPECT_EQ(in.objects, (Names{"x.rel"}));
    EXPECT_EQ(in.libraries, (Names{"y.LIB", "z.lib"}));
    // Objects are ".rel" files here. A ".obj" name has no list of its own and joins the names
    // without an extension.
    EXPECT_EQ(in.other_files, (Names{"w.obj", "noext"}));
    EXPECT_EQ(in.output_file, "q.MIK");
    EXPECT_EQ(in.directive_file, "o.Dir");
    EXPECT_EQ(in.map_file, "p.MAP");
    // C and assembly sources are counted together: 3 + 2 = 5.
    EXPECT_EQ(in.source_count, 5u);
    EXPECT_EQ(s.result.errors, 0);
    EXPECT_EQ(s.output, "");
}

TEST(Classify, TheLastIncludeOptionWinsWhole) {
    Sorted s = sort({"-Iinc1", "a.c", "-I../inc2/", "-I"});
    // The option is stored with its "-I" prefix, so a bare "-I" given last replaces "-Iinc1" and
    // still differs from having no include option, which leaves the value empty.
    EXPECT_EQ(s.result.invocation.include_option, "-I");
    // The prefix decides before the extension does: "-Ix.c" is not taken for a C source.
    EXPECT_EQ(sort({"-Iinc1", "-Ix.c"}).result.invocation.include_option, "-Ix.c");
    EXPECT_FALSE(sort({"a.c"}).result.invocation.include_option.has_value());
}

TEST(Classify, ASecondLinkerNameIsReportedCountedAndTheFirstKept) {
    Sorted s = sort({"a.dir", "b.dir", "o.mik", "p.MIK", "m.map", "n.map", "c.dir"});
    const Invocation& in = s.result.invocation;
    EXPECT_EQ(in.directive_file, "a.dir");
    EXPECT_EQ(in.output_file, "o.mik");
    EXPECT_EQ(in.map_file, "m.map");
    // The four are b.dir, p.MIK, n.map and c.dir. The kept name stays a.dir, so c.dir is reported
    // although b.dir was already refused.
    EXPECT_EQ(s.result.errors, 4);
    EXPECT_FALSE(s.result.fatal);
    EXPECT_EQ(s.output,
              "error on file b.dir: Linker directive file has already been specified.\n"
              "error on file p.MIK: Linker output file has already been specified.\n"
              "error on file n.map: Linker map file has already been specified.\n"
              "error on file c.dir: Linker directive file has already been specified.\n");
}

Names numbered(const std::string& prefix, const std::string& suffix, int count) {
    Names names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i) + suffix);
    return names;
}

TEST(Classify, EveryListHoldsSixtyThreeNamesAndASixtyFourthEndsTheRun) {
    struct ListCase {
        std::string suffix;
        std::string description;
    };
    const ListCase cases[] = {
        {".c", "C source files"},  {".asm", "assembly source files"}, {".rel", "object files"},
        {".lib", "library files"}, {".obj", "other files"},
    };
    // For ".c" and ".asm", 64 names would also exceed the limit on objects for the link, yet the
    // expected output holds the list's own message alone.
    for (const ListCase& c : cases) {
        Sorted fits = sort(numbered("n", c.suffix, 63));
        EXPECT_FALSE(fits.result.fatal) << c.suffix;
        Sorted over = sort(numbered("n", c.suffix, 64));
        EXPECT_TRUE(over.result.fatal) << c.suffix;
        EXPECT_EQ(over.output, "kdrive: too many " + c.description + " (at most 63)\n");
    }
}

TEST(Classify, TheObjectListMustHoldTheObjectsThatAssemblingWillAdd) {
    Names names = numbered("u", ".rel", 40);
    for (const std::string& source : numbered("s", ".c", 20))
        names.push_back(source);
    for (const std::string& source : numbered("a", ".asm", 3))
        names.push_back(source);
    EXPECT_FALSE(sort(names).result.fatal);  // 40 + 20 + 3 = 63

    // Now 40 + 20 + 4 = 64 objects would reach the link, one more than fits, although each list by
    // itself is well below 63.
    names.push_back("one_more.asm");
    Sorted over = sort(names);
    EXPECT_TRUE(over.result.fatal);
    EXPECT_EQ(over.output,
              "kdrive: too many object files for the link (at most 63, counting those "
              "assembled here)\n");

    // Under -S compiled sources are not assembled, so they add no object.
    names.push_back("-S");
    // The total drops to 40 + 4 = 44. As "-S" comes last here, the sum can be judged only after
    // the whole argument list has been read.
    EXPECT_FALSE(sort(names).result.fatal);
}

TEST(Classify, ASourceWhoseDerivedNamesWouldNotFitEndsTheRun) {
    // The limit applies to the part before the extension, because a derived name adds four
    // characters: 59 + 4 = 63 fits, 60 + 4 = 64 does not.
    std::string fits = std::string(59, 'f') + ".c";
    std::string too_long = std::string(60, 'g') + ".asm";
    EXPECT_FALSE(sort({fits}).result.fatal);
    Sorted over = sort({"a.c", too_long});
    EXPECT_TRUE(over.result.fatal);
    EXPECT_EQ(over.output, "error on file " + too_long +
                               ": Name too long (at most 59 characters before the extension).\n");
    // Names that only go to the linker keep their length: the linker sees them as given.
    EXPECT_FALSE(sort({std::string(100, 'r') + ".rel"}).result.fatal);
}

}  // namespace
}  // namespace kdrive
