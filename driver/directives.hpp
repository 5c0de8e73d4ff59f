// The default linker directive file: the run-time library, the memory the target offers and
// the direct page for BSCT sections.
#pragma once

#include <string>
#include <string_view>

namespace kdrive {

inline constexpr std::string_view kLibraryFileName = "krtlib.lib";

// The krtlib.lib shipped with the toolchain: lib/ beside the directory that holds the driver
// (the driver lives in bin/).
std::string shipped_library_path(const std::string& driver_directory);

// "krtlib.lib" when a file of that name can be read in the current directory, else the
// shipped library.
std::string library_to_search(const std::string& shipped_library);

// Why a library name cannot go on the LIBRARY line as it is.
enum class LibraryNameProblem { none, line_too_long, holds_blank };
LibraryNameProblem check_library_name(const std::string& library);

// The whole text of the default directive file.
std::string default_directive_text(const std::string& library);

// Writes the text to a new file; false (with errno in *error) when it cannot be created or
// written.
bool write_text_file(const std::string& path, const std::string& text, int* error);

}  // namespace kdrive
