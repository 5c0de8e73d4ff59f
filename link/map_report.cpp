/*
 * Turns the state of a link into text for the map, standard error and, when verbose, standard
 * output. finish_link belongs after the last placing: it empties the free list into the allocated
 * list, and the error check, the table and the size summary then read that one address-ordered
 * list. report_unresolved works from the open references instead. Both count and name errors
 * before they look at the map, so a link without a map file counts them too.
 */
#include "link/map_report.hpp"

#include <set>
#include <unordered_map>
#include <utility>

#include "host/banner.hpp"
#include "link/map_format.hpp"
#include "link/messages.hpp"

namespace klink {

namespace {

void write_entry_point_line(LinkContext& ctx, std::ostream& out) {
    if (ctx.entry_point)
        out << msg::kEntryPointAt << hex4(*ctx.entry_point);
    else
        out << msg::kNoEntryPoint;
    out << '\n';
}

void write_system_symbols(LinkContext& ctx, std::ostream& out) {
    if (ctx.system_symbols.empty())
        return;
    out << msg::kSystemSymbolsHeading;
    for (const GlobalSymbol* symbol : ctx.system_symbols)
        out << name_column(symbol->name) << "  " << hex4(symbol->value) << '\n';
}

// Sizes by kind; free memory counts nothing, and the copies of one COMMON block count once.
void write_size_summary(LinkContext& ctx, std::ostream& out,
                        const std::vector<const Block*>& blocks) {
    // Indexed by the BlockKind values 0 to 3, which is why BSCT, printed second, is totals[3].
    // Sums are kept to sixteen bits like the addresses.
    std::uint16_t totals[4] = {0, 0, 0, 0};  // ASCT, DSCT, PSCT, BSCT
    const Block* previous = nullptr;
    for (const Block* block : blocks) {
        // Only the block just before is compared, so copies count once when they stand next to
        // each other: three copies of length 0010 in a row add 0010, not 0030.
        bool shared_copy = previous != nullptr && block->common && previous->common &&
                           previous->kind == block->kind && previous->name == block->name;
        previous = block;
        if (block->module == &ctx.names.free_entry() || shared_copy)
            continue;
        // An unplaced stretch began as an absolute section, so its bytes count as ASCT. Kind 5
        // fails the range test below and adds nothing.
        std::size_t kind =
            block->kind == BlockKind::Unplaced ? 0 : static_cast<std::size_t>(block->kind);
        if (kind < 4)
            totals[kind] = static_cast<std::uint16_t>(totals[kind] + block->length());
    }
    out << "\n\n\n Section Size Summary\n --------------------\n"
        << " ASCT = " << hex4(totals[0]) << "\n BSCT = " << hex4(totals[3])
        << "\n DSCT = " << hex4(totals[1]) << "\n PSCT = " << hex4(totals[2]) << "\n\n";
}

std::string_view name_text(const NameEntry* name) {
    return name != nullptr ? std::string_view(name->text) : "";
}

// One line per definition that a linked module made of a name already defined.
void name_duplicates(LinkContext& ctx) {
    std::ostream& err = ctx.report.err();
    for (const GlobalSymbol* symbol : ctx.duplicate_definitions) {
        err << msg::kStderrPrefix << msg::kMultiplyDefinedSymbol << symbol->name->text
            << msg::kDefinedAgainInModule << name_text(symbol->module);
        // The name entry points at the definition in force. One without a module came from a
        // DEFINE directive, so there is no module to name.
        const GlobalSymbol* used = symbol->name->definition;
        if (used != nullptr && used->module != nullptr)
            err << msg::kFirstDefinitionInModule << used->module->text << msg::kFirstDefinitionUsed;
        else
            err << msg::kFirstDefinitionByDefine;
        err << '\n';
    }
}

// One line per symbol and module that needs it, in the order of the unresolved list.
void name_unresolved(LinkContext& ctx) {
    // Names are compared by entry address, which works because each name has one entry. The set
    // only filters repeats; the list sets the printing order.
    std::set<std::pair<const NameEntry*, const NameEntry*>> named;
    for (const PendingEntry* entry : ctx.references.unresolved())
        for (const OpenReference& ref : entry->references)
            if (named.emplace(ref.symbol, entry->module).second)
                ctx.report.err() << msg::kStderrPrefix << msg::kUnresolvedSymbol << ref.symbol->text
                                 << msg::kNeededByModule << name_text(entry->module) << '\n';
}

// Stops at the first hit, so finish_link counts one error however many blocks or symbols are
// affected.
bool any_placing_errors(const std::vector<const Block*>& blocks) {
    for (const Block* block : blocks) {
        if (block->kind == BlockKind::Unplaced && block->length() != 0)
            return true;
        for (const GlobalSymbol* symbol : block->symbols)
            if (symbol->multiply_defined)
                return true;
    }
    return false;
}

}  // namespace

void write_banner(std::ostream& out) {
    out << '\n'
        << msg::kProgramTitle << msg::kVersion << '.' << msg::kRelease << 'r' << msg::kRevision
        << '\n'
        << host::kMakerLine << "\n\n";
}

void write_file_list(LinkContext& ctx) {
    std::ostream* map = ctx.map();
    if (map == nullptr)
        return;
    const Options& options = ctx.options;
    *map << "\n      directive file: "
         << (options.directive_file ? *options.directive_file : "(none)") << '\n';
    for (std::size_t i = 0; i < options.user_files.size(); ++i)
        *map << "   user input file " << i + 1 << ": " << options.user_files[i] << '\n';
    for (std::size_t i = 0; i < options.library_files.size(); ++i)
        *map << "      library file " << i + 1 << ": " << options.library_files[i] << '\n';
    *map << "         output file: " << options.output_file << "\n\n\n";
}

void finish_link(LinkContext& ctx) {
    if (ctx.options.verbose) {
        ctx.out() << msg::kEndOfRelocation;
        write_entry_point_line(ctx, ctx.out());
    }
    // Blocks move by pointer, not by copy. Those split off by cut_range took over the kind of
    // their holder, so the kind is set here for all of them.
    for (Block* block : ctx.memory.free) {
        block->kind = BlockKind::Free;
        ctx.memory.allocate(*block);
    }
    ctx.memory.free.clear();
    // Taken after the merge, so that free memory shows between the sections in the table.
    std::vector<const Block*> blocks = ctx.memory.allocated_in_order();
    if (any_placing_errors(blocks))
        ctx.report.count_error();
    name_duplicates(ctx);
    std::ostream* map = ctx.map();
    if (map == nullptr)
        return;
    *map << "\n\n\n";
    print_memory_list(*map, blocks, ctx.names.free_entry());
    write_entry_point_line(ctx, *map);
    write_system_symbols(ctx, *map);
    write_size_summary(ctx, *map, blocks);
}

void report_unresolved(LinkContext& ctx) {
    const auto& unresolved = ctx.references.unresolved();
    if (unresolved.empty())
        return;
    ctx.report.count_error();
    name_unresolved(ctx);
    std::ostream* map = ctx.map();
    if (map == nullptr)
        return;
    // Each symbol once, in the order of its first open reference, with every entry that needs it.
    std::vector<NameEntry*> symbols;
    // The hash map has no useful order, so `symbols` keeps the order of first appearance.
    std::unordered_map<NameEntry*, std::vector<const PendingEntry*>> users;
    for (const PendingEntry* entry : unresolved) {
        for (const OpenReference& ref : entry->references) {
            auto [it, made] = users.try_emplace(ref.symbol);
            if (made)
                symbols.push_back(ref.symbol);
            // One entry's references are handled together, so a look at the last user is enough to
            // keep an entry that refers to the symbol twice from being listed twice.
            if (it->second.empty() || it->second.back() != entry)
                it->second.push_back(entry);
        }
    }
    *map << msg::kUnsatisfiedHeading;
    for (NameEntry* symbol : symbols) {
        const auto& entries = users[symbol];
        *map << ' ' << name_column(symbol) << "  " << hex4(entries.front()->address) << '\n';
        // The first address shares the symbol's line; the others go below it, indented by 1 + 8 +
        // 2 = 11 columns.
        for (std::size_t i = 1; i < entries.size(); ++i)
            *map << "           " << hex4(entries[i]->address) << '\n';
    }
}

}  // namespace klink
