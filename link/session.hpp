// One run of klink, from its command line to the exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace klink {

// The whole run: `args` is the command line with the program name first; standard output and
// standard error are `out` and `err`. Every phase of the link, from reading the options to the
// exit status; a fatal error ends it early with its own status. A link that fails leaves no
// image (the map stays, it documents the errors). Keeps no state outside the run.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace klink
