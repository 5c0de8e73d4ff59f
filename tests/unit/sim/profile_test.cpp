// The profile: global symbols read from the linker map's symbol lines, and cycles counted for
// the symbol at or below each instruction's address.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "sim/profile.hpp"
#include "sim_fixture.hpp"
#include "tests/unit/support/scratch_directory.hpp"

namespace ksim::test {
namespace {

// Covers the way from a linker map to a cycle profile: one line is parsed into a symbol, a file is
// read into a list of symbols, and a run charges its cycles to them. The profile tests build their
// symbol lists by hand, so they do not depend on the map reader. The map tests write small files
// into a scratch directory, including ones at the exact limits the reader accepts.
TEST(MapSymbolLine, TakesOnlyTheSymbolLinesOfTheMemoryReport) {
    auto symbol = parse_map_symbol_line("                 _main     1003");
    ASSERT_TRUE(symbol.has_value());
    EXPECT_EQ(symbol->name, "_main");
    EXPECT_EQ(symbol->address, 0x1003);

    // Text after the address is allowed, so a symbol with a warning behind it is not lost.
    auto doubly = parse_map_symbol_line("                 count     2000             ***** WARNING: Multiply defined.");
    ASSERT_TRUE(doubly.has_value());
    EXPECT_EQ(doubly->name, "count");

    // A name of eight characters fills its column, which leaves just two spaces before the
    // address.
    auto eight = parse_map_symbol_line("                 abcdefgh  ABCD");
    ASSERT_TRUE(eight.has_value());
    EXPECT_EQ(eight->name, "abcdefgh");

    // Block lines, headings and the free-memory lines are not symbols.
    EXPECT_FALSE(parse_map_symbol_line(" PSCT      PSCT            1000  1010  0011"));
    // The name column is blank here, so the numbers must not be taken for a name and an address.
    EXPECT_FALSE(parse_map_symbol_line("                           0000  00FF  0100"));
    EXPECT_FALSE(parse_map_symbol_line("prog                       1000  1010  0011"));
    // An address needs four hexadecimal digits; two digits, or a G among four, make the line no
    // symbol.
    EXPECT_FALSE(parse_map_symbol_line("                 _main     10"));
    EXPECT_FALSE(parse_map_symbol_line("                 _main     10G3"));
    // The indentation is part of the format: the same name and address at the left margin do not
    // count.
    EXPECT_FALSE(parse_map_symbol_line("_main     1003"));
    EXPECT_FALSE(parse_map_symbol_line("     Entry Point at: 1000"));
}

TEST(Profile, CountsCyclesForTheSymbolAtOrBelowEachInstruction) {
    // $1000 start: JSR sub (8); LDA #1 (2); STA $FF01 (5)
    // $1010 sub: NOP (2); NOP (2); RTS (5)
    SimMachine sim;
    sim.place(0x1010, {0x12, 0x12, 0x39});
    // S must point to memory free for the return address, which JSR pushes and RTS pulls. The
    // final store to $FF01 ends the run.
    sim.start({0xBD, 0x10, 0x10, 0x86, 0x01, 0xB7, 0xFF, 0x01}, {.s = 0x8000});
    // Deliberately out of address order and with two names at $1010, so the profile has to sort
    // out both by itself.
    Profile profile({{"sub", 0x1010}, {"start", 0x1000}, {"alias", 0x1010}});
    run(sim.m, 0, &profile);
    ASSERT_EQ(sim.m.stop.reason, StopReason::Exit);

    auto rows = profile.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "start");
    EXPECT_EQ(rows[0].cycles, 8u + 2 + 5);
    EXPECT_EQ(rows[0].instructions, 3u);
    EXPECT_EQ(rows[1].name, "sub");  // the first name listed at $1010
    EXPECT_EQ(rows[1].cycles, 2u + 2 + 5);
    // 15 + 9 = 24: no cycle is lost or counted twice. JSR belongs to the caller and RTS to the
    // subroutine, since the address of the instruction decides.
    EXPECT_EQ(rows[0].cycles + rows[1].cycles, sim.m.cycles);
}

// The code runs at $1000, below the only symbol at $2000. That symbol gets no row, because nothing
// ran in it.
TEST(Profile, CodeBelowEverySymbolHasARowOfItsOwn) {
    SimMachine sim;
    sim.start({0x12, 0x7F, 0xFF, 0x01});  // NOP; CLR $FF01
    Profile profile({{"later", 0x2000}});
    run(sim.m, 0, &profile);
    auto rows = profile.rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "(no symbol)");
    EXPECT_EQ(rows[0].cycles, 2u + 7);
}

