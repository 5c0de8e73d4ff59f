// One ksim run in-process, as main() runs it, with the program's standard input taken from
// bytes and its standard output and error thrown away.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kfuzz {

// Runs ksim with these arguments (those after the program name); returns its exit status.
int run_ksim(const std::vector<std::string>& arguments, std::string_view standard_input);

}  // namespace kfuzz
