/*
 * Formats memory lists as fixed-column text. print_memory_list walks the blocks in the order given
 * and gathers neighbours with adjoining addresses into groups, by module or else by section; a
 * group gets a heading line with its total, and its members follow with their symbols. A block
 * that joins no group is printed alone. The column helpers pad or cut names so that both kinds of
 * heading have the same width.
 */
#include "link/map_format.hpp"

#include "link/messages.hpp"

namespace klink {

namespace {

// Makes module_column as wide as section_description, which adds to the name one leading blank,
// two columns for the common mark and sixteen for the kind word: 1 + 2 + 16 = 19.
constexpr std::size_t kModuleColumnBlanks = 19;
constexpr std::size_t kSymbolIndent = 17;
constexpr std::size_t kAreaWarningIndent = 45;

struct KindWordRow {
    BlockKind kind;
    std::string_view word;  // sixteen columns
};
// The order matters: kind_word falls back on row 4, the blank Free row, by its index. Unplaced
// blocks read as ASCT and are told apart by the warning at the end of their line.
constexpr KindWordRow kKindWords[] = {
    {BlockKind::Asct, "ASCT            "}, {BlockKind::Dsct, "DSCT            "},
    {BlockKind::Psct, "PSCT            "}, {BlockKind::Bsct, "BSCT            "},
    {BlockKind::Free, "                "}, {BlockKind::Unplaced, "ASCT            "},
};

std::string_view kind_word(BlockKind kind) {
    for (const KindWordRow& row : kKindWords)
        if (row.kind == kind)
            return row.word;
    return kKindWords[4].word;
}

// Blocks adjoin when no address lies between them: one ending at 01FF is followed by one starting
// at 0200.
bool follows(const Block& before, const Block& after) {
    return after.first == static_cast<std::uint16_t>(before.last + 1);
}

enum class Grouping { Single, Module, Section };

bool matches(Grouping grouping, const Block& before, const Block& after) {
    if (grouping == Grouping::Module)
        return after.module == before.module;
    // Names are compared as pointers, so two unnamed blocks of the same kind also match.
    return after.kind == before.kind && after.name == before.name;
}

void print_length_tail(std::ostream& out, const Block& block, std::uint16_t length,
                       bool common_mark) {
    // Group headings pass false, leaving the common mark to the member lines.
    if (common_mark && block.common)
        out << msg::kCommonMark;
    // An empty unplaced block occupies nothing, so it gets no warning.
    if (block.kind == BlockKind::Unplaced && length != 0)
        out << msg::kAreaInUse1 << std::string(kAreaWarningIndent, ' ') << msg::kAreaInUse2;
    out << '\n';
}

void print_range(std::ostream& out, std::uint16_t first, std::uint16_t last, std::uint16_t length) {
    out << hex4(first) << "  " << hex4(last) << "  " << hex4(length);
}

void print_symbols(std::ostream& out, const Block& block) {
    for (const GlobalSymbol* symbol : block.symbols) {
        out << std::string(kSymbolIndent, ' ') << name_column(symbol->name) << "  "
            << hex4(symbol->value);
        if (symbol->multiply_defined)
            out << msg::kSymbolMultiplyDefined;
        out << '\n';
    }
}

void print_member(std::ostream& out, const Block& block, std::string_view lead) {
    out << lead;
    print_range(out, block.first, block.last, block.length());
    print_length_tail(out, block, block.length(), true);
    print_symbols(out, block);
}

// Prints the group of blocks[begin..end) under its heading line.
void print_group(std::ostream& out, const std::vector<const Block*>& blocks, std::size_t begin,
                 std::size_t end, Grouping grouping) {
    const Block& head = *blocks[begin];
    std::uint16_t total = 0;
    for (std::size_t i = begin; i < end; ++i)
        total = static_cast<std::uint16_t>(total + blocks[i]->length());
    // The heading shows what the members share, and the member lines show the other half: sections
    // under a module, modules under a section.
    out << (grouping == Grouping::Module ? module_column(head.module) : section_description(head));
    print_range(out, head.first, blocks[end - 1]->last, total);
    print_length_tail(out, head, total, false);
    for (std::size_t i = begin; i < end; ++i) {
        const Block& member = *blocks[i];
        print_member(out, member,
                     grouping == Grouping::Module ? section_description(member)
                                                  : module_column(member.module));
    }
}

}  // namespace

std::string hex4(std::uint16_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(4, '0');
    // Digits are filled from the right, and leading zeros stay: 2AF gives 02AF.
    for (int i = 3; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[value & 0x0F];
    return text;
}

std::string name_column(const NameEntry* name) {
    // A null name gives a blank column, so unnamed blocks keep the line aligned; longer names are
    // cut in the listing only.
    std::string text = name == nullptr ? std::string() : name->text.substr(0, kNameColumns);
    text.resize(kNameColumns, ' ');
    return text;
}

std::string section_description(const Block& block) {
    std::string text = " " + name_column(block.name);
    text += block.common ? " *" : "  ";
    text += kind_word(block.kind);
    return text;
}

std::string module_column(const NameEntry* module) {
    return name_column(module) + std::string(kModuleColumnBlanks, ' ');
}

void print_memory_list(std::ostream& out, const std::vector<const Block*>& blocks,
                       const NameEntry& free_entry) {
    if (blocks.empty()) {
        out << msg::kNoneListed << '\n';
        return;
    }
    out << msg::kMapHeading;
    std::size_t i = 0;
    while (i < blocks.size()) {
        const Block& head = *blocks[i];
        Grouping grouping = Grouping::Single;
        if (i + 1 < blocks.size() && follows(head, *blocks[i + 1])) {
            // The first pair decides the grouping, with module tried first: two adjoining blocks
            // of one module are grouped by module even if their sections match too.
            if (blocks[i + 1]->module == head.module)
                grouping = Grouping::Module;
            else if (matches(Grouping::Section, head, *blocks[i + 1]))
                grouping = Grouping::Section;
        }
        if (grouping == Grouping::Single) {
            // Free memory is recognised by the address of its entry, not by its text, and gets no
            // module line.
            if (head.module != &free_entry)
                out << name_column(head.module) << '\n';
            print_member(out, head, section_description(head));
            ++i;
        } else {
            std::size_t end = i + 1;
            // Each block is compared with its predecessor. For A 0000-00FF, A 0100-017F and B
            // 0180-01FF, the group ends before B, which starts the next round.
            while (end < blocks.size() && follows(*blocks[end - 1], *blocks[end]) &&
                   matches(grouping, *blocks[end - 1], *blocks[end]))
                ++end;
            print_group(out, blocks, i, end, grouping);
            i = end;
        }
        out << '\n';
    }
    out << '\n';
}

void print_titled_list(std::ostream& out, std::string_view title,
                       const std::vector<const Block*>& blocks, const NameEntry& free_entry) {
    out << title << msg::kMemoryListRule;
    print_memory_list(out, blocks, free_entry);
    out << "\n\n";
}

}  // namespace klink
