// The symbol list and its name index: shadowing, the places a file-level symbol and a label
// take while blocks are open, and members outliving the block that declared them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "front/symbol_table.hpp"

namespace {

using kfront::Name;
using kfront::Symbol;
using kfront::SymbolTable;

Name name_of(const char* text) {
    Name n{};
    for (std::size_t i = 0; text[i] && i < n.size(); ++i) n[i] = text[i];
    return n;
}

std::unique_ptr<Symbol> make(const char* text, int level) {
    auto s = std::make_unique<Symbol>();
    s->name = name_of(text);
    s->level = static_cast<std::uint8_t>(level);
    return s;
}

// The list from its head, as the names' spellings.
std::vector<std::string> list_of(const SymbolTable& table) {
    std::vector<std::string> names;
    for (Symbol* s = table.head(); s; s = s->next) names.push_back(kfront::name_text(s->name));
    return names;
}

TEST(SymbolTable, InnerDeclarationShadowsUntilItsBlockCloses) {
    SymbolTable table;
    Symbol* outer = table.push_front(make("x", 0));
    Symbol* inner = table.push_front(make("x", 1));
    EXPECT_EQ(table.newest(name_of("x"), kfront::kOrdinary), inner);
    EXPECT_EQ(table.newest(name_of("x"), kfront::kTagsAndMembers), nullptr);
    table.remove_head();
    EXPECT_EQ(table.newest(name_of("x"), kfront::kOrdinary), outer);
    table.remove_head();
    EXPECT_EQ(table.newest(name_of("x"), kfront::kOrdinary), nullptr);
    EXPECT_EQ(table.head(), nullptr);
}

TEST(SymbolTable, FileLevelSymbolGoesBelowOpenBlocksAndOutlivesThem) {
    SymbolTable table;
    Symbol* split = table.push_front(make("a", 0));  // the head when the outermost block opened
    table.push_front(make("f", 1));
    table.push_front(make("f", 2));
    table.insert_below_blocks(make("f", 0), split);
    EXPECT_EQ(list_of(table), (std::vector<std::string>{"f", "f", "a", "f"}));
    EXPECT_EQ(table.newest(name_of("f"), kfront::kOrdinary)->level, 2);
    table.remove_head();
    table.remove_head();
    Symbol* survivor = table.newest(name_of("f"), kfront::kOrdinary);
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(survivor->level, 0);
    EXPECT_EQ(list_of(table), (std::vector<std::string>{"a", "f"}));

    SymbolTable empty_at_open;  // no symbol existed when the block opened: the tail
    empty_at_open.push_front(make("b", 1));
    empty_at_open.insert_below_blocks(make("g", 0), nullptr);
    EXPECT_EQ(list_of(empty_at_open), (std::vector<std::string>{"b", "g"}));
}

TEST(SymbolTable, LabelGoesBehindTheFunctionMarker) {
    SymbolTable table;
    Symbol* marker = table.push_front(make("", 1));
    table.push_front(make("i", 2));
    auto label = make("out", 2);
    label->storage = kfront::kLabel;
    Symbol* placed = table.insert_label_after(std::move(label), marker);
    EXPECT_EQ(list_of(table), (std::vector<std::string>{"i", "", "out"}));
    EXPECT_EQ(table.newest(name_of("out"), kfront::kOrdinary), placed);
}

TEST(SymbolTable, MemberStaysValidAfterLeavingTheList) {
    SymbolTable table;
    auto member = make("m", 1);
    member->space = kfront::kTagsAndMembers;
    member->is_member = true;
    member->number = 7;
    Symbol* m = table.push_front(std::move(member));
    table.remove_head();
    EXPECT_EQ(table.newest(name_of("m"), kfront::kTagsAndMembers), nullptr);
    EXPECT_EQ(m->number, 7);  // still owned by the table: a struct type may point at it
}

}  // namespace
