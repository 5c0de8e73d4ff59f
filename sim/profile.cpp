#include "sim/profile.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "host/files.hpp"

namespace ksim {

namespace {

constexpr std::size_t kSymbolIndent = 17;
constexpr std::size_t kNameColumns = 8;
constexpr std::size_t kValueColumn = kSymbolIndent + kNameColumns + 2;
constexpr std::size_t kValueDigits = 4;
// Every map the linker writes has this heading, even one cut short by a fatal error; a file
// without it is not a map, and profiling by it would silently count everything as no symbol.
constexpr std::string_view kDirectivesHeading = "   Linker Directives:";

bool is_hex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::optional<MapSymbol> parse_map_symbol_line(const std::string& line) {
    if (line.size() < kValueColumn + kValueDigits) return std::nullopt;
    for (std::size_t i = 0; i < kSymbolIndent; ++i)
        if (line[i] != ' ') return std::nullopt;
    if (line[kSymbolIndent] == ' ') return std::nullopt;
    if (line.compare(kSymbolIndent + kNameColumns, 2, "  ") != 0) return std::nullopt;
    for (std::size_t i = 0; i < kValueDigits; ++i)
        if (!is_hex(line[kValueColumn + i])) return std::nullopt;
    if (line.size() > kValueColumn + kValueDigits && line[kValueColumn + kValueDigits] != ' ')
        return std::nullopt;
    MapSymbol symbol;
    symbol.name = line.substr(kSymbolIndent, kNameColumns);
    symbol.name.erase(symbol.name.find_last_not_of(' ') + 1);
    symbol.address = static_cast<std::uint16_t>(std::stoul(line.substr(kValueColumn, kValueDigits), nullptr, 16));
    return symbol;
}

MapReadResult read_map(const std::string& path) {
    MapReadResult result;
    host::TextReader reader;
    if (!reader.open(path)) {
        result.problem = host::error_text(reader.error());
        return result;
    }
    bool is_map = false;
    while (auto line = reader.next_line()) {
        if (*line == kDirectivesHeading) is_map = true;
        if (auto symbol = parse_map_symbol_line(*line)) result.symbols.push_back(*symbol);
    }
    if (reader.failed()) {
        result.problem = host::error_text(reader.error());
        return result;
    }
    if (!is_map) {
        result.problem = "not a linker map (no \"Linker Directives:\" heading)";
        return result;
    }
    result.ok = true;
    return result;
}

Profile::Profile(std::vector<MapSymbol> symbols) : owner_(0x10000, kNoSymbol) {
    // The first symbol listed at an address is the one its code counts for.
    std::stable_sort(symbols.begin(), symbols.end(),
                     [](const MapSymbol& a, const MapSymbol& b) { return a.address < b.address; });
    table_.push_back(Row{"(no symbol)", 0, 0, 0});
    for (const MapSymbol& symbol : symbols) {
        if (table_.size() > 1 && table_.back().address == symbol.address) continue;
        table_.push_back(Row{symbol.name, symbol.address, 0, 0});
    }
    for (std::size_t row = 1; row < table_.size(); ++row) {
        std::size_t end = row + 1 < table_.size() ? table_[row + 1].address : owner_.size();
        std::fill(owner_.begin() + table_[row].address, owner_.begin() + static_cast<long>(end),
                  static_cast<std::uint32_t>(row));
    }
}

void Profile::after(const Machine& machine) {
    if (machine.stop.reason != StopReason::None && machine.stop.reason != StopReason::Exit)
        return;  // a refused instruction did not run
    Row& row = table_[owner_[machine.instruction_pc]];
    row.cycles += machine.cycles - machine.cycles_before;
    row.instructions += 1;
}

std::vector<Profile::Row> Profile::rows() const {
    std::vector<Row> ran;
    for (const Row& row : table_)
        if (row.instructions > 0) ran.push_back(row);
    std::stable_sort(ran.begin(), ran.end(), [](const Row& a, const Row& b) { return a.cycles > b.cycles; });
    return ran;
}

void Profile::report(std::FILE* out, std::uint64_t total_cycles) const {
    std::fprintf(out, "profile: cycles per symbol\n");
    std::fprintf(out, "%14s %7s %14s  %s\n", "cycles", "share", "instructions", "symbol");
    for (const Row& row : rows()) {
        double share = total_cycles ? 100.0 * static_cast<double>(row.cycles) / static_cast<double>(total_cycles) : 0.0;
        std::fprintf(out, "%14llu %6.2f%% %14llu  %s\n", static_cast<unsigned long long>(row.cycles), share,
                     static_cast<unsigned long long>(row.instructions), row.name.c_str());
    }
}

}  // namespace ksim
