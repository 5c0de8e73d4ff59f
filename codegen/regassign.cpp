// Register assignment: every node gets the register class its value lives in.
#include "codegen/expr.hpp"
#include "codegen/messages.hpp"

namespace kgen {
namespace {

using icode::Op;

// Follows left operands only: (&x + 2) - i qualifies, 2 + &x does not.
bool addr_chain(const Node* n) {
    while (n->is_op(Op::Add) || n->is_op(Op::Sub))
        n = n->left;
    return n->is_op(Op::Addr);
}

// A class already set by the parent wins. A left leaf inherits its parent's class, while a right
// leaf without one stays 0.
void assign_leaf(Context& ctx, Node* n) {
    if (n->reg != 0)
        return;
    const Node* p = n->parent;
    if (!p || p->is_op(Op::Comma))
        n->reg = n->kind == NodeKind::Nil ? 0 : type_reg(ctx, n->type);
    else if (p->left == n)
        n->reg = p->reg;
}

// Works from the top down: a node's class is final before its children are visited, because they
// read it through parent.
void assign_node(Context& ctx, Node* n) {
    if (n->is_leaf()) {
        assign_leaf(ctx, n);
        return;
    }
    const Node* p = n->parent;
    // Rules that fix the node's own class.
    if (n->is_op(Op::Arg) && n->left->is_op(Op::Addr))
        n->reg = REGU;
    if (n->is_op(Op::Addr) && p && p->reg == REGD && !p->is_op(Op::Indir))
        n->reg = REGD;
    if (n->is_comparison())
        n->reg = REGD;
    if (n->reg == 0)
        n->reg = type_reg(ctx, n->type);
    // Rules for the operands.
    Node* l = n->left;
    Node* r = n->right;
    if (n->is_convert()) {
        // A pointer widened to Long is still produced in D; converted to a 16-bit type, it shares
        // the result's register.
        if (n->op == ty::Pointer)
            l->reg = ty::is_int16(n->type) ? n->reg : REGD;
        else
            l->reg = type_reg(ctx, n->op);
    } else if (n->is_op(Op::Arg)) {
        if (l->is_op(Op::Addr))
            l->reg = REGU;
    } else if (n->is_op(Op::Indir)) {
        if (l)
            l->reg = REGU;
    } else if (n->is_op(Op::Addr)) {
        l->reg = n->reg == REGD && p && p->reg == REGD && !p->is_op(Op::Indir) ? REGD : REGU;
    } else if (n->is_op(Op::Neg) || n->is_op(Op::Compl)) {
        l->reg = type_reg(ctx, n->type);
    } else if ((n->is_op(Op::Add) || n->is_op(Op::Sub)) && n->reg == REGU) {
        // An address sum stays in U when its left side can be built there, as in &x + 2.
        if ((r->is_number() && (l->is_op(Op::Indir) || l->is_op(Op::Add) || l->is_op(Op::Sub))) ||
            addr_chain(l))
            l->reg = REGU;
        if (r->is_symref())
            r->reg = REGD;
    } else if (n->is_comparison()) {
        // The result is in D, but the operand follows the compared type: comparing Longs puts the
        // left one in STACK4.
        l->reg = type_reg(ctx, n->type);
    }
    if (l)
        assign_node(ctx, l);
    if (r)
        assign_node(ctx, r);
}

}  // namespace

std::uint16_t type_reg(Context& ctx, std::uint8_t type) {
    switch (type) {
        case ty::Char:
        case ty::Short:
            return REGB;
        case ty::Int:
        case ty::Unsigned:
        case ty::Pointer:
            return REGD;
        case ty::Long:
        case ty::Float:
            return STACK4;
        case ty::Double:
            return STACK8;
        default:
            fatal(ctx, msg::kUnknownType);
    }
}

void assign_registers(Context& ctx, Node* root) {
    // Parents must be linked first, since the rules consult them.
    link_parents(root);
    assign_node(ctx, root);
}

}  // namespace kgen
