// The linker directive file: memory-limit lines, SECTION and MODULE reservations, FILE, LIBRARY,
// DEFINE, comments and the end of the directives. Reading it builds the free and reserve lists,
// carves the reservations out of free memory and sorts the system symbols.
#pragma once

#include <cstddef>
#include <string_view>

#include "link/context.hpp"

namespace klink {

// A directive line holds at most this many characters with its line feed.
inline constexpr std::size_t kDirectiveLineMax = 80;

enum class LineEffect { Continue, EndOfDirectives };

// Processes one directive line (without its line end).
LineEffect process_directive_line(LinkContext& ctx, std::string_view line);

// Reads the directive file of the options, or sets up the default memory without one.
void read_directives(LinkContext& ctx);

}  // namespace klink
