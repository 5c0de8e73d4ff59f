/*
 * Builds small object modules as record text and runs them through the loader, checking the module
 * state, the name table and the stores in the context. read_module_header takes a module up to its
 * first data record; after that the module is either linked with link_module_rest or dropped with
 * discard_module. The tests cover both ways, and the choice between them that module_needed makes
 * from the open references.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "fixture.hpp"
#include "link/loader.hpp"
#include "objfmt/srec_writer.hpp"

namespace klink {
namespace {

using objfmt::RecordBuilder;
using objfmt::RecordType;
using testing::TestLink;

std::string line(const RecordBuilder& record) { return record.text() + "\n"; }
// The calls are chained on a temporary, and the move hands its contents to the returned value
// before the temporary ends.
RecordBuilder header(const char* name) { return std::move(RecordBuilder(RecordType::ModuleHeader).word(0).name(name)); }
// In the record the section number stands between the two addresses, which differs from the order
// of the parameters.
RecordBuilder extent(std::uint8_t section, std::uint16_t first, std::uint16_t last) {
    return std::move(RecordBuilder(RecordType::SectionExtent).word(first).byte(section).word(last));
}
RecordBuilder global(const char* name, std::uint8_t section, std::uint16_t value) {
    return std::move(RecordBuilder(RecordType::GlobalDef).word(value).byte(section).word(0).name(name));
}
RecordBuilder end_record() { return std::move(RecordBuilder(RecordType::ModuleEnd).word(0).byte(0)); }

// Each member is built from the ones above it: the reader from the stream, the record source from
// the context and the reader. The order of declaration therefore matters.
struct LoaderTest : ::testing::Test {
    TestLink link;
    std::istringstream in;
    objfmt::RecordReader reader{in};
    RecordSource records{link.ctx, reader};

    void feed(const std::string& text) {
        in.str(text);
        // Replacing the text does not reset the stream's state, so an end of file met earlier
        // would block all further reads without this.
        in.clear();
        records.restart();
    }
};

TEST_F(LoaderTest, HeaderPartBuildsTheModulesBlocks) {
    feed(line(header("mod")) +
         line(RecordBuilder(RecordType::SectionDef).word(0).byte(0x85).name("fast")) +  // PSCT, number 5
         line(extent(5, 0x0010, 0x001F)) + line(extent(5, 0x0000, 0x0007)) + line(extent(0, 0x4000, 0x40FF)) +
         line(global("counter", 1, 0x0002)) + line(global("inside", 0, 0x4010)) + line(global("outside", 0, 0x9000)) +
         line(RecordBuilder(RecordType::AbsoluteData).word(0x4000).byte(0x12)) + line(end_record()));
    read_module_header(link.ctx, records);
    const ModuleState& module = link.ctx.module;
    EXPECT_EQ(module.name->text, "mod");
    // Blocks come in the order in which their sections are first mentioned: 5, then 0, then 1.
    ASSERT_EQ(module.blocks.size(), 3u);
    const Block& fast = *module.blocks[0];
    EXPECT_EQ(fast.kind, BlockKind::Psct);
    EXPECT_EQ(fast.name->text, "fast");
    EXPECT_EQ(fast.first, 0x0000);  // widened by both extent records
    EXPECT_EQ(fast.last, 0x001F);
    const Block& absolute = *module.blocks[1];
    EXPECT_EQ(absolute.kind, BlockKind::Asct);
    // 4010 lies within the absolute extent 4000-40FF, so "inside" belongs to that block. 9000 lies
    // in no absolute extent, so "outside" goes to the module's own list instead.
    ASSERT_EQ(absolute.symbols.size(), 1u);
    EXPECT_EQ(absolute.symbols[0]->name->text, "inside");
    const Block& data = *module.blocks[2];  // made by the global definition in section 1
    EXPECT_EQ(data.kind, BlockKind::Dsct);
    EXPECT_FALSE(data.sized);
    ASSERT_EQ(module.absolute_symbols.size(), 1u);
    EXPECT_EQ(module.absolute_symbols[0]->name->text, "outside");
    EXPECT_EQ(records.peek(), RecordType::AbsoluteData);  // the data part waits
}

// The first module starts straight with an extent record, and the third has a header record
// without a name. Both get a made-up name, and the named module between them does not use up a
// number.
TEST_F(LoaderTest, ModulesWithoutHeaderGetMadeUpNames) {
    feed(line(extent(2, 0, 0)) + line(end_record()) + line(header("named")) + line(end_record()) +
         line(RecordBuilder(RecordType::ModuleHeader)) + line(end_record()));
    // Section 2 of the first module runs from 0 to 0, which is one byte, and needs free memory to
    // be placed in.
    link.free_block(0x1000, 0x1FFF);
    std::string names;
    while (records.peek()) {
        read_module_header(link.ctx, records);
        names += link.ctx.module.name->text + " ";
        link_module_rest(link.ctx, records);
    }
    EXPECT_EQ(names, "$$$MOD00 named $$$MOD01 ");
}

TEST_F(LoaderTest, UnneededLibraryModuleLeavesNothingBehind) {
    // This name exists before the snapshot, so discarding must keep its entry and clear only its
    // definition. "fresh" and "unneeded" first appear while the module is read, so their entries
    // must go.
    NameEntry& known = link.ctx.names.intern("known");
    feed(line(header("unneeded")) + line(extent(2, 0, 3)) + line(global("known", 2, 0)) +
         line(global("fresh", 2, 2)) + line(RecordBuilder(RecordType::RelocData).word(0).byte(2).byte(0).byte(0x39)) +
         line(end_record()) + line(header("next")) + line(end_record()));
    // The snapshot has to be taken before the header is read, because reading already adds blocks,
    // symbols and names.
    LoadSnapshot snapshot = take_snapshot(link.ctx);
    read_module_header(link.ctx, records);
    // Reading the header binds the definition at once, before it is known whether the module is
    // wanted, which is why discard_module has something to undo.
    EXPECT_EQ(known.definition->name, &known);
    EXPECT_FALSE(module_needed(link.ctx));
    // Besides undoing the header part, this passes over the module's remaining records, here the
    // data and end records.
    discard_module(link.ctx, records, snapshot);
    EXPECT_EQ(known.definition, nullptr);
    EXPECT_EQ(link.ctx.names.find("fresh"), nullptr);
    EXPECT_EQ(link.ctx.names.find("unneeded"), nullptr);
    EXPECT_EQ(link.ctx.memory.blocks.size(), snapshot.blocks);
    EXPECT_EQ(link.ctx.symbol_store.size(), snapshot.symbols);
    EXPECT_TRUE(link.ctx.module.blocks.empty());
    EXPECT_EQ(records.peek(), RecordType::ModuleHeader);  // the next module's first record waits
}

// The wanted symbol is the module's second one, so a check that looked only at the first would
// fail here.
TEST_F(LoaderTest, ModuleIsNeededWhenAnOpenReferenceNamesOneOfItsSymbols) {
    NameEntry& wanted = link.ctx.names.intern("wanted");
    link.ctx.references.add_reference(link.ctx, 0x1000, wanted, false);
    link.ctx.location = 0x1000;
    link.ctx.references.produce_item(link.ctx, objfmt::RelocKind::Word, 0);
    feed(line(header("lib")) + line(global("other", 0, 1)) + line(global("wanted", 0, 2)) + line(end_record()));
    read_module_header(link.ctx, records);
    EXPECT_TRUE(module_needed(link.ctx));
}

}  // namespace
}  // namespace klink
