// The banner, the file list and the end-of-link report of the map: memory map, entry point,
// system symbols, section size summary and unsatisfied references.
#pragma once

#include <ostream>

#include "link/context.hpp"

namespace klink {

void write_banner(std::ostream& out);
void write_file_list(LinkContext& ctx);
// Free memory joins the allocated list, undeclared memory and multiply defined symbols count
// one error, standard error names each multiply defined symbol, and the map gets its memory
// report.
void finish_link(LinkContext& ctx);
// References still open: listed in the map, named on standard error and counted as one error.
void report_unresolved(LinkContext& ctx);

}  // namespace klink
