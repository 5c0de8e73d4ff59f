// The columns of the map: addresses, names cut to eight columns, section descriptions, and the
// memory-map table that prints any memory list (the map's memory report and the lists shown
// when a section cannot be placed).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "link/model.hpp"

namespace klink {

inline constexpr std::size_t kNameColumns = 8;

std::string hex4(std::uint16_t value);
// The name in eight columns: cut to eight characters or padded with blanks; none gives blanks.
std::string name_column(const NameEntry* name);
// A blank, the name, the COMMON mark or two blanks, the kind word in sixteen columns.
std::string section_description(const Block& block);
// The module name in eight columns and nineteen blanks.
std::string module_column(const NameEntry* module);

// The memory-map table of a list, or "(None)" for an empty one. `free_entry` is the name of
// free memory, whose blocks show no module line of their own.
void print_memory_list(std::ostream& out, const std::vector<const Block*>& blocks,
                       const NameEntry& free_entry);
// A title, a rule, the table and two line ends (the lists shown when placing fails).
void print_titled_list(std::ostream& out, std::string_view title,
                       const std::vector<const Block*>& blocks, const NameEntry& free_entry);

}  // namespace klink
