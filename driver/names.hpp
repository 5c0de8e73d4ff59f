// File names as the driver sees them: the extension that sorts a name, and the base name
// from which the generated, object and listing names are made.
#pragma once

#include <string>
#include <string_view>

namespace kdrive {

// The text from the last '.' to the end; empty when the name has no '.'.
std::string_view extension_of(std::string_view name);

// The name up to, not including, its last '.'; the whole name when it has none.
std::string_view base_name_of(std::string_view name);

// Whether two texts are equal when letter case is ignored.
bool same_ignoring_case(std::string_view a, std::string_view b);

// The names derived from a base name; all three suffixes have the same length.
inline constexpr std::string_view kAssemblySuffix = ".asm";
inline constexpr std::string_view kObjectSuffix = ".rel";
inline constexpr std::string_view kListingSuffix = ".lst";

std::string derived_name(std::string_view base, std::string_view suffix);

// Whether the base name of `name` and every name derived from it stay within the limits.
bool base_name_fits(std::string_view name);

}  // namespace kdrive