TEST(ReadMap, FindsSymbolsInALinkerMapFile) {
    ktest::ScratchDirectory scratch("ksim-test");
    std::string path = scratch.path() + "/ksim_profile_test.map";
    {
        // The inner block closes the stream, so the text is on disk before read_map opens the
        // file.
        std::ofstream map(path);
        map << "\n   Linker Directives:\n  0000-FFFF\n\n\n\n"
               "Module           Symbol          Address\n"
               " Section   Type  Name      first last  length\n"
               "---------  ----  --------  ------------------\n"
               "prog                       1000  1010  0011\n"
               " PSCT      PSCT            1000  1010  0011\n"
               "                 start     1000\n"
               "                 sub       1010\r\n"
               "\n     Entry Point at: 1000\n";
    }
    MapReadResult map = read_map(path);
    ASSERT_TRUE(map.ok) << map.problem;
    ASSERT_EQ(map.symbols.size(), 2u);
    EXPECT_EQ(map.symbols[1].name, "sub");
    EXPECT_EQ(map.symbols[1].address, 0x1010);
    // Removing the file lets the same path serve as the missing one; the expected problem is the
    // system's own error text.
    std::remove(path.c_str());

    MapReadResult missing = read_map(path);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.problem, "No such file or directory");
}

TEST(ReadMap, RefusesWhatNoLinkerWritesWithoutReadingItWhole) {
    ktest::ScratchDirectory scratch("ksim-test");
    std::string path = scratch.path() + "/ksim_profile_refused.map";
    const std::string heading = "   Linker Directives:\n";
    const std::string no_heading = "not a linker map (no \"Linker Directives:\" heading)";
    struct Case {
        std::string text;
        std::string problem;  // empty: read as a map
    };
    for (const Case& c : std::vector<Case>{
             {std::string(31, '\n') + heading, ""},
             {std::string(32, '\n') + heading, no_heading},
             {heading + std::string(8192, 'x') + "\n", ""},
             {heading + std::string(8193, 'x') + "\n",
              "not a linker map (line 2 is longer than 8192 characters)"},
             {std::string(9000, '\0'), "not a linker map (line 1 is longer than 8192 characters)"},
         }) {
        // The temporary stream is destroyed at the end of this statement, which flushes the file
        // before it is read; opening it again also drops the previous case's text.
        std::ofstream(path, std::ios::binary) << c.text;
        MapReadResult map = read_map(path);
        EXPECT_EQ(map.ok, c.problem.empty()) << c.problem;
        EXPECT_EQ(map.problem, c.problem);
    }
}

TEST(ReadMap, KeepsOnlyTheFirstSymbolAtEachAddress) {
    ktest::ScratchDirectory scratch("ksim-test");
    std::string path = scratch.path() + "/ksim_profile_aliases.map";
    {
        std::ofstream map(path);
        map << "\n   Linker Directives:\n";
        // A thousand names at $1000 must shrink to one entry, so with the symbol at $1002 the list
        // has two.
        for (int i = 0; i < 1000; ++i)
            map << "                 alias     1000\n";
        map << "                 other     1002\n";
    }
    MapReadResult map = read_map(path);
    ASSERT_TRUE(map.ok) << map.problem;
    ASSERT_EQ(map.symbols.size(), 2u);
    EXPECT_EQ(map.symbols[1].name, "other");
}

}  // namespace
}  // namespace ksim::test
