// The beginning and the end of a run: creating the output and map files, and the exit status.
#pragma once

#include "link/context.hpp"

namespace klink {

// Creates the absolute output file and, with "-map", the map file; failure is a file error.
void create_output_files(LinkContext& ctx);
// The exit status of a completed link; with errors counted, after the end-of-link line.
int final_status(LinkContext& ctx);
// Every phase of a link whose options are set, from creating the output files to the exit
// status; a fatal error ends it early with its own status. Keeps no state outside `ctx`.
int run_link(LinkContext& ctx);

}  // namespace klink
