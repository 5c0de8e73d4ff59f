// The command line: kasm input-files [-l listing-file] [-o output-file] [-nh]
#pragma once

#include "asm/assembler.hpp"

namespace kasm {

// Reads the arguments; prints the usage line or a fatal error and throws FatalExit when they
// are wrong.
CommandLine parse_command_line(int argc, char** argv);

// The date and time of the listing's page headers.
std::string date_string();

}  // namespace kasm
