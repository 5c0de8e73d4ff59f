/*
 * Pins down the text and the choices behind the default linker directive file: its exact lines,
 * which library it names, and which names fit on its LIBRARY line. Tests that depend on files
 * construct a ScratchDirectory first, because relative names are resolved against the current
 * directory.
 */
#include "driver/directives.hpp"

#include <gtest/gtest.h>

#include "scratch_directory.hpp"

namespace kdrive {
namespace {

TEST(Directives, TheDefaultFileNamesTheLibraryMemoryAndDirectPage) {
    EXPECT_EQ(default_directive_text("krtlib.lib"),
              "*  Default linker directives\n"
              "LIBRARY krtlib.lib\n"
              "0-DFFF\n"
              "SECTION * BSCT @ 0-FF\n"
              "END\n");
}

TEST(Directives, TheShippedLibraryLiesInLibBesideTheDriversDirectory) {
    EXPECT_EQ(shipped_library_path("/opt/k/bin"), "/opt/k/lib/krtlib.lib");
    EXPECT_EQ(shipped_library_path("/opt/k/bin/"), "/opt/k/lib/krtlib.lib");
    // The parent of "/bin" is the root, and joining must not double its slash.
    EXPECT_EQ(shipped_library_path("/bin"), "/lib/krtlib.lib");
}

TEST(Directives, ALibraryInTheCurrentDirectoryComesFirst) {
    ScratchDirectory scratch;
    EXPECT_EQ(library_to_search("/opt/k/lib/krtlib.lib"), "/opt/k/lib/krtlib.lib");
    ScratchDirectory::write("KRTLIB.LIB", "x");  // another name on a case-sensitive host
    EXPECT_EQ(library_to_search("/opt/k/lib/krtlib.lib"), "/opt/k/lib/krtlib.lib");
    ScratchDirectory::write("krtlib.lib", "x");
    EXPECT_EQ(library_to_search("/opt/k/lib/krtlib.lib"), "krtlib.lib");
}

TEST(Directives, ADirectoryNamedLikeTheLibraryIsNoLibrary) {
    ScratchDirectory scratch;
    // Existence is not enough: a directory of that name must not hide the shipped library.
    std::filesystem::create_directory("krtlib.lib");
    EXPECT_EQ(library_to_search("/s/krtlib.lib"), "/s/krtlib.lib");
}

TEST(Directives, TheLibraryLineMustFitTheLinkersEightyCharacters) {
    // "LIBRARY " (8) + name + line feed (1) <= 80, so a name of 71 characters is the longest.
    EXPECT_EQ(check_library_name(std::string(71, 'p')), LibraryNameProblem::none);
    // One character more gives 8 + 72 + 1 = 81.
    EXPECT_EQ(check_library_name(std::string(72, 'p')), LibraryNameProblem::line_too_long);
    EXPECT_EQ(check_library_name("/my tools/lib/krtlib.lib"), LibraryNameProblem::holds_blank);
    EXPECT_EQ(check_library_name("/t\tt/krtlib.lib"), LibraryNameProblem::holds_blank);
}

TEST(Directives, WritingReportsTheSystemError) {
    ScratchDirectory scratch;
    int error = 0;
    EXPECT_TRUE(write_text_file("d.dir", "END\n", &error));
    // The parent directory is not created on demand, so opening fails and the cause comes back
    // through the pointer.
    EXPECT_FALSE(write_text_file("missing/d.dir", "END\n", &error));
    EXPECT_EQ(error, ENOENT);
}

}  // namespace
}  // namespace kdrive
