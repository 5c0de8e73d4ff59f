// The state of one run of the linker: options, name table, memory lists, references, output.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "link/memory.hpp"
#include "link/model.hpp"
#include "link/names.hpp"
#include "link/output.hpp"
#include "link/output_file.hpp"
#include "link/references.hpp"
#include "link/report.hpp"
#include "objfmt/records.hpp"

namespace klink {

struct Options {
    bool verbose = false;
    bool no_banner = false;
    bool map = false;
    std::optional<std::string> directive_file;
    std::optional<std::string> map_file;
    std::string output_file = "a.mik";
    std::vector<std::string> user_files;
    std::vector<std::string> library_files;
};

// The directive file as read before any output is opened: its lines, each cut to the line
// limit, up to the end of the directives, and the errno value of a failed open or read.
struct DirectiveLine {
    std::string text;
    bool too_long = false;  // the line went on beyond the limit; the rest was passed over
};
struct DirectiveFile {
    std::vector<DirectiveLine> lines;
    int error = 0;
};

// Target addresses run from 0000 to FFFF; a location may reach this value after a byte at FFFF.
inline constexpr std::uint32_t kAddressSpaceSize = 0x10000;

// What belongs to the module being read.
struct ModuleState {
    NameEntry* name = nullptr;
    std::array<Block*, objfmt::kSectionCount> sections{};
    std::vector<Block*> blocks;                   // in the order its records made them
    std::vector<GlobalSymbol*> absolute_symbols;  // section 0, not yet attached to a block
    std::vector<GlobalSymbol*> symbols;           // every global definition of the module
    std::vector<NameEntry*> defined_names;        // names it gave their definition
    bool extent_past_top = false;                 // an extent record whose last is below its first
    bool past_top_reported = false;
};

struct LinkContext {
    LinkContext(std::ostream& out, std::ostream& err) : report(out, err) {}

    Options options;
    Reporter report;
    NameTable names;
    MemoryLists memory;
    Arena<GlobalSymbol> symbol_store;
    std::vector<GlobalSymbol*> system_symbols;
    References references;
    AbsoluteOutput output;
    OutputFile image_file;
    OutputFile map_file;
    std::optional<DirectiveFile> directives;
    std::vector<const GlobalSymbol*> duplicate_definitions;  // of linked modules, in load order

    ModuleState module;
    std::string current_file;
    std::uint32_t location = 0;  // the address of the next byte produced
    std::optional<std::uint16_t> entry_point;
    unsigned made_up_names = 0;
    std::size_t previous_module_name_length = 0;

    std::ostream& out() { return report.out(); }
    std::ostream* map() { return report.map(); }
    // The displacement of a section number of the current module (0 for absolute and unused).
    std::uint16_t displacement(std::uint8_t section) const;
    // One byte of the image; a byte past FFFF is dropped (the caller reports it).
    void put_byte(std::uint32_t address, std::uint8_t value);
    // Reports, once per module, a section that runs past the top of the address space.
    void section_past_top();
    // New records; running out of memory ends the run with the matching fatal error.
    GlobalSymbol& make_symbol();
    Block& make_block();
    NameEntry& intern(std::string_view name);
};

}  // namespace klink
