// Comparisons as jumps and as values, short-circuit evaluation, NOT and QUEST.
#include "codegen/emit.hpp"
#include "codegen/expr.hpp"
#include "codegen/messages.hpp"

namespace kgen {
namespace {

using icode::Op;

// The jump columns hold long branches because the target can be far away. The value columns hold
// short ones, since zero_one_value places its label a few instructions ahead.
struct BranchRow {
    Op op;
    Opc signed_true, signed_false, signed_value, unsigned_true, unsigned_false, unsigned_value;
};

constexpr BranchRow kBranches[] = {
    {Op::Lt, Opc::LBLT, Opc::LBGE, Opc::BLT, Opc::LBLO, Opc::LBHS, Opc::BLO},
    {Op::Gt, Opc::LBGT, Opc::LBLE, Opc::BGT, Opc::LBHI, Opc::LBLS, Opc::BHI},
    {Op::Le, Opc::LBLE, Opc::LBGT, Opc::BLE, Opc::LBLS, Opc::LBHI, Opc::BLS},
    {Op::Ge, Opc::LBGE, Opc::LBLT, Opc::BGE, Opc::LBHS, Opc::LBLO, Opc::BHS},
    {Op::Eq, Opc::LBEQ, Opc::LBNE, Opc::BEQ, Opc::LBEQ, Opc::LBNE, Opc::BEQ},
    {Op::Ne, Opc::LBNE, Opc::LBEQ, Opc::BNE, Opc::LBNE, Opc::LBEQ, Opc::BNE},
};

// Signedness comes from the type of the comparison node itself, not from its operands. An unsigned
// Le with JumpFalse gives LBHI. An operator outside the table gets LBNE, a jump on nonzero.
Opc branch_for(const Node* n, Sense sense) {
    const bool is_signed = icode::compares_signed(n->type);
    for (const BranchRow& row : kBranches) {
        if (static_cast<std::uint8_t>(row.op) != n->op)
            continue;
        switch (sense) {
            case Sense::JumpTrue:
                return is_signed ? row.signed_true : row.unsigned_true;
            case Sense::JumpFalse:
                return is_signed ? row.signed_false : row.unsigned_false;
            case Sense::Value:
                return is_signed ? row.signed_value : row.unsigned_value;
        }
    }
    return Opc::LBNE;
}

bool is_eq_or_ne(const Node* n) {
    return n->is_op(Op::Eq) || n->is_op(Op::Ne);
}

// A call whose result flags the comparison with 0 can use directly.
Node* call_compared_with_zero(Node* n) {
    Node* l = n->left;
    Node* call = l->is_op(Op::Call)                                                    ? l
                 : (l->is_convert() && ty::is_8bit(l->op) && l->left->is_op(Op::Call)) ? l->left
                                                                                       : nullptr;
    if (!call || !is_eq_or_ne(n) || !n->right->is_number() || n->right->value != 0)
        return nullptr;
    const int size = ty::size_of(call->type);
    return (size == 1 || size == 2) ? call : nullptr;
}

// Emits the address code of the right operand and returns its offset from U. The left value
// already sits in cls, so it is saved around that code when the code may change it, and restored
// before the caller's compare.
int saved_operand(Context& ctx, std::uint16_t cls, Node* indir) {
    const bool save = may_clobber(cls, indir->left);
    if (save)
        push_reg(ctx, cls);
    const int off = indirect_operand(ctx, indir);
    if (save)
        pop_reg(ctx, cls);
    return off;
}

void compare_operands(Context& ctx, Node* n) {
    Node* l = n->left;
    Node* r = n->right;
    switch (l->reg) {
        case STACK4:
        case STACK8:
            gen_value(ctx, l);
            if (r->is_leaf())
                load_leaf(ctx, l->reg, r);
            else
                generate(ctx, r);
            call_routine(ctx, l->reg == STACK4 ? Rt::LCMP : Rt::DCMP);
            // Both operands were on the stack and count as gone after the routine: 2 * 4 = 8 bytes
            // or 2 * 8 = 16.
            ctx.push_depth -= l->reg == STACK4 ? 8 : 16;
            return;
        case REGB:
            if (r->is_leaf()) {
                gen_value(ctx, l);
                if (r->is_number() && r->value == 0) {
                    // TSTB leaves the carry flag as it was, and the unsigned ordering branches
                    // test carry, so those need CMPB with 0, which clears it.
                    if (icode::compares_signed(n->type) || is_eq_or_ne(n))
                        emit_inherent(ctx, Opc::TSTB);
                    else
                        emit_immediate(ctx, Opc::CMPB, 0);
                } else {
                    leaf_operand(ctx, r, Opc::CMPB, kWhole);
                }
            } else if (r->is_op(Op::Indir)) {
                gen_value(ctx, l);
                emit_indexed(ctx, Opc::CMPB, REGU, saved_operand(ctx, REGB, r));
            } else {
                // The right side is generated first and pushed, so that the left ends up in B and
                // the compare still runs left against right. The auto-increment pops the byte,
                // which push_depth has to follow.
                gen_value(ctx, r);
                push_reg(ctx, REGB);
                gen_value(ctx, l);
                emit_auto(ctx, Opc::CMPB, Mode::AutoInc, reg::S, 1);
                ctx.push_depth -= 1;
            }
            return;
        default:
            if (r->is_leaf()) {
                gen_value(ctx, l);
                move_value(ctx, l->reg, REGD);
                leaf_operand(ctx, r, Opc::CMPD, kWhole);
            } else if (r->is_op(Op::Indir)) {
                gen_value(ctx, l);
                move_value(ctx, l->reg, REGD);
                emit_indexed(ctx, Opc::CMPD, REGU, saved_operand(ctx, REGD, r));
            } else {
                gen_value(ctx, r);
                move_value(ctx, r->reg, REGD);
                push_reg(ctx, REGD);
                gen_value(ctx, l);
                move_value(ctx, l->reg, REGD);
                emit_auto(ctx, Opc::CMPD, Mode::AutoInc, reg::S, 2);
                ctx.push_depth -= 2;
            }
            return;
    }
}

// The 0 or 1 value after a branch taken when the value is 1.
void zero_one_value(Context& ctx, Opc branch, bool branch_means_one) {
    const Ref taken = k_label(ctx.take_k_label());
    const Ref done = k_label(ctx.take_k_label());
    // With BLT and branch_means_one set, "not less" loads 0 and skips to done, while "less" lands
    // on taken and loads 1.
    jump_to(ctx, branch, taken);
    load_immediate(ctx, Opc::LDB, branch_means_one ? 0 : 1);
    jump_to(ctx, Opc::BRA, done);
    define_label(ctx, taken);
    load_immediate(ctx, Opc::LDB, branch_means_one ? 1 : 0);
    define_label(ctx, done);
    // Clearing A after the join serves both paths and widens the byte in B to a full 0 or 1 in D.
    load_immediate(ctx, Opc::LDA, 0);
}

// Labels a, b, c; the operand jumps to a or b; then the two values and the join at c.
void labelled_values(Context& ctx, Ref a, Ref b, int value_a, int value_b) {
    const Ref c = k_label(ctx.take_k_label());
    define_label(ctx, a);
    load_immediate(ctx, Opc::LDB, value_a);
    jump_to(ctx, Opc::BRA, c);
    define_label(ctx, b);
    load_immediate(ctx, Opc::LDB, value_b);
    define_label(ctx, c);
    load_immediate(ctx, Opc::LDA, 0);
}

// A condition that falls through when true (or jumps to on_true), and jumps to on_false.
void branch_unless(Context& ctx, Node* cond, Ref on_true, Ref on_false) {
    if (cond->is_logical()) {
        // The fall-through of gen_short_circuit means true for && but false for ||, hence the
        // extra jump for ||. Callers must define on_true directly after this code, because a true
        // condition may simply run on into it.
        gen_short_circuit(ctx, cond, on_true, on_false);
        if (cond->is_op(Op::OrOr))
            jump_to(ctx, Opc::LBRA, on_false);
    } else {
        gen_compare(ctx, cond, Sense::JumpFalse, on_false);
    }
}

}  // namespace

void gen_compare(Context& ctx, Node* n, Sense sense, Ref target) {
    if (Node* call = call_compared_with_zero(n))
        generate(ctx, call);
    else
        compare_operands(ctx, n);
    if (sense != Sense::Value) {
        jump_to(ctx, branch_for(n, sense), target);
        return;
    }
    zero_one_value(ctx, branch_for(n, Sense::Value), true);
    tail_rule(ctx, n);
}

// For ||, a true operand jumps to on_true and the false outcome falls through; for &&, a false
// operand jumps to on_false and the true outcome falls through. A right side of the other kind
// sends that second outcome to its label by a jump instead. The result is then true, so that an
// enclosing call knows the label needs defining.
bool gen_short_circuit(Context& ctx, Node* n, Ref on_true, Ref on_false) {
    const Ref d = k_label(ctx.take_k_label());
    const bool is_or = n->is_op(Op::OrOr);
    const Ref e = is_or ? on_true : on_false;
    const Sense sense = is_or ? Sense::JumpTrue : Sense::JumpFalse;
    Node* l = n->left;
    if (l->is_logical()) {
        // In (p && q) || r, a false p or q jumps to d. A true pair falls out of the inner code and
        // takes the LBRA to on_true, and d then marks the start of r.
        const bool defined =
            is_or ? gen_short_circuit(ctx, l, on_true, d) : gen_short_circuit(ctx, l, d, on_false);
        if (l->op != n->op)
            jump_to(ctx, Opc::LBRA, e);
        if (l->op != n->op || defined)
            define_label(ctx, d);
    } else {
        gen_compare(ctx, l, sense, e);
    }
    Node* r = n->right;
    if (r->is_logical()) {
        const bool defined = gen_short_circuit(ctx, r, on_true, on_false);
        if (r->op != n->op) {
            jump_to(ctx, Opc::LBRA, e);
            return true;
        }
        return defined;
    }
    gen_compare(ctx, r, sense, e);
    return false;
}

void gen_not(Context& ctx, Node* n) {
    const Ref a = k_label(ctx.take_k_label());
    const Ref b = k_label(ctx.take_k_label());
    branch_unless(ctx, n->left, a, b);
    labelled_values(ctx, a, b, 0, 1);
    tail_rule(ctx, n);
}

void gen_logical_value(Context& ctx, Node* n) {
    const Ref a = k_label(ctx.take_k_label());
    const Ref b = k_label(ctx.take_k_label());
    gen_short_circuit(ctx, n, a, b);
    // After || the fall-through means false, but label a with value 1 comes next, so control is
    // sent on to b. After && the fall-through is already the true case.
    if (n->is_op(Op::OrOr))
        jump_to(ctx, Opc::LBRA, b);
    labelled_values(ctx, a, b, 1, 0);
    tail_rule(ctx, n);
}

void gen_quest(Context& ctx, Node* n) {
    const Ref a = k_label(ctx.take_k_label());
    const Ref b = k_label(ctx.take_k_label());
    const Ref c = k_label(ctx.take_k_label());
    Node* colon = n->right;
    if (!colon || !colon->is_op(Op::Colon))
        fatal(ctx, msg::kIllegalColon);
    branch_unless(ctx, n->left, a, b);
    define_label(ctx, a);
    // One side runs, not both, so the second must start from the same stack depth as the first.
    // Otherwise a value pushed by each side would be counted twice.
    const int depth = ctx.push_depth;
    for (Node* side : {colon->left, colon->right}) {
        if (side == colon->right) {
            jump_to(ctx, Opc::LBRA, c);
            ctx.push_depth = depth;
            define_label(ctx, b);
        }
        if (side->is_leaf())
            load_leaf(ctx, colon->reg, side);
        else
            generate(ctx, side);
        // Both sides must leave the value in the same register class, since the code after c
        // cannot tell which one ran.
        move_value(ctx, side->is_leaf() ? colon->reg : side->reg, n->reg);
    }
    define_label(ctx, c);
}

void gen_condition(Context& ctx, const std::shared_ptr<Tree>& tree, std::uint8_t type, bool when,
                   Ref target) {
    Node* root = tree->root;
    if (root->is_symref())
        root->type = tree->type;
    // One Not is absorbed by reversing the jump, so no 0 or 1 is built for it. Its aux byte
    // replaces the type passed in.
    if (root->is_op(Op::Not)) {
        type = static_cast<std::uint8_t>(root->aux);
        root = root->left;
        when = !when;
    }
    if (!root->is_comparison() && !root->is_logical())
        root = fix_node(ctx, *tree, root, type);
    root = prepare(ctx, tree, root);
    assign_registers(ctx, root);
    if (!root->is_logical()) {
        if (root->is_comparison()) {
            gen_compare(ctx, root, when ? Sense::JumpTrue : Sense::JumpFalse, target);
            return;
        }
        // Preparation left no comparison at the root: test the value.
        root = fix_node(ctx, *tree, root, root->type);
        // The root that fix_node returns needs parent links and registers before gen_compare can
        // use it.
        link_parents(root);
        assign_registers(ctx, root);
        gen_compare(ctx, root, when ? Sense::JumpTrue : Sense::JumpFalse, target);
        return;
    }
    const Ref skip = k_label(ctx.take_k_label());
    const bool is_or = root->is_op(Op::OrOr);
    // When jumping on true, target serves as on_true. && falls through when true and so needs a
    // final jump, whereas || has already jumped and falls through to skip when false. The other
    // case mirrors this with target as on_false.
    if (when) {
        gen_short_circuit(ctx, root, target, skip);
        if (!is_or)
            jump_to(ctx, Opc::LBRA, target);
    } else {
        gen_short_circuit(ctx, root, skip, target);
        if (is_or)
            jump_to(ctx, Opc::LBRA, target);
    }
    define_label(ctx, skip);
}

}  // namespace kgen
