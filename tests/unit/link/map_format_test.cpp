/*
 * Compares the map's memory table with exact expected text, first the column helpers and then
 * whole lists of blocks. print_memory_list groups neighbouring blocks, either several sections of
 * one module or several modules of one section kind, so the order and the addresses of the blocks
 * passed in decide the layout. The fixture holds its own names and blocks and needs no link
 * context.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "link/map_format.hpp"
#include "link/names.hpp"

namespace klink {
namespace {

struct MapFormatTest : ::testing::Test {
    NameTable names;
    // A deque leaves its elements in place when it grows at the end, so the references handed out
    // by block() stay good as more blocks are added.
    std::deque<Block> store;

    Block& block(const char* module, BlockKind kind, std::uint16_t first, std::uint16_t last,
                 const char* name = nullptr) {
        Block& b = store.emplace_back();
        b.module = module ? &names.intern(module) : nullptr;
        b.name = name ? &names.intern(name) : nullptr;
        b.kind = kind;
        b.first = first;
        b.last = last;
        return b;
    }
    // Drops everything up to and including the heading line, so the tests compare only the rows.
    // The heading text here has to match the printed one exactly.
    std::string table(std::initializer_list<const Block*> blocks) {
        std::ostringstream out;
        print_memory_list(out, std::vector<const Block*>(blocks), names.free_entry());
        std::string text = out.str();
        std::string heading = "---------  ----  --------  ------------------\n";
        return text.substr(text.find(heading) + heading.size());
    }
};

// Names are padded or cut to eight characters, and a null name gives eight blanks. Section
// descriptions and module columns are both 27 wide, which keeps the address columns in line
// whichever of them starts the row.
TEST_F(MapFormatTest, ColumnsOfNamesAndDescriptions) {
    EXPECT_EQ(name_column(nullptr), "        ");
    EXPECT_EQ(name_column(&names.intern("averylongname")), "averylon");
    Block& common = block("m", BlockKind::Dsct, 0, 0, "shared");
    common.common = true;
    EXPECT_EQ(section_description(common), " shared   *DSCT            ");
    EXPECT_EQ(section_description(block("m", BlockKind::Free, 0, 0)), std::string(27, ' '));
    EXPECT_EQ(module_column(&names.intern("io")), "io" + std::string(25, ' '));
    EXPECT_EQ(hex4(0x0A0F), "0A0F");
}

// The two sections of "first" touch and form one group, whose top row gives the whole span: 0100
// to 020F is 0110 bytes, the sum of 0100 and 0010. "second" has a single section, so its top row
// shows only the name.
TEST_F(MapFormatTest, ModuleGroupBeforeSectionGroup) {
    Block& psct = block("first", BlockKind::Psct, 0x0100, 0x01FF);
    Block& dsct = block("first", BlockKind::Dsct, 0x0200, 0x020F);
    Block& other = block("second", BlockKind::Psct, 0x0210, 0x0213);
    EXPECT_EQ(table({&psct, &dsct, &other}),
              "first                      0100  020F  0110\n"
              "           PSCT            0100  01FF  0100\n"
              "           DSCT            0200  020F  0010\n"
              "\n"
              "second  \n"
              "           PSCT            0210  0213  0004\n"
              "\n"
              "\n");
}

// Blocks a and b have the same kind and touch, 001F being followed by 0020, so they share one
// section row of 0040 bytes with the modules listed under it. Block c starts at 0041, one byte too
// late to join them, and is printed as a module of its own.
TEST_F(MapFormatTest, SectionGroupOfModulesAndGapsEndingGroups) {
    Block& a = block("a", BlockKind::Bsct, 0x0000, 0x001F);
    Block& b = block("b", BlockKind::Bsct, 0x0020, 0x003F);
    Block& c = block("c", BlockKind::Bsct, 0x0041, 0x0050);  // not right after b
    Block& free = block("*** free", BlockKind::Free, 0x0100, 0xDFFF, "*** free");
    EXPECT_EQ(table({&a, &b, &c, &free}),
              "           BSCT            0000  003F  0040\n"
              "a                          0000  001F  0020\n"
              "b                          0020  003F  0020\n"
              "\n"
              "c       \n"
              "           BSCT            0041  0050  0010\n"
              "\n"
              " *** free                  0100  DFFF  DF00\n"
              "\n"
              "\n");
}

// An unplaced block is printed as ASCT with its own addresses and a warning. Both blocks belong to
// "m" but do not touch, so the module name is printed twice.
TEST_F(MapFormatTest, CommonMarkWarningAndSymbols) {
    Block& common = block("m", BlockKind::Dsct, 0x0100, 0x010F);
    common.common = true;
    // The last value marks the symbol as multiply defined, which brings out the warning on its
    // row.
    GlobalSymbol twice{&names.intern("twice"), 0x0104, true};
    common.symbols.push_back(&twice);
    Block& unplaced = block("m", BlockKind::Unplaced, 0x0000, 0x0010);
    EXPECT_EQ(table({&unplaced, &common}),
              "m       \n"
              "           ASCT            0000  0010  0011 ***** WARNING: This area already in\n" +
                  std::string(61, ' ') + "use or undeclared.\n" +
                  "\n"
                  "m       \n"
                  "          *DSCT            0100  010F  0010 (* COMMON block)\n"
                  "                 twice     0104             ***** WARNING: Multiply defined.\n"
                  "\n"
                  "\n");
}

// An empty list prints this one line without a heading, so the test calls the printer directly and
// not through table().
TEST_F(MapFormatTest, EmptyList) {
    std::ostringstream out;
    print_memory_list(out, {}, names.free_entry());
    EXPECT_EQ(out.str(), "               (None)\n");
}

}  // namespace
}  // namespace klink
