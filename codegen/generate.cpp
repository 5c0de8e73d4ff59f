// Dispatch from an operator node to the routine that generates its code.
#include "codegen/expr.hpp"
#include "codegen/messages.hpp"

namespace kgen {

// Needs the registers and parent links already set on the tree, since leaves and operators are
// handled according to them.
void generate(Context& ctx, Node* n) {
    using icode::Op;
    if (n->kind == NodeKind::Nil)
        fatal(ctx, msg::kNilOperator);
    if (n->is_leaf()) {
        // A leaf is loaded when it is a left operand. A right leaf emits nothing here, because the
        // parent's routine uses it directly, as compare_operands does with leaf_operand. A leaf
        // without a parent emits nothing either.
        if (n->parent && n->parent->left == n)
            load_leaf(ctx, n->reg, n);
        return;
    }
    // The op of a conversion is a type code, not an Op, so conversions must be taken out before
    // the switch.
    if (n->is_convert())
        return gen_convert(ctx, n);
    switch (static_cast<Op>(n->op)) {
        case Op::Indir:
            return gen_indir(ctx, n);
        case Op::Addr:
            return gen_addr(ctx, n);
        case Op::Neg:
            return gen_neg(ctx, n);
        case Op::Not:
            return gen_not(ctx, n);
        case Op::Compl:
            return gen_compl(ctx, n);
        case Op::Arg:
            return gen_arg(ctx, n);
        case Op::PreInc:
        case Op::PostInc:
        case Op::PreDec:
        case Op::PostDec:
            return gen_incdec(ctx, n);
        case Op::Mul:
        case Op::Div:
        case Op::Mod:
            return gen_muldiv(ctx, n);
        case Op::Add:
            return gen_add(ctx, n);
        case Op::Sub:
            return gen_sub(ctx, n);
        case Op::Shl:
        case Op::Shr:
            return gen_shift(ctx, n);
        case Op::And:
        case Op::Or:
        case Op::Eor:
            return gen_bitwise(ctx, n);
        case Op::Lt:
        case Op::Gt:
        case Op::Le:
        case Op::Ge:
        case Op::Eq:
        case Op::Ne:
            // The empty target is harmless because Sense::Value never reads it.
            return gen_compare(ctx, n, Sense::Value, {});
        case Op::AndAnd:
        case Op::OrOr:
            return gen_logical_value(ctx, n);
        case Op::Comma:
            return gen_comma(ctx, n);
        case Op::Quest:
            return gen_quest(ctx, n);
        // gen_quest generates the two sides of its Colon itself, so a Colon that arrives here is
        // not the right operand of a Quest.
        case Op::Colon:
            fatal(ctx, msg::kIllegalColon);
        case Op::Call:
            return gen_call(ctx, n);
        case Op::Assign:
            return gen_assign(ctx, n);
        case Op::OpAssign:
            return gen_opassign(ctx, n);
        default:
            fatal(ctx, msg::kIllegalOperator);
    }
}

}  // namespace kgen
