// The command line: kasm input-files [-l listing-file] [-o output-file] [-nh]
#pragma once

#include "asm/assembler.hpp"
#include "asm/output_file.hpp"

namespace kasm {

// Reads the arguments (args[0] is the program name); throws FatalExit with the usage line or a
// fatal error when they are wrong.
CommandLine parse_command_line(const std::vector<std::string>& args);

// Opens the outputs in the order of their options, refusing one that is an input file or the
// other output; a failure is fatal.
void open_outputs(const CommandLine& command_line, Outputs& outputs);

// The date and time of the listing's page headers.
std::string date_string();

}  // namespace kasm
