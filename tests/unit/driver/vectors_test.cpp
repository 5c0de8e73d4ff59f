/*
 * Compares, word for word and in order, the argument vectors built for kfront, kgen, kasm and
 * klink. A user's arguments first go through classify_arguments, and the resulting Invocation is
 * handed to a vector builder together with the file that step works on. The last two tests need no
 * Invocation: they take hand-written vectors and check the image name read from them and their
 * total length.
 */
#include "driver/vectors.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "driver/invocation.hpp"

namespace kdrive {
namespace {

// Text that classify_arguments writes to the stream is dropped; the tests here look only at the
// invocation.
Invocation sorted(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    return classify_arguments(arguments, out).invocation;
}

using Vector = ArgumentVector;

TEST(Vectors, WithoutOptionsEachProgramGetsOnlyItsNames) {
    Invocation in = sorted({"prog.c"});
    EXPECT_EQ(kfront_vector(in, "prog.c"),
              (Vector{"kfront.exe", "icf1.icf", "icf2.icf", "prog.c"}));
    EXPECT_EQ(kgen_vector(in, "prog.asm"),
              (Vector{"kgen.exe", "icf1.icf", "icf2.icf", "prog.asm"}));
    // The .rel name comes from the source name with its directory kept, so dir/prog.asm gives
    // dir/prog.rel.
    EXPECT_EQ(kasm_vector(in, "dir/prog.asm"),
              (Vector{"kasm.exe", "dir/prog.asm", "-o", "dir/prog.rel"}));
    EXPECT_EQ(klink_vector(in, "default.dir"), (Vector{"klink.exe", "-d", "default.dir"}));
}

TEST(Vectors, OptionsArePassedInEachProgramsOwnOrder) {
    // Given in an order unlike any of the vectors, to show that the vectors fix the order.
    Invocation in = sorted({"-np", "-al", "-nh", "-v", "-ni", "-ns", "-Ia/", "-list", "p.c"});
    EXPECT_EQ(kfront_vector(in, "p.c"),
              (Vector{"kfront.exe", "icf1.icf", "icf2.icf", "p.c", "-v", "-nh", "-Ia/"}));
    EXPECT_EQ(kgen_vector(in, "p.asm"), (Vector{"kgen.exe", "icf1.icf", "icf2.icf", "p.asm", "-ns",
                                                "-ni", "-v", "-nh", "-al", "-np"}));
    // kasm receives neither -list nor -al itself; they turn into "-l" and a listing name made from
    // the source name.
    EXPECT_EQ(kasm_vector(in, "p.asm"),
              (Vector{"kasm.exe", "p.asm", "-o", "p.rel", "-l", "p.lst", "-nh"}));
    EXPECT_EQ(klink_vector(in, "default.dir"),
              (Vector{"klink.exe", "-v", "-nh", "-d", "default.dir"}));
}

TEST(Vectors, EitherListingOptionAsksTheAssemblerForAListing) {
    // Only the last suffix is replaced: A.B.asm becomes A.B.rel, not A.rel. The next case shows
    // that an upper-case .ASM is replaced as well.
    EXPECT_EQ(kasm_vector(sorted({"-list"}), "A.B.asm"),
              (Vector{"kasm.exe", "A.B.asm", "-o", "A.B.rel", "-l", "A.B.lst"}));
    EXPECT_EQ(kasm_vector(sorted({"-al"}), "x.ASM"),
              (Vector{"kasm.exe", "x.ASM", "-o", "x.rel", "-l", "x.lst"}));
    // -list alone is no business of the code generator.
    EXPECT_EQ(kgen_vector(sorted({"-list"}), "x.asm"),
              (Vector{"kgen.exe", "icf1.icf", "icf2.icf", "x.asm"}));
}

TEST(Vectors, TheLinkerGetsEveryNameInItsPlace) {
    Invocation in = sorted({"w.obj", "x.rel", "y.lib", "m.map", "z.lib", "q.mik", "-s", "v.rel"});
    in.objects.push_back("made.rel");  // as assembling appends
    // The .rel names keep their given order with made.rel last, and libraries are gathered behind
    // one "-l". w.obj is not treated as an object: it follows the output name together with -s.
    EXPECT_EQ(klink_vector(in, "my.dir"),
              (Vector{"klink.exe", "-d", "my.dir", "-map", "m.map", "x.rel", "v.rel", "made.rel",
                      "-l", "y.lib", "z.lib", "-o", "q.mik", "w.obj", "-s"}));
}

TEST(Vectors, TheImageIsNamedAsTheLinkerReadsItsArguments) {
    struct Case {
        Vector arguments;
        std::string image;
    };
    for (const Case& c : std::vector<Case>{
             {{"klink.exe", "-d", "default.dir", "x.rel"}, "a.mik"},
             {{"klink.exe", "-d", "default.dir", "x.rel", "-o", "q.mik"}, "q.mik"},
             // other files after the output file: a later "-o" wins, a last one takes no name
             {{"klink.exe", "-d", "d.dir", "-o", "q.mik", "-o", "r.mik"}, "r.mik"},
             {{"klink.exe", "-d", "d.dir", "-o", "q.mik", "-o"}, "q.mik"},
             // "-map" and "-d" take the word after them as a name, even "-o"
             {{"klink.exe", "-d", "d.dir", "-o", "q.mik", "-map", "-o", "r.mik"}, "q.mik"},
             {{"klink.exe", "-d", "-o", "x.rel"}, "a.mik"},
         }) {
        // In the last case "-d" consumes "-o", which leaves x.rel as a plain name and the image at
        // its default, a.mik.
        EXPECT_EQ(klink_output_of(c.arguments), c.image) << c.arguments.back();
    }
}

TEST(Vectors, LengthCountsEveryStringIncludingTheProgramName) {
    // The sum is 20: neither separating blanks nor terminators are counted.
    EXPECT_EQ(command_line_length({"kasm.exe", "a.asm", "-o", "a.rel"}), 8u + 5u + 2u + 5u);
    EXPECT_EQ(command_line_length({}), 0u);
}

}  // namespace
}  // namespace kdrive
