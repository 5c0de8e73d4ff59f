/*
 * Pins the byte format of the intermediate code from both sides: the writer's output is compared
 * with literal bytes, and the reader takes back what the writer put into a shared stream. The
 * fields carry no tags, so reads must follow the order and types of the writes. A field cut short
 * gives an empty result, whereas the end of the file in place of a record kind reads as 0.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "icode/codec.hpp"

namespace {

using icode::Op;
using icode::Record;
using icode::Type;


TEST(Writer, AssignmentExampleBytes) {
    // x = 5 with x an int of symbol number 2.
    std::ostringstream out(std::ios::binary);
    icode::Writer w(out);
    w.kind(Record::Expr);
    w.byte(static_cast<std::uint8_t>(Type::Int));
    w.item(Op::Number);
    w.byte(static_cast<std::uint8_t>(Type::Int));
    w.number_value(Type::Int, 5);
    w.item(Op::SymRef);
    w.word(2);
    w.item(Op::Assign);
    w.byte(static_cast<std::uint8_t>(Type::Int));
    // Operands come before their operator: 40 05 opens an int expression, 42 05 05 00 is the
    // number 5, 41 02 00 is symbol 2, and 64 05 assigns. Words are stored low byte first. The
    // length 11 keeps the zero bytes in the string.
    const std::string expected("\x40\x05\x42\x05\x05\x00\x41\x02\x00\x64\x05", 11);
    EXPECT_EQ(out.str(), expected);
}

TEST(Writer, FieldEncodings) {
    std::ostringstream out(std::ios::binary);
    icode::Writer w(out);
    w.word(0x1234);
    w.long32(0x89ABCDEF);
    w.name("abcdefghij");  // cut to eight characters
    w.text("");
    w.number_value(Type::Short, -1);  // a full word, value in the low byte
    w.number_value(Type::Char, 200);  // one byte
    w.bytes({'h', 'i', 0});
    // The literal is split after \x89 because a hex escape takes every hex digit that follows, and
    // "abcdef" would be read as part of it. The byte block at the end starts with its count as a
    // word, 03 00.
    const std::string expected(
        "\x34\x12\xEF\xCD\xAB\x89"
        "abcdefgh\0"
        "\0"
        "\xFF\xFF"
        "\xC8"
        "\x03\x00hi\0",
        6 + 9 + 1 + 2 + 1 + 5);
    EXPECT_EQ(out.str(), expected);
}

TEST(Reader, ReadsBackWhatWasWritten) {
    std::stringstream io(std::ios::in | std::ios::out | std::ios::binary);
    icode::Writer w(io);
    w.word(0xFFFE);
    w.long32(0xFFFFFFFF);
    w.text("path/to/file.c");
    w.number_value(Type::Short, -56);
    w.number_value(Type::Long, -70000);
    w.number_value(Type::Unsigned, 65535);
    w.number_text("1.5e10");
    icode::Reader r(io);
    EXPECT_EQ(r.word(), 0xFFFE);
    EXPECT_EQ(r.long32(), 0xFFFFFFFFu);
    EXPECT_EQ(r.text(), "path/to/file.c");
    // -56 is C8 in the low byte, so this fails with 200 if the reader does not extend the sign. In
    // the next two reads, -70000 needs all four bytes and 65535 must stay positive.
    EXPECT_EQ(r.number_value(*icode::type_info(3))->integer, -56);
    EXPECT_EQ(r.number_value(*icode::type_info(7))->integer, -70000);
    EXPECT_EQ(r.number_value(*icode::type_info(6))->integer, 65535);
    EXPECT_EQ(r.number_value(*icode::type_info(10))->text, "1.5e10");
    EXPECT_EQ(r.kind(), 0) << "physical end of file reads as kind 0";
}

TEST(Reader, FieldCutShortByEndOfFileFails) {
    struct Case {
        std::string bytes;
        int field;  // 0 word, 1 long, 2 text
    };
    // The word has one byte of two, the long three of four, and the text lacks its closing NUL.
    // The last case asks for a word from an empty stream.
    const Case cases[] = {{std::string("\x01", 1), 0},
                          {std::string("\x01\x02\x03", 3), 1},
                          {std::string("abc", 3), 2},
                          {std::string(), 0}};
    for (const Case& c : cases) {
        std::istringstream in(c.bytes, std::ios::binary);
        icode::Reader r(in);
        bool failed = c.field == 0 ? !r.word() : c.field == 1 ? !r.long32() : !r.text();
        EXPECT_TRUE(failed) << c.field << " " << c.bytes.size();
    }
}

}  // namespace
