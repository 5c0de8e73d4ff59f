// The kgen program: command line, banner, files and the main sequence.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kgen {

// Runs kgen with the words after the program name; returns the exit status.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kgen
