/*
 * Checks the reader that finds records in text or binary files and hands out their fields. The
 * start of the file decides the form; next_record moves on once the current record is used up or
 * skipped, and the field calls take its data in order. When next_record returns nothing, status
 * tells a proper end from a broken record, and restart lets a rewound stream be read again.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "objfmt/record_reader.hpp"

namespace {

using objfmt::ReadStatus;
using objfmt::RecordReader;
using objfmt::RecordType;

struct Fixture {
    explicit Fixture(const std::string& bytes) : in(bytes, std::ios::binary), reader(in) {}
    // Must come before reader: members are built in declaration order, and reader is given this
    // stream.
    std::istringstream in;
    RecordReader reader;
};

TEST(RecordReader, ReadsFieldsOfTextRecords) {
    Fixture f("S1061000010203E3\r\n\nS80A01020200006D61696E4B\nS9030000FC\n\n");
    auto& r = f.reader;
    EXPECT_EQ(r.next_record(), RecordType::AbsoluteData);
    EXPECT_EQ(r.next_word(), 0x1000);
    EXPECT_EQ(r.remaining(), 3u);
    EXPECT_EQ(r.next_record(), RecordType::AbsoluteData) << "unread bytes keep the record";
    EXPECT_EQ(r.next_byte(), 1);
    EXPECT_EQ(r.next_byte(), 2);
    EXPECT_EQ(r.next_byte(), 3);
    EXPECT_EQ(r.next_byte(), std::nullopt) << "the checksum is never returned";
    EXPECT_EQ(r.next_record(), RecordType::GlobalDef);
    EXPECT_EQ(r.line(), 3u);
    EXPECT_EQ(r.next_word(), 0x0102);
    EXPECT_EQ(r.next_byte(), 2);
    EXPECT_EQ(r.next_word(), 0);
    EXPECT_EQ(r.next_name(), "main");
    EXPECT_EQ(r.next_record(), RecordType::ModuleEnd);
    // Two data bytes are still unread; without the skip next_record would return ModuleEnd again.
    r.skip_record();
    EXPECT_EQ(r.next_record(), std::nullopt);
    EXPECT_EQ(r.status(), ReadStatus::EndOfFile);
    EXPECT_EQ(r.form(), objfmt::FileForm::Text);
}

TEST(RecordReader, LowerCaseHexAndJunkBetweenRecords) {
    Fixture f("S1061000010203e3 junk without the mark\tSD0502000008f0");
    EXPECT_EQ(f.reader.next_record(), RecordType::AbsoluteData);
    f.reader.skip_record();
    EXPECT_EQ(f.reader.next_record(), RecordType::Entry);
    EXPECT_EQ(f.reader.next_word(), 0x0200);
}

TEST(RecordReader, FrameFailures) {
    struct Case {
        const char* text;
        ReadStatus status;
    };
    const Case cases[] = {
        {"S1061000010203E4", ReadStatus::BadChecksum},  // checksum one too high
        {"S100FF", ReadStatus::BadChecksum},             // count 0
        {"S180" "00", ReadStatus::BadChecksum},          // count 0x80
        {"S10610000102", ReadStatus::BadChecksum},       // ends inside the record
        {"S1", ReadStatus::BadChecksum},
        {"", ReadStatus::BadChecksum},                   // an empty file
    };
    for (const Case& c : cases) {
        Fixture f(c.text);
        EXPECT_EQ(f.reader.next_record(), std::nullopt) << c.text;
        EXPECT_EQ(f.reader.status(), c.status) << c.text;
        EXPECT_EQ(f.reader.empty_file(), *c.text == '\0') << "only a file without bytes is empty: " << c.text;
        EXPECT_EQ(f.reader.next_record(), std::nullopt) << "the failure stays: " << c.text;
    }
}

TEST(RecordReader, FirstByteIsTakenAsTheStartMark) {
    // A blank line before the first record: the line feed is the start mark, "S1" the type and
    // count, and the record is misread.
    Fixture f("\nS1061000010203E3");
    EXPECT_EQ(f.reader.next_record(), std::nullopt);
    EXPECT_EQ(f.reader.status(), ReadStatus::BadChecksum);
    // The first byte need not be S: with X in its place the rest is read as the same record.
    Fixture g("X1061000010203E3");
    EXPECT_EQ(g.reader.next_record(), RecordType::AbsoluteData);
}

TEST(RecordReader, BinaryFormGivesTheSameRecords) {
    // The explicit length keeps the zero bytes in the string. 0x55 selects the binary form, 0xAA
    // and 0x7F are passed over, and then come type 1, count 6 and five data bytes: the count is
    // the same as in text although no checksum byte follows.
    const std::string binary("\x55\xAA\x7F\x01\x06\x10\x00\x01\x02\x03\x09\x03\x00\x00", 14);
    Fixture f(binary);
    auto& r = f.reader;
    EXPECT_EQ(r.next_record(), RecordType::AbsoluteData);
    EXPECT_EQ(r.form(), objfmt::FileForm::Binary);
    EXPECT_EQ(r.next_word(), 0x1000);
    EXPECT_EQ(r.next_byte(), 1);
    EXPECT_EQ(r.next_byte(), 2);
    EXPECT_EQ(r.next_byte(), 3);
    EXPECT_EQ(r.next_record(), RecordType::ModuleEnd);
    EXPECT_EQ(r.next_word(), 0);
    EXPECT_EQ(r.next_record(), std::nullopt);
    EXPECT_EQ(r.status(), ReadStatus::EndOfFile);
}

TEST(RecordReader, BinaryFormBadCountsAndShortRecords) {
    // Counts 0 and 0x80 are out of range, the third input promises four data bytes but has one,
    // and the last has no record at all.
    for (const std::string& bytes : {std::string("\x55\x01\x00", 3), std::string("\x55\x01\x80", 3),
                                    std::string("\x55\x01\x05\x01", 4), std::string("\x55", 1)}) {
        Fixture f(bytes);
        EXPECT_EQ(f.reader.next_record(), std::nullopt);
        EXPECT_EQ(f.reader.status(), ReadStatus::BadChecksum);
    }
}

TEST(RecordReader, RestartDecidesTheFormAgain) {
    Fixture f("S9030000FC\n");
    EXPECT_EQ(f.reader.next_record(), RecordType::ModuleEnd);
    f.reader.skip_record();
    EXPECT_EQ(f.reader.next_record(), std::nullopt);
    // seekg does nothing while failbit is set, so the stream state left from reaching the end is
    // cleared before rewinding; the reader is restarted last.
    f.in.clear();
    f.in.seekg(0);
    f.reader.restart();
    EXPECT_EQ(f.reader.next_record(), RecordType::ModuleEnd);
}

TEST(RecordReader, NameStopsAtZeroByte) {
    Fixture f("S00700004142004332");  // name "AB", a zero, "C"
    ASSERT_EQ(f.reader.next_record(), RecordType::ModuleHeader);
    // Steps over the two zero bytes ahead of the name, where next_name would stop at once.
    f.reader.next_word();
    EXPECT_EQ(f.reader.next_name(), "AB");
    // The zero was consumed along with AB, so this name starts after it and ends with the data.
    EXPECT_EQ(f.reader.next_name(), "C");
}

}  // namespace
