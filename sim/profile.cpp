#include "sim/profile.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ios>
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
// The linker writes the heading right after its banner; a file without it this near the top
// is refused at once, however long it goes on (a pipe, a device).
constexpr std::uint32_t kHeadingWithinLines = 32;
// Longer than any line the linker writes, a file name of the longest path the host allows
// included; a longer line (a file without line ends, /dev/zero) means the file is no map,
// and it is read no further.
constexpr std::size_t kMaxMapLine = 8192;
constexpr std::size_t kAddresses = 0x10000;

bool is_hex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::optional<MapSymbol> parse_map_symbol_line(const std::string& line) {
    if (line.size() < kValueColumn + kValueDigits)
        return std::nullopt;
    for (std::size_t i = 0; i < kSymbolIndent; ++i)
        if (line[i] != ' ')
            return std::nullopt;
    if (line[kSymbolIndent] == ' ')
        return std::nullopt;
    if (line.compare(kSymbolIndent + kNameColumns, 2, "  ") != 0)
        return std::nullopt;
    for (std::size_t i = 0; i < kValueDigits; ++i)
        if (!is_hex(line[kValueColumn + i]))
            return std::nullopt;
    if (line.size() > kValueColumn + kValueDigits && line[kValueColumn + kValueDigits] != ' ')
        return std::nullopt;
    MapSymbol symbol;
    symbol.name = line.substr(kSymbolIndent, kNameColumns);
    symbol.name.erase(symbol.name.find_last_not_of(' ') + 1);
    symbol.address = static_cast<std::uint16_t>(
        std::stoul(line.substr(kValueColumn, kValueDigits), nullptr, 16));
    return symbol;
}

namespace {

// Only the first symbol at an address counts in the profile, so only that one is kept: memory
// stays bounded however many symbol lines the file holds.
MapReadResult read_open_map(host::TextReader& reader) {
    MapReadResult result;
    const std::string no_heading = "not a linker map (no \"Linker Directives:\" heading)";
    bool is_map = false;
    std::vector<bool> address_taken(kAddresses, false);
    while (auto line = reader.next_line(kMaxMapLine)) {
        if (reader.line_was_cut()) {
            result.problem = "not a linker map (line " + std::to_string(reader.line_number()) +
                             " is longer than " + std::to_string(kMaxMapLine) + " characters)";
            return result;
        }
        if (*line == kDirectivesHeading)
            is_map = true;
        if (!is_map && reader.line_number() >= kHeadingWithinLines) {
            result.problem = no_heading;
            return result;
        }
        auto symbol = parse_map_symbol_line(*line);
        if (symbol && !address_taken[symbol->address]) {
            address_taken[symbol->address] = true;
            result.symbols.push_back(*symbol);
        }
    }
    if (reader.failed()) {
        result.problem = host::error_text(reader.error());
        return result;
    }
    if (!is_map) {
        result.problem = no_heading;
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

MapReadResult read_map(const std::string& path) {
    host::TextReader reader;
    if (!reader.open(path)) {
        MapReadResult result;
        result.problem = host::error_text(reader.error());
        return result;
    }
    try {
        return read_open_map(reader);
    } catch (const std::ios_base::failure&) {
        // The file buffer reports a failed read by throwing when it is read directly.
        MapReadResult result;
        result.problem = host::error_text(errno != 0 ? errno : EIO);
        return result;
    }
}

Profile::Profile(std::vector<MapSymbol> symbols) : owner_(0x10000, kNoSymbol) {
    // The first symbol listed at an address is the one its code counts for.
    std::stable_sort(symbols.begin(), symbols.end(),
                     [](const MapSymbol& a, const MapSymbol& b) { return a.address < b.address; });
    table_.push_back(Row{"(no symbol)", 0, 0, 0});
    for (const MapSymbol& symbol : symbols) {
        if (table_.size() > 1 && table_.back().address == symbol.address)
            continue;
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
        if (row.instructions > 0)
            ran.push_back(row);
    std::stable_sort(ran.begin(), ran.end(),
                     [](const Row& a, const Row& b) { return a.cycles > b.cycles; });
    return ran;
}

void Profile::report(std::ostream& out, std::uint64_t total_cycles) const {
    char line[64];
    out << "profile: cycles per symbol\n";
    std::snprintf(line, sizeof line, "%14s %7s %14s  ", "cycles", "share", "instructions");
    out << line << "symbol\n";
    for (const Row& row : rows()) {
        double share = total_cycles ? 100.0 * static_cast<double>(row.cycles) /
                                          static_cast<double>(total_cycles)
                                    : 0.0;
        std::snprintf(line, sizeof line, "%14llu %6.2f%% %14llu  ",
                      static_cast<unsigned long long>(row.cycles), share,
                      static_cast<unsigned long long>(row.instructions));
        out << line << row.name.c_str() << '\n';  // as far as the first NUL, if any
    }
}

}  // namespace ksim
