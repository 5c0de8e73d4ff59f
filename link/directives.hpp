// The linker directive file: memory-limit lines, SECTION and MODULE reservations, FILE, LIBRARY,
// DEFINE, comments and the end of the directives. Reading it builds the free and reserve lists,
// carves the reservations out of free memory and sorts the system symbols.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "link/context.hpp"

namespace klink {

// A directive line holds at most this many characters with its line feed.
inline constexpr std::size_t kDirectiveLineMax = 80;

enum class LineEffect { Continue, EndOfDirectives };

// Processes one directive line (without its line end).
LineEffect process_directive_line(LinkContext& ctx, std::string_view line);

// Reads the directive file up to its end or its QUIT or END line, in pieces of at most the line
// limit, so that an endless line keeps memory bounded. Prints nothing: a failure to open or read
// is kept in the result and reported when the directives are processed.
DirectiveFile load_directive_file(const std::string& file_name);

// The files that the FILE and LIBRARY lines name, in the order of the lines.
std::vector<std::string> named_files(const DirectiveFile& file);

// Processes the directive file of the options (loading it first unless that was done), or sets
// up the default memory without one.
void read_directives(LinkContext& ctx);

}  // namespace klink
