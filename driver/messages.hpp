// Every text the driver prints, in one place. "%s" and "%d" are filled in order by fill().
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kdrive::messages {

inline constexpr std::string_view kDriverName = "kdrive";

// The banner's title line; the shared maker line follows it, after the same leading blank.
inline constexpr std::string_view kBannerTitle = " Dorvel Compiler Driver, V1.0 r3\n";
inline constexpr std::string_view kBannerIndent = " ";
inline constexpr std::string_view kSourceHeader = "%s:\n";

inline constexpr std::string_view kDirectiveFileTwice =
    "error on file %s: Linker directive file has already been specified.\n";
inline constexpr std::string_view kOutputFileTwice =
    "error on file %s: Linker output file has already been specified.\n";
inline constexpr std::string_view kMapFileTwice =
    "error on file %s: Linker map file has already been specified.\n";

inline constexpr std::string_view kCommandLineTooLong = "%s: command line too long\n";
inline constexpr std::string_view kEchoedArgument = "%s ";
inline constexpr std::string_view kCantRun = "%s: can't run %s. MS-DOS error %d\n";
inline constexpr std::string_view kOutOfMemory = "%s: out of memory\n";
inline constexpr std::string_view kCantCreateDirectives =
    "%s: can't create default linker directive file\n";

// The driver's reactions to limits and host conditions that have no message of their own.
inline constexpr std::string_view kTooManyNames = "%s: too many %s (at most %d)\n";
inline constexpr std::string_view kTooManyObjects =
    "%s: too many object files for the link (at most %d, counting those assembled here)\n";
inline constexpr std::string_view kNameTooLong =
    "error on file %s: Name too long (at most %d characters before the extension).\n";
inline constexpr std::string_view kTooManyArguments =
    "%s: too many arguments for %s (at most %d)\n";
inline constexpr std::string_view kLibraryLineTooLong =
    "%s: can't write default linker directive file: the line \"LIBRARY %s\" would be longer "
    "than the linker's %d characters\n";
inline constexpr std::string_view kLibraryPathBlank =
    "%s: can't write default linker directive file: the library path \"%s\" holds a blank "
    "or tab, which would end the name\n";
inline constexpr std::string_view kNoOwnDirectory =
    "%s: can't find the directory that holds the driver\n";
inline constexpr std::string_view kNoDirectoryLock =
    "%s: warning: can't lock the current directory: %s\n";
inline constexpr std::string_view kNoSourceLock = "%s: warning: can't lock %s: %s\n";

// The pattern with each "%s" or "%d" replaced by the next value, in order.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace kdrive::messages
