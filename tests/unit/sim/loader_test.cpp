// Loading absolute images: data placement and overriding, the entry point, the reset vector,
// and a clear problem with its line for every malformed file.
#include <gtest/gtest.h>

#include <sstream>

#include "sim/loader.hpp"

namespace ksim {
namespace {

// Feeds image text to the loader from a string and looks at the resulting memory, entry point or
// problem. Each test calls load, which pairs the loader's result with the memory it filled, so
// both can be checked together. Good images are followed through to start_address, which needs the
// result and the memory because without an entry it reads the reset vector. Bad images come from a
// table that gives the expected line and message.
struct Loaded {
    LoadResult result;
    Memory memory{};
};

// Takes a std::string and not a C string so that images with zero bytes, such as the binary form,
// arrive whole.
Loaded load(const std::string& text) {
    Loaded loaded;
    std::istringstream in(text, std::ios::binary);
    loaded.result = load_image(in, loaded.memory);
    return loaded;
}

// The count byte covers address, data and checksum: 2 + 3 + 1 = 06. The checksum is the complement
// of the low byte of the sum: 06 + 10 + 00 + 01 + 02 + 03 = $1C, which gives E3.
TEST(Loader, PlacesDataAndTakesTheEntryRecord) {
    // The linker's own records: bytes 01 02 03 at $1000, entry at $0200.
    Loaded l = load("S1061000010203E3\nSD0502000008F0\nS9030000FC\n");
    ASSERT_TRUE(l.result.ok) << l.result.problem;
    EXPECT_EQ(l.memory[0x1000], 0x01);
    EXPECT_EQ(l.memory[0x1001], 0x02);
    EXPECT_EQ(l.memory[0x1002], 0x03);
    ASSERT_TRUE(l.result.entry.has_value());
    EXPECT_EQ(start_address(l.result, l.memory), 0x0200);
}

TEST(Loader, LaterRecordOverridesEarlierBytes) {
    // 01 02 03 at $1000, then FF at $1001 (the complete bytes after partial ones).
    Loaded l = load("S1061000010203E3\nS1041001FFEB\nS9030000FC\n");
    ASSERT_TRUE(l.result.ok) << l.result.problem;
    EXPECT_EQ(l.memory[0x1000], 0x01);
    EXPECT_EQ(l.memory[0x1001], 0xFF);
    EXPECT_EQ(l.memory[0x1002], 0x03);
}

TEST(Loader, LastEntryItemWithMarkEightWins) {
    // Items: $0200 mark 8, $0300 mark 5 (not an entry), then $0400 mark 8 in a second record.
    Loaded l = load("SD090200000803000005E4\nSD0504000008EE\nS9030000FC\n");
    ASSERT_TRUE(l.result.ok) << l.result.problem;
    EXPECT_EQ(start_address(l.result, l.memory), 0x0400);

    // With no mark 8 item at all the load still succeeds, and the entry stays empty instead of
    // taking the address of another mark.
    Loaded other_mark = load("SD0503000005F2\nS9030000FC\n");
    ASSERT_TRUE(other_mark.result.ok) << other_mark.result.problem;
    EXPECT_FALSE(other_mark.result.entry.has_value());
}

// The vector at $FFFE is read high byte first, so 12 34 means $1234.
TEST(Loader, WithoutEntryStartsAtTheResetVector) {
    Loaded l = load("S105FFFE1234B7\nS9030000FC\n");
    ASSERT_TRUE(l.result.ok) << l.result.problem;
    EXPECT_FALSE(l.result.entry.has_value());
    EXPECT_EQ(start_address(l.result, l.memory), 0x1234);
}

// The lower-case digits are in the checksum, so misreading them would fail the load and not just
// change a byte.
TEST(Loader, AcceptsLowerCaseDigitsCrLfAndAHeaderRecord) {
    Loaded l = load("S00600004844521B\r\nS1061000010203e3\r\nS9030000FC\r\n");
    ASSERT_TRUE(l.result.ok) << l.result.problem;
    EXPECT_EQ(l.memory[0x1002], 0x03);
}

// The second data byte falls on $FFFF + 1, which is $0000 in 16 bits.
TEST(Loader, RecordPastTheTopWrapsToZero) {
    Loaded l = load("S105FFFFAABB97\nS9030000FC\n");
    ASSERT_TRUE(l.result.ok) << l.result.problem;
    EXPECT_EQ(l.memory[0xFFFF], 0xAA);
    EXPECT_EQ(l.memory[0x0000], 0xBB);
}

TEST(Loader, BinaryFormGivesTheSameMemory) {
    std::string binary = "\x55";
    // The explicit lengths keep the zero bytes, at which a plain literal would end. The count is
    // still 06, as in the text form, although only five bytes follow it.
    binary += std::string("\x01\x06\x10\x00\x01\x02\x03", 7);  // type, count, data; no checksum
    binary += std::string("\x09\x03\x00\x00", 4);
    Loaded l = load(binary);
    ASSERT_TRUE(l.result.ok) << l.result.problem;
    EXPECT_EQ(l.memory[0x1000], 0x01);
    EXPECT_EQ(l.memory[0x1002], 0x03);
}

struct BadImage {
    const char* name;
    const char* text;
    // Counted from 1, blank lines included; 0 is for an empty file, which has no line to name.
    std::uint32_t line;
    const char* problem;
};

// gtest finds this by its argument's namespace and prints the row name instead of the raw bytes of
// the struct.
void PrintTo(const BadImage& c, std::ostream* os) { *os << c.name; }

class MalformedImage : public ::testing::TestWithParam<BadImage> {};

// Rows for later checks carry correct checksums, or the checksum problem would be reported first:
// in S1020AF3, 02 + 0A = $0C gives F3, so only the missing address is wrong.
TEST_P(MalformedImage, NamesProblemAndLine) {
    const BadImage& c = GetParam();
    Loaded l = load(c.text);
    EXPECT_FALSE(l.result.ok);
    EXPECT_EQ(l.result.line, c.line);
    EXPECT_EQ(l.result.problem, c.problem);
}

// clang-format off
const BadImage kBadImages[] = {
    {"empty", "", 0, "empty file"},
    {"checksum_one_too_high", "S1061000010203E3\nS1061000010203E4\nS9030000FC\n", 2, "bad checksum, bad count or a record cut short"},
    {"count_zero", "S100FF\nS9030000FC\n", 1, "bad checksum, bad count or a record cut short"},
    {"cut_short", "S1061000010203E3\nS10610000102", 2, "bad checksum, bad count or a record cut short"},
    {"no_s9", "S1061000010203E3\n", 1, "the file ends without an S9 record"},
    {"no_records", "S", 1, "bad checksum, bad count or a record cut short"},
    {"s1_without_address", "S1020AF3\nS9030000FC\n", 1, "S1 record without a load address"},
    {"sd_partial_item", "S1061000010203E3\n\nSD04020000F9\nS9030000FC\n", 3, "SD record with an incomplete entry item"},
    {"s2_record", "S1061000010203E3\nS20400000AF1\nS9030000FC\n", 2, "unexpected S2 record"},
    {"relocatable_record", "S2060010020000E7\nS9030000FC\n", 1, "unexpected S2 record"},
    {"global_definition", "S807000000000041B7\nS9030000FC\n", 1, "unexpected S8 record"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Sim, MalformedImage, ::testing::ValuesIn(kBadImages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ksim
