/*
 * Tests how memory is handed out, from the bottom up: cut_range removes a stretch from a block in
 * a list, fits compares a section with a found block, and place_module gives the current module's
 * sections their final addresses. The placing tests set the module name first, then add free
 * blocks, reservations and sections through TestLink, and make one call to place_module. They then
 * check both sides: the addresses of the sections and what is left in the free and reserve lists.
 */
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "host/fatal.hpp"
#include "link/memory.hpp"

namespace klink {
namespace {

using testing::TestLink;

// A cut at either end leaves one piece, a cut in the middle leaves two, and a cut of the whole
// range removes the block from the list.
TEST(CutRange, FrontBackMiddleAndWhole) {
    struct Case {
        std::uint16_t first, last;
        const char* left;
    } cases[] = {
        {0x1000, 0x10FF, "1100-1FFF "},
        {0x1F00, 0x1FFF, "1000-1EFF "},
        {0x1400, 0x14FF, "1000-13FF 1500-1FFF "},
        {0x1000, 0x1FFF, ""},
    };
    for (const Case& c : cases) {
        TestLink link;
        link.free_block(0x1000, 0x1FFF);
        auto& free = link.ctx.memory.free;
        // The iterator picks the block to cut, and each range used here lies inside that block.
        cut_range(link.ctx, free, free.begin(), c.first, c.last);
        EXPECT_EQ(link.ranges(free), c.left) << std::hex << c.first;
    }
}

// At these limits the neighbours of the cut wrap in 16 bits: the address before 0000 becomes FFFF,
// and the one after FFFF becomes 0000. Remainders worked out without regard to that would seem to
// hold memory.
TEST(CutRange, WholeAddressSpaceLeavesNothing) {
    TestLink link;
    link.free_block(0x0000, 0xFFFF);
    auto& free = link.ctx.memory.free;
    cut_range(link.ctx, free, free.begin(), 0x0000, 0xFFFF);
    EXPECT_TRUE(free.empty());
}

// The list is in order of preference, not of address, so the upper piece must come right after the
// lower one and ahead of 0100-0FFF.
TEST(CutRange, SplitKeepsItsPlaceInTheList) {
    TestLink link;
    link.free_block(0x1000, 0x1FFF);
    link.free_block(0x0100, 0x0FFF);
    auto& free = link.ctx.memory.free;
    cut_range(link.ctx, free, free.begin(), 0x1800, 0x18FF);
    EXPECT_EQ(link.ranges(free), "1000-17FF 1900-1FFF 0100-0FFF ");
    EXPECT_EQ(free.front()->module, free.back()->module);
}

TEST(Fits, AbsoluteNeedsItsOwnRangeRelocatableOnlyItsLength) {
    Block found;
    found.first = 0x1000;
    found.last = 0x10FF;
    Block absolute;
    absolute.kind = BlockKind::Asct;
    absolute.first = 0x1080;
    absolute.last = 0x10FF;
    EXPECT_TRUE(fits(absolute, found));
    // One byte past the end of the found block is enough to refuse an absolute section.
    absolute.last = 0x1100;
    EXPECT_FALSE(fits(absolute, found));

    Block section;
    section.kind = BlockKind::Psct;
    section.first = 0x0000;
    section.last = 0x00FF;  // the same length as found
    EXPECT_TRUE(fits(section, found));
    // 0000 to 0100 is 0101 bytes, one more than the 0100 bytes that found offers.
    section.last = 0x0100;
    EXPECT_FALSE(fits(section, found));

    Block emptied;  // a found block whose first address is above its last never fits
    emptied.first = 0x2000;
    emptied.last = 0x1FFF;
    // Even a section of a single byte must be refused.
    section.last = 0x0000;
    EXPECT_FALSE(fits(section, emptied));
}

// Sections placed in free memory follow one another: PSCT takes 0100 bytes from 0100, then DSCT
// takes 0010 bytes from 0200, leaving 0210 as the first free address. BSCT goes to its reservation
// instead, which shrinks from the front to 0020-00FF.
TEST(PlaceModule, DefaultDirectivesPlacePsctThenDsct) {
    TestLink link;
    link.ctx.module.name = &link.ctx.names.intern("m");
    link.free_block(0x0100, 0xDFFF);
    link.reservation(0x0000, 0x00FF, BlockKind::Bsct, &link.ctx.names.any_entry());
    Block& psct = link.section(BlockKind::Psct, 0x0000, 0x00FF);
    Block& dsct = link.section(BlockKind::Dsct, 0x0000, 0x000F);
    Block& bsct = link.section(BlockKind::Bsct, 0x0000, 0x001F);
    place_module(link.ctx);
    EXPECT_EQ(psct.first, 0x0100);
    EXPECT_EQ(psct.last, 0x01FF);
    // section() does not set the base, so this value comes from placing.
    EXPECT_EQ(psct.base, 0x0100);
    EXPECT_EQ(dsct.first, 0x0200);
    EXPECT_EQ(dsct.last, 0x020F);
    EXPECT_EQ(bsct.first, 0x0000);
    EXPECT_EQ(bsct.last, 0x001F);
    EXPECT_EQ(link.ranges(link.ctx.memory.free), "0210-DFFF ");
    EXPECT_EQ(link.ranges(link.ctx.memory.reserve), "0020-00FF ");
}

// Both sections have the kind and size to fit the reservation, and the unnamed one comes first in
// the module. It must still go to free memory and leave 0400 for the section called "fast".
TEST(PlaceModule, NamedReservationServesOnlyItsName) {
    TestLink link;
    NameEntry& fast = link.ctx.names.intern("fast");
    link.ctx.module.name = &link.ctx.names.intern("m");
    link.free_block(0x1000, 0x1FFF);
    link.reservation(0x0400, 0x04FF, BlockKind::Psct, &fast);
    Block& unnamed = link.section(BlockKind::Psct, 0x0000, 0x000F);
    Block& named = link.section(BlockKind::Psct, 0x0000, 0x000F, &fast);
    place_module(link.ctx);
    EXPECT_EQ(unnamed.first, 0x1000);
    EXPECT_EQ(named.first, 0x0400);
}

TEST(PlaceModule, SymbolsMoveWithTheirSectionAndAreSortedByValue) {
    TestLink link;
    link.ctx.module.name = &link.ctx.names.intern("m");
    link.free_block(0x1000, 0x1FFF);
    Block& psct = link.section(BlockKind::Psct, 0x0000, 0x00FF);
    GlobalSymbol& late = link.ctx.make_symbol();
    late.value = 0x0005;
    GlobalSymbol& early = link.ctx.make_symbol();
    early.value = 0x0001;
    // The later address is listed first on purpose, so that the sorting shows.
    psct.symbols = {&late, &early};
    place_module(link.ctx);
    EXPECT_EQ(late.value, 0x1005);
    ASSERT_EQ(psct.symbols.size(), 2u);
    EXPECT_EQ(psct.symbols[0], &early);
}

// The section needs only 16 bytes but is widened to the full 256 of the reservation, which then
// leaves the list. An ordinary section takes just its own length and leaves the rest.
TEST(PlaceModule, CommonReservationIsTakenWhole) {
    TestLink link;
    link.ctx.module.name = &link.ctx.names.intern("m");
    link.free_block(0x1000, 0x1FFF);
    link.reservation(0x0200, 0x02FF, BlockKind::Dsct, nullptr, true);
    Block& common = link.section(BlockKind::Dsct, 0x0000, 0x000F, nullptr, true);
    place_module(link.ctx);
    EXPECT_EQ(common.first, 0x0200);
    EXPECT_EQ(common.last, 0x02FF);
    EXPECT_TRUE(link.ctx.memory.reserve.empty());
}

// 0000-0010 lies below the free memory, so the section keeps its addresses and only its kind
// changes to Unplaced; the run goes on. The second section is inside and is cut out of the free
// block.
TEST(PlaceModule, AbsoluteStretchOutsideMemoryIsMarkedNotPlaced) {
    TestLink link;
    link.ctx.module.name = &link.ctx.names.intern("m");
    link.free_block(0x0100, 0xFFFF);
    Block& stretch = link.section(BlockKind::Asct, 0x0000, 0x0010);
    Block& inside = link.section(BlockKind::Asct, 0x2000, 0x200F);
    place_module(link.ctx);
    EXPECT_EQ(stretch.kind, BlockKind::Unplaced);
    EXPECT_EQ(stretch.first, 0x0000);
    EXPECT_EQ(inside.kind, BlockKind::Asct);
    EXPECT_EQ(link.ranges(link.ctx.memory.free), "0100-1FFF 2010-FFFF ");
}

TEST(PlaceModule, SectionWithoutExtentTakesNoMemory) {
    TestLink link;
    link.ctx.module.name = &link.ctx.names.intern("m");
    link.free_block(0x1000, 0x1FFF);
    // Ranges include their last address, so a first of 1 and a last of 0 stand for a length of
    // zero.
    Block& empty = link.section(BlockKind::Psct, 1, 0);
    empty.sized = false;
    GlobalSymbol& label = link.ctx.make_symbol();
    label.value = 0;
    empty.symbols = {&label};
    Block& next = link.section(BlockKind::Psct, 0x0000, 0x0003);
    place_module(link.ctx);
    // The label still gets a real address, the one where the section would have started. The next
    // section starts at the same place, as nothing was taken.
    EXPECT_EQ(label.value, 0x1000);
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(next.first, 0x1000);
}

// The section needs 512 bytes and the module's reservation has 256. The free block would be large
// enough, but a module with a reservation of its own does not fall back on it.
TEST(PlaceModule, TooSmallReservationEndsTheRun) {
    TestLink link;
    // The message checked at the end names the current file, so it has to be set here.
    link.ctx.current_file = "io.rel";
    link.ctx.module.name = &link.ctx.names.intern("io");
    link.free_block(0x0100, 0x0FFF);
    Block& reserved = link.reservation(0x0800, 0x08FF, BlockKind::Free);
    reserved.module = link.ctx.module.name;
    link.section(BlockKind::Psct, 0x0000, 0x01FF);
    try {
        place_module(link.ctx);
        FAIL() << "placing should have ended the run";
    } catch (const host::FatalExit& stop) {
        EXPECT_EQ(stop.status, kExitFatal);
    }
    EXPECT_NE(link.out.str().find("too small to\ncontain the data in the file: io.rel\n"), std::string::npos);
}

}  // namespace
}  // namespace klink
