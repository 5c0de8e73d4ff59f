// Data directives and OPT.
#include <gtest/gtest.h>

#include "harness.hpp"

using kasm_test::assemble;
using kasm_test::hex_text;

namespace {

// Like the cases for single instructions, but lines may hold several source lines, and the last
// one has no newline.
struct DataCase {
    const char* lines;
    // The bytes from all the lines together. After an error they show what is still emitted, such
    // as the low byte 7F for -129.
    const char* bytes;
    const char* message;
};

const DataCase kCases[] = {
    {"\tFCB\t1,2,3", "01 02 03", ""},
    {"\tFCB\t256", "00", "value too large for eight bits"},
    {"\tFCB\t-1", "FF", ""},
    {"\tFCB\t-128", "80", ""},
    {"\tFCB\t-129", "7F", "value too large for eight bits"},
    {"\tFCB\t<$123", "23", ""},
    {"\tFCB\t1,,2", "01 00 02", "invalid expression"},
    {"\tFCB\t1;2", "01", "invalid argument"},
    {"\tFCB\t*,*", "00 01", ""},
    {"\tFDB\t*,*", "00 00 00 02", ""},
    {"\tFDB\t$1234,-2", "12 34 FF FE", ""},
    {"\tFCC\t/AB C/", "41 42 20 43", ""},
    {"\tFCC\t'AB'x", "41 42", "string improperly terminated"},
    {"\tFCC\t'AB", "41 42", "string improperly terminated"},
    {"\tFCC\t'it''s'", "69 74", "string improperly terminated"},
    {"\tFCC\t5,AB", "41 42 20 20 20", ""},
    {"\tFCC\t3,A B C", "41 20 42", ""},
    {"\tBSZ\t3", "00 00 00", ""},
    {"\tBSZ\tfwd\nfwd\tEQU\t1", "", "must evaluate pass 1"},
    {"\tFLC\t-1", "FF FF FF FF", ""},
    {"\tFLC\t305419896", "12 34 56 78", ""},
    {"\tFLC\t2147483647", "7F FF FF FF", ""},
    {"\tFLC\t-2147483648", "80 00 00 00", ""},
    {"\tFLC\t2147483648", "80 00 00 00", "value too large"},
    {"\tFLC\t4294967296", "00 00 00 00", "value too large"},
    {"\tFFC\t1.0", "3F 80 00 00", ""},
    {"\tFDC\t1.0", "3F F0 00 00 00 00 00 00", ""},
    {"\tFFC\t1e39", "7F 80 00 00", "value too large"},
    {"\tFFC\t-1e39", "FF 80 00 00", "value too large"},
    {"\tFFC\t1e-39", "00 00 00 00", "value too small"},
    {"\tFFC\t-0.0", "00 00 00 00", ""},
    {"\tFFC\tx", "00 00 00 00", "invalid argument"},
};

TEST(Data, BytesAndMessages) {
    for (const DataCase& c : kCases) {
        SCOPED_TRACE(c.lines);
        // One run supplies both the bytes and the messages.
        auto result = assemble(std::string(c.lines) + "\n\tEND\n");
        EXPECT_EQ(hex_text(result.absolute_bytes()), c.bytes);
        auto messages = result.messages();
        if (*c.message == 0) {
            EXPECT_TRUE(messages.empty()) << messages.front();
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], c.message);
        }
    }
}

TEST(Data, RmbLeavesAGap) {
    auto result = assemble("\tFCB\t1\n\tRMB\t10\n\tFCB\t2\n\tEND\n");
    // Two data records: one at 0000, one at 000B.
    std::vector<std::string> records;
    // The data of such a record begins with its two-byte load address. The gap shows only there: 1
    // byte and 10 reserved ones put the next byte at 11, which is 000B.
    for (const auto& record : result.records)
        if (record.type == objfmt::RecordType::AbsoluteData) records.push_back(hex_text(record.data));
    EXPECT_EQ(records, (std::vector<std::string>{"00 00 01", "00 0B 02"}));
    // The size must be known in pass 1, since the addresses after it depend on it; fwd gets its
    // value too late.
    result = assemble("\tRMB\tfwd\n\tFCB\t2\nfwd\tEQU\t4\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"must evaluate pass 1"});
    EXPECT_EQ(hex_text(result.absolute_bytes()), "02");
}

TEST(Data, FdbOfRelocatableAndAbsoluteLabels) {
    auto result = assemble("\tPSCT\nlab\tFDB\tlab\nabs\tEQU\t$1234\n\tFDB\tabs\n\tEND\n");
    // Guards against an empty pass: without a relocatable record the loop below would compare
    // nothing and the test would succeed.
    bool found = false;
    for (const auto& record : result.records) {
        if (record.type != objfmt::RecordType::RelocData) continue;
        // 0000, section 2, item C2 0000 (16-bit field relative to section 2), raw run 12 34.
        EXPECT_EQ(hex_text(record.data), "00 00 02 C2 00 00 01 12 34");
        found = true;
    }
    EXPECT_TRUE(found);
}

TEST(Data, OptOptions) {
    // OPT E makes undefined dot names external; OPT NOE after it leaves them undefined.
    auto result = assemble("\tOPT\tE\n\tPSCT\n\tJSR\t.LADD\n\tEND\n");
    EXPECT_TRUE(result.messages().empty());
    // The later option wins, so .LADD is an ordinary undefined name again.
    result = assemble("\tOPT\tE\n\tOPT\tNOE\n\tPSCT\n\tJSR\t.LADD\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"reference to undefined symbol"});
    result = assemble("\tOPT\tX\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"unknown OPT option"});
    // NO is a prefix and needs an option name after it, as in NOL.
    result = assemble("\tOPT\tNO\n\tEND\n");
    EXPECT_EQ(result.messages(), std::vector<std::string>{"unknown OPT option"});
    // Options may share one line, separated by commas; opposite ones such as WC and NOWC may
    // follow each other without a message.
    result = assemble("\tOPT\tNOL,M,G,U,CL,CR,WC,NOWC,LIST\n\tEND\n");
    EXPECT_TRUE(result.messages().empty());
}

}  // namespace
