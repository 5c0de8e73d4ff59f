// The driver's fixed limits.
#pragma once

#include <cstddef>

namespace kdrive {

// Names one list (C sources, assembly sources, objects, libraries, other files) may hold.
inline constexpr std::size_t kMaxListNames = 63;
// Arguments of a started program after its program name.
inline constexpr std::size_t kMaxProgramArguments = 62;
// Summed length of all strings of a started program's argument vector, its name included.
inline constexpr std::size_t kMaxCommandLine = 127;
// A file name without its extension, and a name made from it (".asm", ".rel", ".lst").
inline constexpr std::size_t kMaxBaseName = 64;
inline constexpr std::size_t kMaxDerivedName = 63;
// The linker reads directive lines of at most this many characters, the line feed included.
inline constexpr std::size_t kMaxDirectiveLine = 80;

}  // namespace kdrive
