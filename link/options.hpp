// The command line of klink.
#pragma once

#include <string>
#include <vector>

#include "link/context.hpp"

namespace klink {

// Takes the arguments after the program name into `options`. False when the usage text must be
// shown instead: no arguments at all, or "-map" without any map file name.
bool parse_options(const std::vector<std::string>& args, Options& options);

}  // namespace klink
