/*
 * Holds the type, record and operator tables to expected values: sizes and signedness, which
 * records form a body or take a pending value, and operator names, arity and type bytes. Codes in
 * the gaps and just past the ends are tried too, since a lookup there must give null and not a
 * neighbouring row.
 */
#include <gtest/gtest.h>

#include "icode/icode.hpp"

namespace {

using icode::Type;

TEST(TypeTable, SizesAndSignednessOfEveryCode) {
    struct Row {
        std::uint8_t code;
        unsigned size;
        bool is_signed;
    };
    const Row rows[] = {{1, 1, false}, {3, 1, true},  {5, 2, true},  {6, 2, false},
                        {7, 4, true},  {9, 4, true},  {10, 8, true}, {11, 2, false},
                        {47, 2, false}};
    for (const Row& row : rows) {
        const icode::TypeInfo* info = icode::type_info(row.code);
        ASSERT_NE(info, nullptr) << int(row.code);
        EXPECT_EQ(info->size, row.size) << int(row.code);
        EXPECT_EQ(info->is_signed, row.is_signed) << int(row.code);
    }
    for (std::uint8_t unused : {0, 2, 4, 8, 12, 46, 48, 255})
        EXPECT_EQ(icode::type_info(unused), nullptr) << int(unused);
}

TEST(RecordTable, BodyKindsAreTheDefinedRangesOnly) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int kind = 0; kind < 256; ++kind) {
        bool body = (kind >= 0x20 && kind <= 0x21) || (kind >= 0x24 && kind <= 0x38) || kind == 0x40;
        EXPECT_EQ(icode::is_body_record(static_cast<std::uint8_t>(kind)), body) << kind;
    }
    // These two kinds have rows although they are not body records, so finding a row does not
    // prove that a kind may appear in a body.
    EXPECT_TRUE(icode::record_info(0x22) != nullptr && icode::record_info(0x23) != nullptr);
}

TEST(RecordTable, PendingColumn) {
    for (const auto& row : icode::kRecords) {
        // The loop walks the table itself, so a new row that takes a pending value fails here
        // until its kind is added to this list.
        bool pending = row.kind == icode::Record::Data || row.kind == icode::Record::JumpTrue ||
                       row.kind == icode::Record::JumpFalse || row.kind == icode::Record::Return ||
                       row.kind == icode::Record::Switch;
        EXPECT_EQ(row.takes_pending, pending) << row.name;
    }
}

TEST(OpTable, ItemsAndArity) {
    EXPECT_EQ(icode::op_info('A')->arity, icode::Arity::Leaf);
    EXPECT_EQ(icode::op_info('I')->name, "NIL");
    EXPECT_EQ(icode::op_info(70)->name, "NOT");
    EXPECT_EQ(icode::op_info(99)->name, "CALL");
    EXPECT_EQ(icode::op_info(101)->name, "OPASSIGN");
    // These operators are followed by two type bytes, not one; a wrong count would make a reader
    // take the second for the next item.
    for (std::uint8_t two : {94, 95, 96, 97}) EXPECT_EQ(icode::op_info(two)->type_bytes, 2);
    EXPECT_EQ(icode::op_info(0x40), nullptr);
    EXPECT_EQ(icode::op_info(102), nullptr);
    // An item starts with either a type code, as in a conversion, or an operator code, so both
    // ranges are tested at their edges.
    EXPECT_TRUE(icode::starts_item(1) && icode::starts_item(11) && icode::starts_item('e'));
    EXPECT_FALSE(icode::starts_item(0) || icode::starts_item(12) || icode::starts_item(0x40) ||
                 icode::starts_item(0x20) || icode::starts_item(102));
}

TEST(OpTable, ComparisonSignedness) {
    for (std::uint8_t code : {3, 5, 7}) EXPECT_TRUE(icode::compares_signed(code));
    // Codes 9 and 10 are signed in the type table yet do not compare as signed, so is_signed
    // cannot stand in for this function.
    for (std::uint8_t code : {1, 6, 9, 10, 11}) EXPECT_FALSE(icode::compares_signed(code));
}

}  // namespace
