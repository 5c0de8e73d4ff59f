// The fixed sizes of the assembler's tables and buffers, and what each one bounds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kasm {

inline constexpr std::size_t kLineMax = 131;  // characters of one source line
// Lines of one pass, macro expansions and included files counted: the line number (32 bits,
// signed) must not wrap, however many lines recursive macros and includes make.
inline constexpr std::int32_t kPassLinesMax = 0x7FFFFFFF;
inline constexpr std::size_t kNameSignificant = 8;  // symbol, label and operation characters
inline constexpr std::size_t kIncludeDepth = 12;    // files waiting on the include stack
inline constexpr std::size_t kInputFilesMax = kIncludeDepth + 1;
inline constexpr std::size_t kMacroNesting = 16;       // active expansions
inline constexpr std::size_t kMacroArgs = 16;          // argument slots \0 to \F
inline constexpr std::size_t kExpandedLineMax = 124;   // characters of an expanded macro line
inline constexpr std::size_t kCondNesting = 16;        // open IF levels
inline constexpr std::size_t kTitleMax = 45;           // characters of TTL and STL text
inline constexpr std::size_t kModuleNameMax = 35;      // characters of a NAM name in its record
inline constexpr std::uint8_t kNamedSectionsMax = 27;  // sections 5 to 31
// Bytes one section may hold: the 64K address space. The counter of a section that outgrows it
// stops at the ceiling, far enough beyond the end that every further byte is reported.
inline constexpr std::uint32_t kSectionSize = 0x10000;
inline constexpr std::uint32_t kCounterCeiling = 2 * kSectionSize;
// The count of lines with errors (16 bits) sticks at its maximum: it must never wrap to 0.
inline constexpr std::uint16_t kErrorLinesMax = 0xFFFF;

}  // namespace kasm
