/*
 * Turns directive lines into memory blocks, system symbols and file names in the LinkContext.
 * load_directive_file collects the lines up to QUIT or END, and read_directives then runs them
 * through process_directive_line, which picks a handler by keyword or takes a line starting with a
 * hex digit as free memory. A handler gets the LineScanner just past the keyword and must read the
 * parts in the order of the grammar, since the scanner only moves forward. Without a directive
 * file a default layout is set up. Reservations are applied and symbols sorted only after all
 * lines are done.
 */
#include "link/directives.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ios>
#include <optional>

#include "host/files.hpp"
#include "link/messages.hpp"

namespace klink {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_hex(char c) {
    // The cast is needed because the ctype functions are undefined for negative char values.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
// Needs a character that passed is_hex: 'b' gives 'B' - 'A' + 10 = 11.
unsigned hex_value(char c) {
    return std::isdigit(static_cast<unsigned char>(c))
               ? unsigned(c - '0')
               : unsigned(std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
}

bool same_letters(std::string_view a, std::string_view b) {
    // The sizes are compared first, so std::equal can't run past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// A cursor over text it doesn't own: the words it returns are views into the line and last only as
// long as the line does. At the end peek() gives NUL, which is neither blank nor hex digit, so
// loops that test peek() stop there. advance() has no check of its own; callers look at the
// character first, which keeps pos_ within the line.
class LineScanner {
  public:
    explicit LineScanner(std::string_view line) : line_(line) {}
    bool at_end() const { return pos_ >= line_.size(); }
    char peek() const { return at_end() ? '\0' : line_[pos_]; }
    void advance() { ++pos_; }
    void skip_blanks() {
        while (!at_end() && is_blank(peek()))
            ++pos_;
    }
    // The next word: blanks skipped, then everything up to a blank, a tab or the end of the line.
    std::string_view word() {
        skip_blanks();
        std::size_t start = pos_;
        while (!at_end() && !is_blank(peek()))
            ++pos_;
        return line_.substr(start, pos_ - start);
    }
    // Whether the last word read is followed by a blank or a tab.
    bool blank_follows() const { return is_blank(peek()); }
    // Takes the keyword when the line continues with it (any case) and a blank, a tab or the end.
    bool keyword(std::string_view word) {
        // On a mismatch pos_ stays put, so the caller can try the next keyword at the same place.
        if (line_.size() - pos_ < word.size() ||
            !same_letters(line_.substr(pos_, word.size()), word))
            return false;
        std::size_t after = pos_ + word.size();
        // Keeps a longer word from matching: ENDING isn't END.
        if (after < line_.size() && !is_blank(line_[after]))
            return false;
        pos_ = after;
        return true;
    }

  private:
    std::string_view line_;
    std::size_t pos_ = 0;
};

// Both ends are inclusive: 0000 to 00FF is 256 addresses.
struct Range {
    std::uint16_t low = 0;
    std::uint16_t high = 0;
};

// address = hex-digit { hex-digit }
// A digit that would take the value above FFFF is reported; the value keeps the low 16 bits
// with that digit, and later digits are passed over.
std::uint16_t read_address(LinkContext& ctx, LineScanner& scan) {
    std::uint32_t value = 0;
    bool overflowed = false;
    for (; is_hex(scan.peek()); scan.advance()) {
        // Later digits are still consumed; left in place, they would be read as the second address
        // of a range.
        if (overflowed)
            continue;
        value = value * 16 + hex_value(scan.peek());
        if (value > 0xFFFF) {
            ctx.report.error(msg::kAddressOutOfRange);
            // For 12345 the value reaches 0x12345 at the last digit and is cut to 0x2345.
            value &= 0xFFFF;
            overflowed = true;
        }
    }
    return static_cast<std::uint16_t>(value);
}

// range = address { non-hex-character } [ address ]
std::optional<Range> read_range(LinkContext& ctx, LineScanner& scan) {
    scan.skip_blanks();
    if (!is_hex(scan.peek())) {
        ctx.report.error(msg::kMissingAddresses);
        return std::nullopt;
    }
    Range range;
    // A single address stands for a range of one byte.
    range.low = range.high = read_address(ctx, scan);
    // Anything but a hex digit separates the addresses, as in 1000-1FFF. The letters A to F count
    // as digits, so in "100 C" the C is read as the second address.
    while (!scan.at_end() && !is_hex(scan.peek()))
        scan.advance();
    if (!scan.at_end())
        range.high = read_address(ctx, scan);
    if (range.high < range.low) {
        ctx.report.error(msg::kOutOfOrderAddresses);
        return std::nullopt;
    }
    return range;
}

void skip_at_sign(LineScanner& scan) {
    scan.skip_blanks();
    if (scan.peek() == '@')
        scan.advance();
}

struct KindWord {
    std::string_view word;
    BlockKind kind;
    bool unnamed_common;  // CSCT: the unnamed common block
};
// CSCT and DSCT give the same block kind; the flag alone tells them apart.
constexpr KindWord kKindWords[] = {
    {"ASCT", BlockKind::Asct, false}, {"BSCT", BlockKind::Bsct, false},
    {"CSCT", BlockKind::Dsct, true},  {"DSCT", BlockKind::Dsct, false},
    {"PSCT", BlockKind::Psct, false},
};

// A kind word counts only when a blank or a tab follows it.
const KindWord* kind_word(std::string_view word, const LineScanner& scan) {
    if (!scan.blank_follows())
        return nullptr;
    for (const KindWord& row : kKindWords)
        if (same_letters(word, row.word))
            return &row;
    return nullptr;
}

// Queues an inclusive range on the reserve list with its base at the low address. The list keeps a
// pointer, so the caller can still fill in the name, common flag or module afterwards.
Block& reserve(LinkContext& ctx, const Range& range, BlockKind kind) {
    Block& block = ctx.make_block();
    block.first = block.base = range.low;
    block.last = range.high;
    block.kind = kind;
    ctx.memory.reserve.push_back(&block);
    return block;
}

// section-line = "SECTION" ( kind-word | name kind-word ) [ "@" ] range [ "C" ]
LineEffect section_line(LinkContext& ctx, LineScanner& scan) {
    std::string_view word = scan.word();
    const KindWord* kind = kind_word(word, scan);
    NameEntry* name = nullptr;
    // The first word is tried as a kind and otherwise taken as the name: "BSCT 0 FF" has no name,
    // "FOO BSCT 0 FF" is named FOO.
    if (kind == nullptr) {
        name = &ctx.intern(word);
        word = scan.word();
        kind = kind_word(word, scan);
        if (kind == nullptr) {
            ctx.report.error(msg::kUnknownSection);
            return LineEffect::Continue;
        }
    }
    skip_at_sign(scan);
    std::optional<Range> range = read_range(ctx, scan);
    if (!range)
        return LineEffect::Continue;
    bool common = kind->unnamed_common;
    // The name is reported and dropped, but the range is still reserved as the unnamed common
    // block.
    if (kind->unnamed_common && name != nullptr) {
        ctx.report.error(msg::kNamedCsct);
        name = nullptr;
    }
    // Unlike the keywords, the closing C is matched exactly, so a small c doesn't make the block
    // common.
    if (!kind->unnamed_common)
        common = scan.word() == "C";
    Block& block = reserve(ctx, *range, kind->kind);
    block.name = name;
    block.common = common;
    return LineEffect::Continue;
}

// module-line = "MODULE" name [ "@" ] range
LineEffect module_line(LinkContext& ctx, LineScanner& scan) {
    std::string_view word = scan.word();
    // The line is carried on with an empty name after the report, so an error in its range is
    // reported too.
    if (word.empty())
        ctx.report.error(msg::kMissingModuleName);
    NameEntry& module = ctx.intern(word);
    skip_at_sign(scan);
    std::optional<Range> range = read_range(ctx, scan);
    if (!range)
        return LineEffect::Continue;
    reserve(ctx, *range, BlockKind::Free).module = &module;
    return LineEffect::Continue;
}

LineEffect end_line(LinkContext&, LineScanner&) {
    return LineEffect::EndOfDirectives;
}

void add_file_name(LinkContext& ctx, LineScanner& scan, std::vector<std::string>& list) {
    std::string_view word = scan.word();
    if (word.empty())
        ctx.report.error(msg::kMissingFilename);
    try {
        // Copies the word, because the list must outlive the line it points into.
        list.emplace_back(word);
    } catch (const std::bad_alloc&) {
        ctx.report.fatal(msg::kNoMemoryFileNames);
    }
}

// file-line = "FILE" name
LineEffect file_line(LinkContext& ctx, LineScanner& scan) {
    add_file_name(ctx, scan, ctx.options.user_files);
    return LineEffect::Continue;
}

// library-line = "LIBRARY" name
LineEffect library_line(LinkContext& ctx, LineScanner& scan) {
    add_file_name(ctx, scan, ctx.options.library_files);
    return LineEffect::Continue;
}

// define-line = "DEFINE" name address
LineEffect define_line(LinkContext& ctx, LineScanner& scan) {
    std::string_view word = scan.word();
    if (word.empty())
        ctx.report.error(msg::kMissingSymbolName);
    std::uint16_t value = 0;
    scan.skip_blanks();
    if (is_hex(scan.peek()))
        value = read_address(ctx, scan);
    else
        ctx.report.error(msg::kMissingSymbolValue);
    NameEntry& name = ctx.intern(word);
    GlobalSymbol& symbol = ctx.make_symbol();
    symbol.name = &name;
    symbol.value = value;
    // The newest definition wins: the new symbol is marked and replaces the old one as the name's
    // definition.
    if (name.definition != nullptr) {
        symbol.multiply_defined = true;
        // process_directive_file has already copied the line to the map, so the name is added only
        // when the notice goes to the other output.
        if (ctx.map() != nullptr)
            *ctx.map() << msg::kMultiplyDefinedDefine;
        else
            ctx.out() << name.text << msg::kMultiplyDefinedDefine;
    }
    name.definition = &symbol;
    ctx.system_symbols.push_back(&symbol);
    return LineEffect::Continue;
}

// Free memory goes on its own list, with the shared free entry as both name and module. Overlap
// with earlier ranges isn't checked here.
void declare_free(LinkContext& ctx, const Range& range) {
    Block& block = ctx.make_block();
    block.first = block.base = range.low;
    block.last = range.high;
    block.kind = BlockKind::Asct;
    block.name = block.module = &ctx.names.free_entry();
    ctx.memory.free.push_back(&block);
}

// memory-line = range
LineEffect memory_line(LinkContext& ctx, LineScanner& scan) {
    // An unusable range has already been reported by read_range, so the line is simply dropped.
    if (std::optional<Range> range = read_range(ctx, scan))
        declare_free(ctx, *range);
    return LineEffect::Continue;
}

struct DirectiveRow {
    std::string_view keyword;
    LineEffect (*handle)(LinkContext&, LineScanner&);
};
// Tested in this order, before a line is taken as a memory-limit line.
constexpr DirectiveRow kDirectives[] = {
    {"SECTION", section_line}, {"MODULE", module_line}, {"QUIT", end_line},
    {"END", end_line},         {"FILE", file_line},     {"LIBRARY", library_line},
    {"DEFINE", define_line},
};

// Makes the whole 64K free and reserves its first 256 bytes for BSCT.
void set_up_default_memory(LinkContext& ctx) {
    declare_free(ctx, Range{0x0000, 0xFFFF});
    reserve(ctx, Range{0x0000, 0x00FF}, BlockKind::Bsct);
    if (ctx.map() != nullptr)
        *ctx.map() << msg::kDefaultMemoryLine << msg::kDefaultBsctLine;
}

// The characters a line may hold before its line feed.
constexpr std::size_t kDirectiveTextMax = kDirectiveLineMax - 1;

// Loading has to stop at the same line as processing, so a line that is too long doesn't count
// here either.
bool ends_directives(const DirectiveLine& line) {
    if (line.too_long)
        return false;
    LineScanner scan(line.text);
    scan.skip_blanks();
    return scan.keyword("QUIT") || scan.keyword("END");
}

void process_directive_file(LinkContext& ctx, const std::string& file_name,
                            const DirectiveFile& file) {
    for (const DirectiveLine& line : file.lines) {
        if (ctx.map() != nullptr)
            *ctx.map() << "  " << line.text << '\n';
        if (line.too_long) {
            ctx.report.error(msg::kDirectiveLineTooLong);
            continue;
        }
        if (process_directive_line(ctx, line.text) == LineEffect::EndOfDirectives)
            return;
    }
    // A load error is reported last, so the lines read before it still take effect.
    if (file.error != 0)
        ctx.report.file_error(file_name, file.error);
}

}  // namespace

DirectiveFile load_directive_file(const std::string& file_name) {
    DirectiveFile file;
    host::TextReader reader;
    if (!reader.open(file_name)) {
        file.error = reader.error();
        return file;
    }
    try {
        while (std::optional<std::string> piece = reader.next_line(kDirectiveTextMax)) {
            DirectiveLine& line =
                file.lines.emplace_back(DirectiveLine{std::move(*piece), reader.line_was_cut()});
            // Passes over the rest of a cut line, which would otherwise come back as lines of its
            // own.
            while (reader.line_was_cut() && reader.next_line(kDirectiveTextMax)) {
            }
            if (ends_directives(line))
                return file;
        }
        // next_line gives nothing both at the end of the file and on a failure; failed() tells
        // them apart.
        if (reader.failed())
            file.error = reader.error();
    } catch (const std::ios_base::failure&) {
        // The stream buffer under the reader throws when the system's read fails.
        file.error = errno != 0 ? errno : EIO;
    }
    return file;
}

// Collects FILE and LIBRARY names together in line order, without a context and without reporting
// anything. Lines that are too long are passed over, as they are in processing.
std::vector<std::string> named_files(const DirectiveFile& file) {
    std::vector<std::string> names;
    for (const DirectiveLine& line : file.lines) {
        if (line.too_long)
            continue;
        LineScanner scan(line.text);
        scan.skip_blanks();
        if (scan.keyword("FILE") || scan.keyword("LIBRARY"))
            names.emplace_back(scan.word());
    }
    return names;
}

LineEffect process_directive_line(LinkContext& ctx, std::string_view line) {
    LineScanner scan(line);
    scan.skip_blanks();
    // Keywords must be tried before the hex test, since DEFINE, END and FILE begin with the hex
    // digits D, E and F.
    for (const DirectiveRow& row : kDirectives)
        if (scan.keyword(row.keyword))
            return row.handle(ctx, scan);
    if (is_hex(scan.peek()))
        return memory_line(ctx, scan);
    // Blank lines and lines starting with an asterisk are accepted and do nothing.
    if (scan.peek() == '*' || scan.at_end())
        return LineEffect::Continue;
    ctx.report.error(msg::kUnknownDirective);
    return LineEffect::Continue;
}

void read_directives(LinkContext& ctx) {
    if (ctx.map() != nullptr)
        *ctx.map() << msg::kDirectivesHeading;
    if (const std::optional<std::string>& file_name = ctx.options.directive_file) {
        // A file that was loaded earlier isn't read a second time.
        if (!ctx.directives)
            ctx.directives = load_directive_file(*file_name);
        process_directive_file(ctx, *file_name, *ctx.directives);
    } else
        set_up_default_memory(ctx);
    // Called once both memory lists are complete, so it sees the blocks of every processed line.
    apply_reservations(ctx);
    // The stable sort keeps symbols of equal value in the order of their DEFINE lines.
    std::stable_sort(
        ctx.system_symbols.begin(), ctx.system_symbols.end(),
        [](const GlobalSymbol* a, const GlobalSymbol* b) { return a->value < b->value; });
}

}  // namespace klink
