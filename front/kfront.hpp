// The kfront program: one whole run of pass 1 on a command line, as main() makes it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kfront {

// Compiles as the command line says (args[0] is the program name) and returns the exit status.
// Fatal errors end the run here, after their message, so the caller gets control back with no
// state left behind: main, the fuzz target and the tests all run pass 1 through this.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kfront
