// Sections and object records: extents per visit, named sections, common sections, globals,
// externals with their net counts, PC-relative items across sections, and a full object read
// back through objfmt's reader.
#include <gtest/gtest.h>

#include <cstring>

#include "harness.hpp"

using kasm_test::assemble;
using kasm_test::hex_text;
using kasm_test::Record;
using objfmt::RecordType;

namespace {

std::vector<std::string> records_of(const kasm_test::Result& result, RecordType type) {
    std::vector<std::string> texts;
    for (const Record& record : result.records)
        if (record.type == type) texts.push_back(hex_text(record.data));
    return texts;
}

std::string name_hex(const char* name) {
    std::vector<std::uint8_t> bytes(name, name + std::strlen(name));
    return hex_text(bytes);
}

TEST(Object, ExtentsForEachVisit) {
    auto result = assemble("\tDSCT\n\tFCB\t1,2\n\tPSCT\n\tNOP\n\tDSCT\n\tFCB\t3\n\tPSCT\n\tPSCT\n\tEND\n");
    EXPECT_TRUE(result.records_read);
    EXPECT_EQ(records_of(result, RecordType::SectionExtent),
              (std::vector<std::string>{"00 00 01 00 01", "00 00 02 00 00", "00 02 01 00 02"}));
    // The data section continues where it stopped.
    EXPECT_EQ(records_of(result, RecordType::RelocData),
              (std::vector<std::string>{"00 00 01 01 01 02", "00 00 02 00 12", "00 02 01 00 03"}));
}

TEST(Object, NamedSections) {
    auto result = assemble("data\tDSCT\n\tFCB\t1\nromdata\tPSCT\n\tFCB\t2\ndata\tDSCT\ndata\tPSCT\n\tFCB\t3\n"
                           "zp\tBSCT\nblk\tCOMM\td\nblk\tCOMM\tp\n\tEND\n");
    EXPECT_TRUE(result.messages().empty());
    // One definition record per name: data 5 (kind 1), romdata 6 (kind 2), zp 7 (kind 3),
    // blk 8 (kind 1, common).
    EXPECT_EQ(records_of(result, RecordType::SectionDef),
              (std::vector<std::string>{"00 00 45 " + name_hex("data"), "00 00 86 " + name_hex("romdata"),
                                        "00 00 C7 " + name_hex("zp"), "00 00 68 " + name_hex("blk")}));
    // data PSCT selects the same section 5 again.
    EXPECT_EQ(records_of(result, RecordType::RelocData),
              (std::vector<std::string>{"00 00 05 00 01", "00 00 06 00 02", "00 01 05 00 03"}));
}

TEST(Object, SectionErrors) {
    std::string source;
    for (int i = 0; i < 28; ++i) source += "s" + std::to_string(i) + "\tDSCT\n";
    source += "\tEND\n";
    EXPECT_EQ(assemble(source).messages(), std::vector<std::string>{"user definable sections exhausted"});
    auto result = assemble("\tCOMM\td\nx\tCOMM\tq\nl\tNOP\nl\tDSCT\n\tORG\tfwd\nfwd\tEQU\t1\n\tNAM\n\tGLOBAL\n"
                           "\tGLOBAL\ta;b\n\tEXTERN\t,a\n\tEND\n");
    EXPECT_EQ(result.messages(), (std::vector<std::string>{
                                     "illegal common section", "illegal common section",
                                     // l DSCT made l doubly defined in pass 1, so its
                                     // first line reports as well
                                     "doubly defined label", "label doubly defined", "expression must evaluate on pass one",
                                     "no module name", "no label list present",
                                     "improper format of label list", "improper format of label list"}));
}

TEST(Object, GlobalDefinitions) {
    auto result = assemble("\tGLOBAL\tmain,val,late\n\tPSCT\n\tNOP\nmain\tNOP\nval\tEQU\t$1234\n\tEND\n");
    EXPECT_EQ(records_of(result, RecordType::GlobalDef),
              (std::vector<std::string>{"00 01 02 00 00 " + name_hex("main"),
                                        "12 34 00 00 00 " + name_hex("val")}));
    EXPECT_TRUE(result.messages().empty());
    // GLOBAL after the definition makes the symbol doubly defined.
    result = assemble("\tPSCT\nmain\tNOP\n\tGLOBAL\tmain\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"doubly defined label"});
    EXPECT_TRUE(records_of(result, RecordType::GlobalDef).empty());
    // A declared global cannot be SET.
    result = assemble("\tGLOBAL\tg\ng\tSET\t1\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"globals can be defined only once"});
}

TEST(Object, ExternalReferences) {
    // One reference record, then a data record with a 16-bit item of section 0 and value 2.
    auto result = assemble("\tEXTERN\text\n\tPSCT\n\tLDD\text+2\n\tEND\n");
    EXPECT_EQ(records_of(result, RecordType::ExternalRef),
              std::vector<std::string>{"00 01 02 " + name_hex("ext")});
    EXPECT_EQ(records_of(result, RecordType::RelocData),
              (std::vector<std::string>{"00 00 02 00 FC", "00 01 02 C0 00 02"}));
    // The reference record stands before the data record holding the item.
    std::size_t reference = 0, item = 0;
    for (std::size_t i = 0; i < result.records.size(); ++i) {
        if (result.records[i].type == RecordType::ExternalRef) reference = i;
        if (hex_text(result.records[i].data) == "00 01 02 C0 00 02") item = i;
    }
    EXPECT_LT(reference, item);

    // ext+ext: two records; ext-ext: none; a subtracted occurrence carries the subtract flag.
    result = assemble("\tEXTERN\text\n\tPSCT\n\tFDB\text+ext\n\tFDB\text-ext\n\tFDB\t-ext\n\tEND\n");
    EXPECT_EQ(records_of(result, RecordType::ExternalRef),
              (std::vector<std::string>{"00 00 02 " + name_hex("ext"), "00 00 02 " + name_hex("ext"),
                                        "00 04 22 " + name_hex("ext")}));
    // A bsct: external is direct when the direct page is 0.
    result = assemble("\tEXTERN\tbsct:zp\n\tPSCT\n\tLDA\tzp\n\tEND\n");
    EXPECT_EQ(records_of(result, RecordType::RelocData),
              (std::vector<std::string>{"00 00 02 00 96", "00 01 02 20 00 00"}));
}

TEST(Object, PcRelativeAcrossSections) {
    auto result = assemble("\tDSCT\ndat\tFCB\t1\n\tPSCT\n\tBRA\tdat\n\tLBRA\tdat\n\tLEAX\tdat,PCR\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"short branch may not reach"});
    // BRA: item 61 (8-bit relative, section 1) with dat-1; LBRA: E1 with dat-2; LEAX: 16-bit
    // PC-relative form with dat-2 for the linker.
    EXPECT_EQ(records_of(result, RecordType::RelocData),
              (std::vector<std::string>{"00 00 01 00 01",
                                        "00 00 02 00 20 61 FF FF 00 16 E1 FF FE 01 30 8D E1 FF FE"}));
}

TEST(Object, EntryRecordAndEnd) {
    auto result = assemble("\tPSCT\n\tNOP\nstart\tNOP\n\tEND\tstart\n");
    EXPECT_EQ(records_of(result, RecordType::Entry), std::vector<std::string>{"00 01 02 08"});
    EXPECT_EQ(records_of(result, RecordType::ModuleEnd), std::vector<std::string>{"00 00"});
    // The module end record is followed by one empty line.
    EXPECT_EQ(result.object_text.substr(result.object_text.size() - 12), "S9030000FC\n\n");
    EXPECT_TRUE(result.records_read);
}

TEST(Object, BaseSectionOverflow) {
    auto result = assemble("\tBSCT\n\tRMB\t255\n\tFCB\t1\n\tFCB\t2\n\tFCB\t3\n\tEND\n");
    EXPECT_EQ(result.messages(), (std::vector<std::string>{"BSCT overflow", "BSCT overflow"}));
}

}  // namespace

namespace {

// Every record type the assembler writes, read back through objfmt's reader in file order:
// header part first (types 0, 3, 4, 8), then the data part and the module end.
TEST(Object, ReadBackThroughTheRecordReader) {
    auto result = assemble("\tNAM\tall\n\tGLOBAL\tmain\n\tEXTERN\tputc\nrom\tPSCT\nmain\tJSR\tputc\n"
                           "\tDSCT\n\tFCB\t1\n\tEND\tmain\n");
    ASSERT_TRUE(result.records_read);
    std::vector<int> types;
    for (const auto& record : result.records) types.push_back(static_cast<int>(record.type));
    EXPECT_EQ(types, (std::vector<int>{0, 3, 8, 4, 4, 2, 7, 2, 2, 13, 9}));
    for (std::size_t i = 0; i + 1 < result.records.size(); ++i) {
        bool header = objfmt::is_header_record(result.records[i].type);
        bool next_header = objfmt::is_header_record(result.records[i + 1].type);
        EXPECT_FALSE(!header && next_header) << "header record after the data part began";
    }
}

}  // namespace
