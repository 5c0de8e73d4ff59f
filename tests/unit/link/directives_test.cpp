/*
 * Feeds directive lines to the linker's parser, one at a time or through a file, and checks what
 * they leave in the link context: free ranges, reservations, system symbols, file names and the
 * error count. The tables of cases use a new TestLink for each row, because the lists and the
 * error count build up in the context. The ReadDirectives tests cover the steps around the parser:
 * the built-in lines used when no file is set, carving reservations out of free memory, the copy
 * in the map and the line limit.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "fixture.hpp"
#include "link/directives.hpp"
#include "tests/unit/support/scratch_directory.hpp"

namespace klink {
namespace {

using testing::TestLink;

// Runs the lines in order against one context, so a later line sees what the earlier ones left.
// The LineEffect of each line is dropped, so an END among them would not stop the loop.
void run_lines(TestLink& link, std::initializer_list<const char*> lines) {
    for (const char* line : lines) process_directive_line(link.ctx, line);
}

// A lone address is a range of one byte, so "100" gives 0100-0100. Any error case that still
// yields a range shows that the parser reports the fault and goes on with a repaired value, while
// a high address below the low one declares nothing.
TEST(Directives, AddressesAndRanges) {
    struct Case {
        const char* line;
        const char* free;  // what the memory-limit line declares
        int errors;
    } cases[] = {
        {"0-DFFF", "0000-DFFF ", 0},
        {"100", "0100-0100 ", 0},
        {"c000 to e0ff", "C000-E0FF ", 0},
        {"  1000-1FFF", "1000-1FFF ", 0},
        {"12345", "2345-2345 ", 1},       // the fifth digit is reported, the low 16 bits kept
        {"0FFFF-1FFFF", "FFFF-FFFF ", 1},  // leading zeros fit; the high address overflows to FFFF
        {"2000-1000", "", 1},
        {"Data", "", 1},  // D and a: DA, then the a of "ta" as the high address
    };
    for (const Case& c : cases) {
        TestLink link;
        process_directive_line(link.ctx, c.line);
        // ranges() writes a blank after each block, so the expected texts end in one, and an empty
        // text means that no block was made.
        EXPECT_EQ(link.ranges(link.ctx.memory.free), c.free) << c.line;
        EXPECT_EQ(link.ctx.report.error_count(), c.errors) << c.line;
    }
}

// The mark for a common section is a capital C after the range; the small c in the third row
// leaves common false, although the keywords themselves may be in either case. CSCT is stored as a
// common Dsct block, and giving it a name costs an error but the range is still reserved, without
// the name.
TEST(Directives, SectionReservations) {
    struct Case {
        const char* line;
        BlockKind kind;
        bool common;
        const char* name;  // nullptr: none
        int errors;
    } cases[] = {
        {"SECTION * BSCT @ 0-FF", BlockKind::Bsct, false, "*", 0},
        {"section psct @ 1000-1FFF C", BlockKind::Psct, true, nullptr, 0},
        {"section psct @ 1000-1FFF c", BlockKind::Psct, false, nullptr, 0},
        {"SECTION fast PSCT 400-4FF", BlockKind::Psct, false, "fast", 0},
        {"SECTION\tdata\tDsct\t@1000-10FF", BlockKind::Dsct, false, "data", 0},
        {"SECTION CSCT @ 200-2FF", BlockKind::Dsct, true, nullptr, 0},
        {"SECTION mycode CSCT @ 200-2FF", BlockKind::Dsct, true, nullptr, 1},
        {"SECTION ASCT @ E000-FFFF", BlockKind::Asct, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        TestLink link;
        process_directive_line(link.ctx, c.line);
        // This has to be an ASSERT, since front() on an empty list is undefined.
        ASSERT_EQ(link.ctx.memory.reserve.size(), 1u) << c.line;
        const Block& block = *link.ctx.memory.reserve.front();
        EXPECT_EQ(block.kind, c.kind) << c.line;
        EXPECT_EQ(block.common, c.common) << c.line;
        // Names are compared by the address of their entry in the name table, not by their text.
        EXPECT_EQ(block.name, c.name ? link.ctx.names.find(c.name) : nullptr) << c.line;
        EXPECT_EQ(block.module, nullptr);
        EXPECT_EQ(link.ctx.report.error_count(), c.errors) << c.line;
    }
}

// In the first row the C does not act as the common mark: with only one address before it, it is
// read as the high address, and 1000 to 000C runs backwards.
TEST(Directives, LinesThatReserveNothing) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"SECTION PSCT @ 1000 C", "Out of order addresses."},
        {"SECTION mycode XSCT @ 100-1FF", "Unknown section."},
        {"SECTION PSCT", "Unknown section."},  // a kind word needs a blank after it
        {"SECTION PSCT @", "Missing addresses."},
        {"MODULE io @", "Missing addresses."},
        {"WHAT now", "Unknown directive."},
    };
    for (const Case& c : cases) {
        TestLink link;
        process_directive_line(link.ctx, c.line);
        EXPECT_TRUE(link.ctx.memory.reserve.empty()) << c.line;
        // The message is searched for together with the banner before it and the line feed after
        // it, so a longer message that merely begins the same way does not match.
        EXPECT_NE(link.out.str().find(std::string("\n***** error *****\n") + c.message + "\n"),
                  std::string::npos)
            << c.line << ": " << link.out.str();
    }
}

TEST(Directives, KeywordsNeedABlankAfterThem) {
    TestLink link;
    // The E and the D are taken as hex digits around the N, giving 000E to 000D, which is out of
    // order and accounts for the one error below.
    EXPECT_EQ(process_directive_line(link.ctx, "ENDX"), LineEffect::Continue);  // E..D: a range
    EXPECT_EQ(link.ctx.report.error_count(), 1);
    EXPECT_EQ(process_directive_line(link.ctx, "quit"), LineEffect::EndOfDirectives);
    // Text after the keyword and its blank is ignored.
    EXPECT_EQ(process_directive_line(link.ctx, "End of the directives"), LineEffect::EndOfDirectives);
}

TEST(Directives, CommentsAndBlankLinesDoNothing) {
    TestLink link;
    run_lines(link, {"* a comment", "   * indented", "", " \t "});
    EXPECT_EQ(link.ctx.report.error_count(), 0);
    EXPECT_TRUE(link.ctx.memory.free.empty());
}

// A MODULE line makes a reservation with the module set and the kind left at Free, as it names no
// section kind. The bare "library" line is reported, yet still adds an empty file name to the
// list.
TEST(Directives, ModuleFileAndLibraryLines) {
    TestLink link;
    run_lines(link, {"MODULE io @ 800-8FF", "FILE extra.rel", "LIBRARY a.lib", "library"});
    ASSERT_EQ(link.ctx.memory.reserve.size(), 1u);
    EXPECT_EQ(link.ctx.memory.reserve.front()->kind, BlockKind::Free);
    EXPECT_EQ(link.ctx.memory.reserve.front()->module, link.ctx.names.find("io"));
    EXPECT_EQ(link.ctx.options.user_files, std::vector<std::string>{"extra.rel"});
    EXPECT_EQ(link.ctx.options.library_files, (std::vector<std::string>{"a.lib", ""}));
    EXPECT_EQ(link.ctx.report.error_count(), 1);  // Missing filename.
}

// Both DEFINE lines add a system symbol, but the name's definition ends up with the second value.
// The warning goes to the map alone and does not count as an error.
TEST(Directives, LaterDefineWinsWithOneWarning) {
    TestLink link;
    // The map has to be attached before the lines run, or the warning would not be caught in it.
    link.with_map();
    run_lines(link, {"DEFINE START 1000", "DEFINE START 2000"});
    NameEntry* start = link.ctx.names.find("START");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->definition, nullptr);
    EXPECT_EQ(start->definition->value, 0x2000);
    EXPECT_EQ(link.ctx.system_symbols.size(), 2u);
    EXPECT_EQ(link.map.str(), " ***** WARNING: Multiply defined.\n");
    EXPECT_EQ(link.ctx.report.error_count(), 0);
}

TEST(Directives, DefineWithoutNameOrValue) {
    TestLink link;
    run_lines(link, {"DEFINE", "DEFINE LIMIT"});
    // The bare DEFINE lacks both name and value, which makes two errors, and DEFINE LIMIT lacks
    // only the value, which makes the third. Each line still leaves a symbol, with an empty name
    // or the value 0 filling the gap.
    EXPECT_EQ(link.ctx.report.error_count(), 3);
    ASSERT_EQ(link.ctx.system_symbols.size(), 2u);
    EXPECT_EQ(link.ctx.system_symbols[0]->name->text, "");
    EXPECT_EQ(link.ctx.system_symbols[1]->value, 0);
}

// With no directive file, two built-in lines apply, and the map shows them as if they had been
// read. The BSCT reservation takes 0000-00FF out of 0000-FFFF, so read_directives carves the
// reservations itself.
TEST(ReadDirectives, WithoutAFileTheWholeSpaceIsFreeAboveTheDirectPage) {
    TestLink link;
    link.with_map();
    read_directives(link.ctx);
    EXPECT_EQ(link.ranges(link.ctx.memory.free), "0100-FFFF ");
    ASSERT_EQ(link.ctx.memory.reserve.size(), 1u);
    EXPECT_EQ(link.ctx.memory.reserve.front()->name, nullptr);
    EXPECT_EQ(link.map.str(), "\n   Linker Directives:\n  0000-FFFF\n  SECTION BSCT @ 0000-00FF\n");
}

TEST(ReadDirectives, ReservationsAreCarvedInDirectiveOrder) {
    TestLink link;
    run_lines(link, {"1000-1FFF", "0100-0FFF", "SECTION fast PSCT @ 400-4FF", "MODULE io @ 1000-10FF",
                     "SECTION * BSCT 0F00-0FFF"});
    // Parsing only records the reservations; this call cuts them out. 0100-0FFF loses 0400-04FF
    // from its middle and 0F00-0FFF from its end, and 1000-1FFF loses its first 256 bytes. The
    // free list keeps the order of the directives and is not sorted by address.
    apply_reservations(link.ctx);
    EXPECT_EQ(link.ranges(link.ctx.memory.free), "1100-1FFF 0100-03FF 0500-0EFF ");
}

TEST(ReadDirectives, FileIsCopiedIntoTheMapUpToEndAndSymbolsAreSorted) {
    ktest::ScratchDirectory scratch("klink-test");
    std::string path = scratch.path() + "/klink_directives_test.dir";
    {
        // Binary mode keeps the carriage return of the first line in the file on every platform;
        // the map text below shows that it is dropped on reading.
        std::ofstream file(path, std::ios::binary);
        file << "0100-0FFF\r\nDEFINE B 2000\nDEFINE A 1000\nDEFINE C 2000\nDEFINE D 0100\nEND\nbogus\n";
    }
    TestLink link;
    link.with_map();
    link.ctx.options.directive_file = path;
    read_directives(link.ctx);
    std::string order;
    for (const GlobalSymbol* symbol : link.ctx.system_symbols) order += symbol->name->text;
    // Symbols are sorted by value: D at 0100, A at 1000, then B and C, which share 2000 and stay
    // in the order they were defined.
    EXPECT_EQ(order, "DABC");
    EXPECT_EQ(link.map.str(),
              "\n   Linker Directives:\n  0100-0FFF\n  DEFINE B 2000\n  DEFINE A 1000\n  DEFINE C 2000\n"
              "  DEFINE D 0100\n  END\n");
    // The line after END would be an error if it were parsed, so a count of zero shows that
    // reading stopped there.
    EXPECT_EQ(link.ctx.report.error_count(), 0);
}

TEST(ReadDirectives, OverlongLineIsReportedAndIgnored) {
    ktest::ScratchDirectory scratch("klink-test");
    std::string path = scratch.path() + "/klink_long_line_test.dir";
    {
        std::ofstream file(path, std::ios::binary);
        // Nine characters and 80 blanks make a line of 89, so trailing blanks count towards the
        // limit. The range on that line is lost, but the next line is read as usual.
        file << "1000-1FFF" << std::string(80, ' ') << "\n2000-2FFF\n";
    }
    TestLink link;
    link.ctx.options.directive_file = path;
    read_directives(link.ctx);
    EXPECT_EQ(link.ranges(link.ctx.memory.free), "2000-2FFF ");
    EXPECT_EQ(link.ctx.report.error_count(), 1);
}

// The value is the highest resident size the process has reached, in KiB on Linux, and it never
// falls. Only the growth between two calls says something about the code run in between.
long peak_memory_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(ReadDirectives, EndlessLineKeepsMemoryBounded) {
    // 64 MiB of zero bytes without a line feed (a sparse file, as /dev/zero would give them),
    // then a memory line: the long line is read in pieces, reported once and passed over, and
    // its copy in the map is cut to the line limit.
    constexpr off_t kZeroBytes = off_t{64} << 20;
    ktest::ScratchDirectory scratch("klink-test");
    std::string path = scratch.path() + "/klink_zero_line_test.dir";
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string tail = "\n1000-1FFF\n";
    // Writing at an offset past the end leaves a hole that reads as zero bytes, so the 64 MiB line
    // takes almost no disk space or time to make.
    ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), kZeroBytes), static_cast<ssize_t>(tail.size()));
    ::close(fd);

    // The attribute is needed because the comparison that uses this value is left out under the
    // address sanitizer.
    [[maybe_unused]] long before = peak_memory_kib();
    TestLink link;
    link.with_map();
    link.ctx.options.directive_file = path;
    read_directives(link.ctx);
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's quarantine keeps every freed piece for a while
    // The bound is 16 MiB, a quarter of the line's length, so holding the whole line at once would
    // fail the test.
    EXPECT_LT(peak_memory_kib() - before, 16 * 1024);
#endif
    EXPECT_EQ(link.ranges(link.ctx.memory.free), "1000-1FFF ");
    EXPECT_EQ(link.ctx.report.error_count(), 1);
    EXPECT_LT(link.map.str().size(), 2 * kDirectiveLineMax + 100);
}

TEST(ReadDirectives, LoadingStopsAtEndAndNamesTheFilesOfFileAndLibraryLines) {
    ktest::ScratchDirectory scratch("klink-test");
    std::string path = scratch.path() + "/klink_named_files_test.dir";
    {
        std::ofstream file(path, std::ios::binary);
        file << "0-FFFF\n  FILE a.rel\nLIBRARY\tb.lib\nFILEX c.rel\n* FILE d.rel\n"
             << "FILE " << std::string(80, 'e') << "\nEND\nFILE f.rel\n";
    }
    DirectiveFile file = load_directive_file(path);
    EXPECT_EQ(file.error, 0);
    // FILEX is no keyword, the starred line is a comment, and the overlong FILE line is passed
    // over, so none of them gives a name.
    EXPECT_EQ(named_files(file), (std::vector<std::string>{"a.rel", "b.lib"}));
    ASSERT_EQ(file.lines.size(), 7u);  // up to END
    EXPECT_TRUE(file.lines[5].too_long);
    // An overlong line stays in the list, so later lines keep their positions, but its text is cut
    // to one below the limit.
    EXPECT_EQ(file.lines[5].text.size(), kDirectiveLineMax - 1);
    // With the file gone, the same path serves to check that a failed open is returned in the
    // error field.
    std::remove(path.c_str());
    EXPECT_NE(load_directive_file(path).error, 0);
}

}  // namespace
}  // namespace klink
