// The argument vectors of the four programs the driver starts. Argument 0 is the program's
// file name as the driver counts and reports it ("kfront.exe").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver/invocation.hpp"

namespace kdrive {

using ArgumentVector = std::vector<std::string>;

inline constexpr std::string_view kBodyFile = "icf1.icf";
inline constexpr std::string_view kDeclarationFile = "icf2.icf";
inline constexpr std::string_view kDefaultDirectiveFile = "default.dir";
// The absolute file klink writes when its vector names none.
inline constexpr std::string_view kDefaultLinkOutput = "a.mik";

ArgumentVector kfront_vector(const Invocation& invocation, const std::string& source);
ArgumentVector kgen_vector(const Invocation& invocation, const std::string& assembly_file);
ArgumentVector kasm_vector(const Invocation& invocation, const std::string& assembly_file);
ArgumentVector klink_vector(const Invocation& invocation, const std::string& directive_file);

// The absolute file a klink vector makes klink write, read as klink reads its arguments: the
// name after the last "-o" that has one, "-d" and "-map" taking the word after them as names.
std::string klink_output_of(const ArgumentVector& arguments);

// The summed length of all strings of the vector, argument 0 included.
std::size_t command_line_length(const ArgumentVector& arguments);

}  // namespace kdrive
