// Spelling of labels, symbols and routine names in the assembly text, and initialiser items.
#pragma once

#include <cstdint>
#include <string>

#include "codegen/line.hpp"

namespace kgen {

struct Context;
struct Node;

// A symbol's name as the assembler gets it: at most 8 characters up to the first space, with
// a "." before a name that the assembler would take for a register.
std::string spell_name(const std::string& name);
// The text of a label or operand reference (.T, .L, .K numbers, names, routine names).
std::string ref_text(Context& ctx, const Ref& ref);
// Writes one initialiser item: directive and value.
void write_data_item(Context& ctx, std::uint8_t type, const Node* value);
// Whether an initialiser value is a NUMBER or an address expression kgen can write.
bool valid_initializer(Context& ctx, const Node* value);
// Whether a DATA record's type code selects a data directive.
bool valid_data_type(std::uint8_t type);

}  // namespace kgen
