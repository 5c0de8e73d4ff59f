// Expression trees: reading from the body file, preparation, register assignment and code
// generation (leaves, operands, operators, comparisons).
#pragma once

#include <cstdint>
#include <memory>

#include "codegen/context.hpp"
#include "codegen/line.hpp"
#include "codegen/tree.hpp"
#include "icode/codec.hpp"

namespace kgen {

// Reads the items of an EXPR record after its type byte; `next_kind` receives the byte that
// ended the expression (the next record's kind byte).
std::shared_ptr<Tree> read_expression(Context& ctx, icode::Reader& in, std::uint8_t type,
                                      std::uint8_t& next_kind);

std::uint16_t type_reg(Context& ctx, std::uint8_t type);
Node* fix_node(Context& ctx, Tree& tree, Node* n, std::uint8_t type);
// Runs the preparation steps; returns the new root (its parent is null).
Node* prepare(Context& ctx, const std::shared_ptr<Tree>& tree, Node* root);
void assign_registers(Context& ctx, Node* root);

// Code generation.
void generate(Context& ctx, Node* n);   // an operator node, or a left operand leaf
void gen_value(Context& ctx, Node* n);  // any node; a leaf is loaded into its class
void load_leaf(Context& ctx, std::uint16_t cls, Node* leaf);
void leaf_operand(Context& ctx, Node* leaf, Opc opc, std::uint8_t part);
void address_to_reg(Context& ctx, std::uint16_t cls, Node* leaf);
int indirect_operand(Context& ctx, Node* indir);
bool try_auto_increment(Context& ctx, Node* indir, Opc load_or_store, std::uint16_t cls);
// Whether evaluating the tree may change a register of the mask; `skip` counts only for the
// register its value is loaded into.
bool may_clobber(std::uint16_t mask, const Node* tree, const Node* skip = nullptr);
void push_reg(Context& ctx, std::uint16_t cls);
void pop_reg(Context& ctx, std::uint16_t cls);
void load_immediate(Context& ctx, Opc opc, std::int32_t value);
void move_value(Context& ctx, std::uint16_t from, std::uint16_t to);
void tail_rule(Context& ctx, Node* n);
void release_stack(Context& ctx, int bytes);
void call_routine(Context& ctx, Rt rt);
// Pushes the 4- or 8-byte object that U addresses (JSR .LD1 or .LD2).
void push_object(Context& ctx, std::uint16_t cls);
bool value_unused(const Node* n);

// Operators (ops_*.cpp).
void gen_add(Context& ctx, Node* n);
void gen_sub(Context& ctx, Node* n);
void gen_bitwise(Context& ctx, Node* n);
void gen_muldiv(Context& ctx, Node* n);
void gen_shift(Context& ctx, Node* n);
void gen_neg(Context& ctx, Node* n);
void gen_compl(Context& ctx, Node* n);
void gen_comma(Context& ctx, Node* n);
void gen_arg(Context& ctx, Node* n);
void gen_call(Context& ctx, Node* n);
void gen_assign(Context& ctx, Node* n);
void gen_opassign(Context& ctx, Node* n);
void gen_incdec(Context& ctx, Node* n);
void gen_indir(Context& ctx, Node* n);
void gen_addr(Context& ctx, Node* n);
void gen_convert(Context& ctx, Node* n);

// Comparisons and conditions (compare.cpp).
enum class Sense { JumpTrue, JumpFalse, Value };
void gen_compare(Context& ctx, Node* n, Sense sense, Ref target);
bool gen_short_circuit(Context& ctx, Node* n, Ref on_true, Ref on_false);
void gen_not(Context& ctx, Node* n);
void gen_logical_value(Context& ctx, Node* n);
void gen_quest(Context& ctx, Node* n);
// A condition for JUMPTRUE / JUMPFALSE: jumps to `target` when the tree's truth equals `when`.
void gen_condition(Context& ctx, const std::shared_ptr<Tree>& tree, std::uint8_t type, bool when,
                   Ref target);

}  // namespace kgen
