// One run of kdrive, from its command line to the exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "driver/launcher.hpp"

namespace kdrive {

// The whole run: `args` is the command line with the program name first, which also tells
// where the driver lives (the programs it starts and the shipped library are found there).
// Standard output and standard error are `out` and `err`. Returns the exit code.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same run with the programs started by `launcher`, the driver's directory given as
// `own_directory`.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        Launcher& launcher, const std::string& own_directory);

}  // namespace kdrive
