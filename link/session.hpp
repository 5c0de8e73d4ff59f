// The beginning and the end of a run: the output and map files, and the exit status.
#pragma once

#include "link/context.hpp"

namespace klink {

// Every phase of a link whose options are set, from creating the output files to the exit
// status; a fatal error ends it early with its own status. A link that fails leaves no image
// (the map stays, it documents the errors). Keeps no state outside `ctx`.
int run_link(LinkContext& ctx);

}  // namespace klink
