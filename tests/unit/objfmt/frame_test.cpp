/*
 * Checks the framing of data bytes into text records and the packing of section and relocation
 * bytes. frame puts type, count and checksum around given data; RecordBuilder gathers the data
 * field by field and must give the same text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "objfmt/srec_writer.hpp"

namespace {

using objfmt::RecordType;

TEST(Frame, KnownRecords) {
    struct Case {
        RecordType type;
        std::vector<std::uint8_t> data;
        const char* text;
    };
    const Case cases[] = {
        {RecordType::AbsoluteData, {0x10, 0x00, 0x01, 0x02, 0x03}, "S1061000010203E3"},
        {RecordType::Entry, {0x02, 0x00, 0x00, 0x08}, "SD0502000008F0"},
        {RecordType::ModuleEnd, {0x00, 0x00}, "S9030000FC"},
        {RecordType::ModuleHeader, {}, "S001FE"},
        {RecordType::AbsoluteData, {0xAB, 0xCD, 0xEF}, "S104ABCDEF94"},
    };
    for (const Case& c : cases) EXPECT_EQ(objfmt::frame(c.type, c.data), c.text);
}

TEST(Frame, LongestRecordHasCount7F) {
    std::vector<std::uint8_t> data(objfmt::kDataMax, 0);
    std::string text = objfmt::frame(RecordType::AbsoluteData, data);
    EXPECT_EQ(text.substr(0, 4), "S17F");
    // The count takes in the checksum, so 0x7F = 127 leaves 126 data bytes: 4 characters up to the
    // count, 252 of data and 2 of checksum.
    EXPECT_EQ(text.size(), 4 + 2 * objfmt::kDataMax + 2);
    EXPECT_EQ(text.substr(text.size() - 2), "80");  // ~0x7F
}

TEST(RecordBuilder, FieldsAreBigEndian) {
    objfmt::RecordBuilder b(RecordType::GlobalDef);
    // The name goes in as bare characters, with no length or end byte: 9 data bytes and the
    // checksum make count 0x0A.
    b.word(0x0102).byte(objfmt::SectionByte{objfmt::kSectionPsct, false}.encode()).word(0).name("main");
    EXPECT_EQ(b.text(), objfmt::frame(RecordType::GlobalDef,
                                      std::vector<std::uint8_t>{1, 2, 2, 0, 0, 'm', 'a', 'i', 'n'}));
    EXPECT_EQ(b.text(), "S80A01020200006D61696E4B");
}

TEST(SectionBytes, PackAndUnpack) {
    // The section number sits in the low five bits and the flag in bit 5: 7 + 0x20 = 0x27.
    EXPECT_EQ((objfmt::SectionByte{7, true}.encode()), 0x27);
    auto sb = objfmt::SectionByte::decode(0x3F);
    EXPECT_EQ(sb.section, 31);
    EXPECT_TRUE(sb.flag);
    objfmt::SectionAttributes attr{objfmt::SectionKind::Psct, true, 5};
    EXPECT_EQ(attr.encode(), 0xA5);
    auto back = objfmt::SectionAttributes::decode(0xE6);
    EXPECT_EQ(back.kind, objfmt::SectionKind::Bsct);
    EXPECT_TRUE(back.common);
    EXPECT_EQ(back.section, 6);
    // Word is 6 in the top three bits, giving 0xC0, with section 2 below it. A byte under 0x20 has
    // those three bits zero and marks a raw run.
    EXPECT_EQ((objfmt::RelocControl{objfmt::RelocKind::Word, 2}.encode()), 0xC2);
    EXPECT_TRUE(objfmt::RelocControl::is_raw_run(0x1F));
    EXPECT_FALSE(objfmt::RelocControl::is_raw_run(0x20));
}

}  // namespace
