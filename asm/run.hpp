// One whole run of the assembler on a command line, as main() makes it.
#pragma once

#include <cstdint>

#include "asm/limits.hpp"

namespace kasm {

// Assembles as the command line says and returns the exit status. Fatal errors end the run
// here (after their message), so the caller gets control back with no state left behind.
// `pass_lines_max` bounds the lines of a pass (the fuzzer keeps runs short with it).
int run(int argc, char** argv, std::int32_t pass_lines_max = kPassLinesMax);

}  // namespace kasm
