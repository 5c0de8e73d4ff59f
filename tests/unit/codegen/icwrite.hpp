// A compact text form of intermediate code, written out with icode::Writer: test inputs for
// kgen without pass 1. One record per line; "decl" before a line puts it in the declaration
// file. Fields follow the record's field list; an EXPR line lists its items in postfix order:
//   sym:N  num:TYPE:VALUE  nil:TYPE  cvt:FROM:TO  OPNAME:TYPE  OPNAME:RIGHT:LEFT (two types)
// Types are numbers or names (char short int unsigned long float double ptr label).
// STRING takes "text" (C escapes, a NUL is added) or byte values; FILE takes the rest of the
// line; RAW puts byte values into the body as they are; '#' starts a comment line.
#pragma once

#include <ostream>
#include <string>

namespace ictest {

// Writes the body and declaration files described by `text`; false with a message in `error`
// when the description is malformed.
bool write_intermediate(const std::string& text, std::ostream& body, std::ostream& decl,
                        std::string& error);

}  // namespace ictest
