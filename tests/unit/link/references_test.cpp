/*
 * Checks how symbol values are added into relocated items, also when a symbol is defined only
 * later. References are registered for an address before the item there is produced. Known values
 * are applied at once; an item with an unknown one is written with what is known and stays on the
 * unresolved list. After the names get their definitions, complete takes the list of newly defined
 * entries and writes the finished bytes again at the same address.
 */
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "link/references.hpp"

namespace klink {
namespace {

using objfmt::RelocKind;
using testing::TestLink;

struct ReferenceTest : ::testing::Test {
    TestLink link;
    // Refers into link, so link has to be declared first.
    References& refs = link.ctx.references;

    // Gives the entry a definition but resolves no waiting item by itself; a test with waiting
    // items passes a list here and hands it to complete.
    NameEntry& define(const char* name, std::uint16_t value, std::vector<NameEntry*>* defined = nullptr) {
        NameEntry& entry = link.ctx.names.intern(name);
        GlobalSymbol& symbol = link.ctx.make_symbol();
        symbol.name = &entry;
        symbol.value = value;
        entry.definition = &symbol;
        if (defined != nullptr) defined->push_back(&entry);
        return entry;
    }
    void item_at(std::uint16_t address, RelocKind kind, std::uint16_t value) {
        link.ctx.location = address;
        refs.produce_item(link.ctx, kind, value);
    }
    std::string image() {
        link.ctx.output.flush();
        return link.image.str();
    }
};

TEST_F(ReferenceTest, KnownSymbolsAreAddedOrSubtractedAtOnce) {
    NameEntry& base = define("base", 0x1000);
    NameEntry& size = define("size", 0x0010);
    refs.add_reference(link.ctx, 0x2000, base, false);
    refs.add_reference(link.ctx, 0x2000, size, true);
    // The item's own value is the addend: 0x1000 - 0x0010 + 0x0002 = 0x0FF2.
    item_at(0x2000, RelocKind::Word, 0x0002);  // base - size + 2
    EXPECT_EQ(image(), "S10520000FF2D9\n");
    EXPECT_TRUE(refs.unresolved().empty());
    EXPECT_FALSE(refs.new_unresolved);
}

TEST_F(ReferenceTest, ItemWithoutReferencesIsWrittenAsItIs) {
    item_at(0x0230, RelocKind::Relative8, 0x0234);
    EXPECT_EQ(link.ctx.location, 0x0231);
    EXPECT_EQ(image(), "S104023004C5\n");
}

TEST_F(ReferenceTest, PartialBytesThenCompleteBytesAtTheSameAddress) {
    NameEntry& later = link.ctx.names.intern("later");
    refs.add_reference(link.ctx, 0x3001, later, false);
    EXPECT_TRUE(refs.new_unresolved);
    item_at(0x3001, RelocKind::Word, 0x0004);
    ASSERT_EQ(refs.unresolved().size(), 1u);
    EXPECT_EQ(later.open_references, 1u);

    std::vector<NameEntry*> defined;
    define("later", 0x4000, &defined);
    // The flush ends the record with the partial 0x0004, so the completed 0x4000 + 4 = 0x4004
    // becomes a record of its own at 0x3001.
    link.ctx.output.flush();
    refs.complete(link.ctx, defined);
    EXPECT_TRUE(refs.unresolved().empty());
    EXPECT_EQ(later.open_references, 0u);
    EXPECT_EQ(image(), "S10530010004C5\nS1053001400485\n");
}

TEST_F(ReferenceTest, SymbolAddedAndSubtractedCancelsOut) {
    NameEntry& twice = link.ctx.names.intern("twice");
    refs.add_reference(link.ctx, 0x1000, twice, false);
    refs.add_reference(link.ctx, 0x1000, twice, true);
    item_at(0x1000, RelocKind::Word, 0x0010);
    // Both references count although they cancel: 0x0010 + 0x1234 - 0x1234 gives the same bytes,
    // and they are still written again.
    EXPECT_EQ(twice.open_references, 2u);
    std::vector<NameEntry*> defined;
    define("twice", 0x1234, &defined);
    link.ctx.output.flush();
    refs.complete(link.ctx, defined);
    EXPECT_EQ(image(), "S10510000010DA\nS10510000010DA\n");
}

TEST_F(ReferenceTest, CompletedEntriesAreWrittenInTheOrderTheyBecameUnresolved) {
    NameEntry& p = link.ctx.names.intern("p");
    NameEntry& q = link.ctx.names.intern("q");
    refs.add_reference(link.ctx, 0x2000, p, false);
    item_at(0x2000, RelocKind::Low, 0);
    refs.add_reference(link.ctx, 0x1000, q, false);
    item_at(0x1000, RelocKind::Low, 0);
    std::vector<NameEntry*> defined;
    // q is defined first and has the lower address, yet p comes first in the output since its item
    // was the first to wait.
    define("q", 0x22, &defined);
    define("p", 0x11, &defined);
    link.ctx.output.flush();
    std::string before = image();
    refs.complete(link.ctx, defined);
    EXPECT_EQ(image().substr(before.size()), "S104200011CA\nS104100022C9\n");
}

TEST_F(ReferenceTest, EntryWaitsUntilEverySymbolIsDefined) {
    NameEntry& a = link.ctx.names.intern("a");
    NameEntry& b = link.ctx.names.intern("b");
    refs.add_reference(link.ctx, 0x1000, a, false);
    refs.add_reference(link.ctx, 0x1000, b, true);
    item_at(0x1000, RelocKind::Word, 0x0100);
    std::vector<NameEntry*> first;
    define("a", 0x0300, &first);
    // The value of a is taken in now and its count drops to zero, while the item keeps waiting for
    // b. The end value is 0x0100 + 0x0300 - 0x0200 = 0x0200.
    refs.complete(link.ctx, first);
    EXPECT_EQ(refs.unresolved().size(), 1u);
    EXPECT_EQ(a.open_references, 0u);
    EXPECT_EQ(b.open_references, 1u);
    link.ctx.output.flush();
    std::string before = image();
    std::vector<NameEntry*> second;
    define("b", 0x0200, &second);
    refs.complete(link.ctx, second);
    EXPECT_TRUE(refs.unresolved().empty());
    EXPECT_EQ(image().substr(before.size()), "S10510000200E8\n");
}

}  // namespace
}  // namespace klink
