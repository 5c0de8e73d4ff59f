// The body and declaration files: the dispatch loop over their records and every record's
// action, including the function frame.
#pragma once

#include <istream>

#include "codegen/context.hpp"

namespace kgen {

void read_declarations(Context& ctx, std::istream& in);
void run_body(Context& ctx, std::istream& in);

}  // namespace kgen
