// A readable form of an intermediate code file: one record per line, an expression's items in
// postfix order on its EXPR line. Used by tests to compare files and by people to read them.
#pragma once

#include <istream>
#include <ostream>

namespace icode {

// Writes the dump of the file read from `in` (binary) to `out`. Returns false when the file is
// malformed; the last line written then says where and why.
bool dump(std::istream& in, std::ostream& out);

}  // namespace icode
