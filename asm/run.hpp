// One whole run of the assembler on a command line, as main() makes it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "asm/limits.hpp"

namespace kasm {

// What an in-process caller may set beyond the command line; main() keeps the defaults.
struct RunOptions {
    // Bounds the lines of a pass (the fuzzer keeps runs short with it).
    std::int32_t pass_lines_max = kPassLinesMax;
    // Keeps the object file of a run with errors (the unit tests look at the bytes of erroneous
    // lines); a run of the program never keeps it.
    bool keep_failed_object = false;
};

// Assembles as the command line `args` says (args[0] is the program name) and returns the exit
// status. Error lines, the banner and fatal errors go to `out`, the system's reason of a file
// failure to `err`. Fatal errors end the run here (after their message), so the caller gets
// control back with no state left behind.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const RunOptions& options);

}  // namespace kasm
