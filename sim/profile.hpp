// The profile: cycles and instructions per global symbol of the linker's map, each instruction
// counted for the symbol at or below its address, reported sorted by cycles.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/execute.hpp"

namespace ksim {

struct MapSymbol {
    std::string name;
    std::uint16_t address = 0;
};

struct MapReadResult {
    bool ok = false;
    std::vector<MapSymbol> symbols;
    std::string problem;
};

// The symbol lines of the map's memory report: seventeen blanks, the name in eight columns,
// two blanks and the value in four hexadecimal digits.
std::optional<MapSymbol> parse_map_symbol_line(const std::string& line);
// The symbols of a linker map, the first one listed at each address only, in the order of the
// file. A file is refused as no map when it lacks the linker's heading near its top or holds a
// line longer than any the linker writes; it is read in bounded pieces, so neither an endless
// line nor an endless file of lines makes memory grow without bound.
MapReadResult read_map(const std::string& path);

class Profile : public Observer {
  public:
    explicit Profile(std::vector<MapSymbol> symbols);
    void before(const Machine&) override {}
    void after(const Machine& machine) override;

    struct Row {
        std::string name;
        std::uint16_t address = 0;
        std::uint64_t cycles = 0;
        std::uint64_t instructions = 0;
    };
    // Symbols that ran, most cycles first (ties by address); code below the first symbol is
    // reported as "(no symbol)".
    std::vector<Row> rows() const;
    void report(std::ostream& out, std::uint64_t total_cycles) const;

  private:
    static constexpr std::uint32_t kNoSymbol = 0;  // row 0 collects code below every symbol
    std::vector<Row> table_;
    std::vector<std::uint32_t> owner_;  // per address, the row it counts for
};

}  // namespace ksim
