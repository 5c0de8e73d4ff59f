// Arithmetic and bitwise operators: ADD, SUB, AND, OR, EOR, MUL, DIV, MOD, SHL, SHR, NEG, COMPL.
#include "codegen/emit.hpp"
#include "codegen/expr.hpp"
#include "codegen/messages.hpp"

namespace kgen {
namespace {

using icode::Op;

// Values of these two classes live on the S stack instead of in a register, so an operator that
// consumes or produces them has to keep ctx.push_depth in step with the code it emits.
bool is_stack(std::uint16_t cls) {
    return cls == STACK4 || cls == STACK8;
}
// Meant for the stack classes only: every class but STACK8 gives 4, so REGD would count as 4
// although pushing it takes 2 bytes. gen_muldiv tests for REGD first for that reason.
int stack_size(std::uint16_t cls) {
    return cls == STACK8 ? 8 : 4;
}

// A CONVERT from int to char of a variable: the operation takes the variable's low byte.
bool is_low_byte_of_symbol(const Node* n) {
    // In a CONVERT node op holds the source type and type the target type.
    return n->is_convert() && ty::is_int16(n->op) && ty::is_8bit(n->type) && n->left->is_symref();
}

// Pushes `cls` around the code that computing the address of `indir` needs, when that code
// may change it; returns the offset to use with U.
int saved_indirect_operand(Context& ctx, std::uint16_t cls, Node* indir) {
    // The value in `cls` is pushed before the address code runs and popped once U is set. The
    // returned offset is relative to U, so the pop does not disturb it.
    const bool save = may_clobber(cls, indir->left);
    if (save)
        push_reg(ctx, cls);
    const int off = indirect_operand(ctx, indir);
    if (save)
        pop_reg(ctx, cls);
    return off;
}

// The right operand of a routine call, pushed or loaded in the node's class.
void right_operand_value(Context& ctx, Node* right, std::uint16_t cls) {
    // `cls` counts only for a leaf; any other node is generated in the class of its own reg, which
    // must therefore be the one the routine expects.
    if (right->is_leaf())
        load_leaf(ctx, cls, right);
    else
        generate(ctx, right);
}

// The common form of ADD, SUB and the bitwise operators in B or D with a single opcode.
void accumulate(Context& ctx, Node* n, Opc opc_d, Opc opc_b, bool right_first_when_general) {
    Node* l = n->left;
    Node* r = n->right;
    const bool in_b = n->reg == REGB;
    const Opc opc = in_b ? opc_b : opc_d;
    // Despite its name this is the class of both operands: whichever is computed first is pushed
    // from it, and the other is then computed in it.
    const std::uint16_t left_cls = in_b ? REGB : REGD;
    if (r->is_leaf()) {
        gen_value(ctx, l);
        leaf_operand(ctx, r, opc, kWhole);
    } else if (r->is_op(Op::Indir)) {
        gen_value(ctx, l);
        const int off = saved_indirect_operand(ctx, left_cls, r);
        emit_indexed(ctx, opc, REGU, off);
    } else if (is_low_byte_of_symbol(r)) {
        gen_value(ctx, l);
        leaf_operand(ctx, r->left, opc_b, kLowByte);
    } else if (right_first_when_general) {
        // SUB needs this order, because the opcode subtracts the stacked operand from the
        // accumulator: for 10 - 3 the 3 is pushed, 10 is loaded and SUBD ,S++ leaves 7.
        gen_value(ctx, r);
        push_reg(ctx, left_cls);
        gen_value(ctx, l);
        emit_auto(ctx, opc, Mode::AutoInc, reg::S, in_b ? 1 : 2);
        // The auto-increment has already taken the operand off the stack in the emitted code, so
        // the count made by push_reg is undone here by hand.
        ctx.push_depth -= in_b ? 1 : 2;
    } else {
        gen_value(ctx, l);
        push_reg(ctx, left_cls);
        gen_value(ctx, r);
        emit_auto(ctx, opc, Mode::AutoInc, reg::S, in_b ? 1 : 2);
        ctx.push_depth -= in_b ? 1 : 2;
    }
    // The work was done in B or D; when the node's class is U, the tail rule brings the result
    // there.
    tail_rule(ctx, n);
}

// Both operands end up on the stack, the left one deeper. The routine replaces them by one result,
// so the depth falls by the size of one operand: two longs take 8 bytes and leave 4.
void stack_binary(Context& ctx, Node* n, Rt rt) {
    gen_value(ctx, n->left);
    right_operand_value(ctx, n->right, n->reg);
    call_routine(ctx, rt);
    ctx.push_depth -= stack_size(n->reg);
}

// Loads an index into D (or B for a short index) for LEAU D,U / LEAU B,U.
std::uint16_t index_value(Context& ctx, Node* r) {
    Node* index = r;
    std::uint16_t cls = REGD;
    // LEAU B,U sign-extends B, so the widening of a Short can be dropped and its operand used
    // directly. A Char is unsigned and would go wrong above 127, so it keeps its conversion and is
    // indexed through D.
    if (r->is_convert() && r->op == ty::Short && ty::is_int16(r->type)) {
        index = r->left;
        cls = REGB;
    }
    if (index->is_symref()) {
        load_leaf(ctx, cls, index);
    } else {
        // The base address is already in U at this point, so it must survive whatever code
        // computes the index.
        const bool save = may_clobber(REGU, index);
        if (save)
            push_reg(ctx, REGU);
        if (index->is_leaf())
            load_leaf(ctx, cls, index);
        else
            generate(ctx, index);
        if (save)
            pop_reg(ctx, REGU);
    }
    return cls;
}

}  // namespace

void gen_add(Context& ctx, Node* n) {
    Node* l = n->left;
    Node* r = n->right;
    if (n->reg == REGU && l->reg == REGB)
        fatal(ctx, msg::kAddUAndB);
    if (is_stack(n->reg)) {
        stack_binary(ctx, n, n->reg == STACK4 ? Rt::LADD : Rt::DADD);
        return;
    }
    if (n->reg == REGB || n->reg == REGD || l->reg == REGD) {
        accumulate(ctx, n, Opc::ADDD, Opc::ADDB, false);
        return;
    }
    // Pointer plus integer stays in U: a constant becomes the offset of LEAU, and another index is
    // added from B or D without moving the pointer out of U.
    if (n->reg == REGU && l->reg == REGU) {
        gen_value(ctx, l);
        if (r->is_number()) {
            emit_indexed(ctx, Opc::LEAU, REGU, static_cast<std::int32_t>(r->value));
            return;
        }
        const std::uint16_t cls = index_value(ctx, r);
        emit_acc_offset(ctx, Opc::LEAU, cls, REGU);
        return;
    }
    fatal(ctx, msg::kAddIllegalRegister);
}

void gen_sub(Context& ctx, Node* n) {
    Node* l = n->left;
    Node* r = n->right;
    if (n->reg == REGU && l->reg == REGB)
        fatal(ctx, msg::kSubUAndB);
    if (is_stack(n->reg)) {
        stack_binary(ctx, n, n->reg == STACK4 ? Rt::LSUB : Rt::DSUB);
        return;
    }
    if (n->reg == REGU && l->reg == REGU) {
        gen_value(ctx, l);
        if (r->is_number()) {
            // There is no subtracting form of LEAU, so the constant is negated: p - 6 becomes LEAU
            // -6,U.
            emit_indexed(ctx, Opc::LEAU, REGU, -static_cast<std::int32_t>(r->value));
            return;
        }
        if (r->is_symref()) {
            load_leaf(ctx, REGD, r);
        } else {
            const bool save = may_clobber(REGU, r);
            if (save)
                push_reg(ctx, REGU);
            gen_value(ctx, r);
            if (save)
                pop_reg(ctx, REGU);
        }
        // Negates D so that LEAU D,U subtracts it. COMA must come first because it sets the carry,
        // while SBCA needs the borrow of NEGB. For D = $0005, A becomes $FF, B becomes $FB with a
        // borrow, and SBCA leaves $FF: $FFFB is -5. For $0100 there is no borrow, so A goes from
        // $FE to $FF, giving $FF00.
        emit_inherent(ctx, Opc::COMA);
        emit_inherent(ctx, Opc::NEGB);
        emit_immediate(ctx, Opc::SBCA, -1);
        emit_acc_offset(ctx, Opc::LEAU, REGD, REGU);
        return;
    }
    // A pointer difference computed in D is moved to U by the tail rule.
    if (n->reg == REGB || n->reg == REGD || (n->reg == REGU && l->reg == REGD)) {
        accumulate(ctx, n, Opc::SUBD, Opc::SUBB, true);
        return;
    }
    fatal(ctx, msg::kSubIllegalRegister);
}

void gen_bitwise(Context& ctx, Node* n) {
    struct Pair {
        Opc a, b;
        Rt long_routine;
    };
    const Pair pair = n->is_op(Op::And)  ? Pair{Opc::ANDA, Opc::ANDB, Rt::LAND}
                      : n->is_op(Op::Or) ? Pair{Opc::ORA, Opc::ORB, Rt::LOR}
                                         : Pair{Opc::EORA, Opc::EORB, Rt::LEOR};
    Node* l = n->left;
    Node* r = n->right;
    gen_value(ctx, l);
    std::uint16_t cls = n->reg;
    // A pointer-class result whose left operand is in D is computed in D; the tail rule moves it
    // to U afterwards.
    if (cls == REGU && l->reg == REGD)
        cls = REGD;
    if (cls == REGB || cls == REGD) {
        if (r->is_leaf()) {
            if (cls == REGD) {
                // With a high byte of zero, OR leaves A as it is and needs no code for it, while
                // AND simply clears A: $1234 & $0F loads A with 0 and masks B, giving $0004.
                if (r->is_number() && r->value >= 0 && r->value <= 255) {
                    if (n->is_op(Op::And))
                        load_immediate(ctx, Opc::LDA, 0);
                    if (n->is_op(Op::Eor))
                        leaf_operand(ctx, r, pair.a, kHighByte);
                } else {
                    leaf_operand(ctx, r, pair.a, kHighByte);
                }
            }
            // The low byte of a constant; a one-byte variable is taken whole.
            leaf_operand(ctx, r, pair.b, cls == REGD || r->is_number() ? kLowByte : kWhole);
        } else if (r->is_op(Op::Indir)) {
            const int off = saved_indirect_operand(ctx, cls, r);
            if (cls == REGD) {
                // The high byte of a 16-bit value lies at the lower address, so A is combined with
                // `off` and B with `off + 1`.
                emit_indexed(ctx, pair.a, REGU, off);
                emit_indexed(ctx, pair.b, REGU, off + 1);
            } else {
                emit_indexed(ctx, pair.b, REGU, off);
            }
        } else if (is_low_byte_of_symbol(r)) {
            leaf_operand(ctx, r->left, pair.b, kLowByte);
        } else {
            // The operators are commutative, so the left value can wait on the stack. A pushed D
            // has its high byte on top, which is why A takes its byte before B.
            push_reg(ctx, cls);
            gen_value(ctx, r);
            if (cls == REGD)
                emit_auto(ctx, pair.a, Mode::AutoInc, reg::S, 1);
            emit_auto(ctx, pair.b, Mode::AutoInc, reg::S, 1);
            ctx.push_depth -= cls == REGD ? 2 : 1;
        }
        tail_rule(ctx, n);
        return;
    }
    if (cls == STACK4) {
        right_operand_value(ctx, r, cls);
        call_routine(ctx, pair.long_routine);
        ctx.push_depth -= 4;
        return;
    }
    fatal(ctx, msg::kBitwiseIllegalRegister);
}

void gen_muldiv(Context& ctx, Node* n) {
    Node* l = n->left;
    Node* r = n->right;
    const bool is_mul = n->is_op(Op::Mul), is_div = n->is_op(Op::Div);
    gen_value(ctx, l);
    // The operands were not swapped for DIV, so only a constant on the right counts. MOD does not
    // take this path, since shifting yields no remainder.
    if ((is_mul || is_div) && n->reg == REGD && r->is_number() &&
        (r->value == 1 || r->value == 2 || r->value == 4 || r->value == 8)) {
        const int shifts = r->value == 1 ? 0 : r->value == 2 ? 1 : r->value == 4 ? 2 : 3;
        const bool is_signed = n->type == ty::Int;
        if (is_div && is_signed && shifts > 0) {
            // Signed division rounds toward zero: a negative dividend is biased by divisor - 1.
            const Ref done = k_label(ctx.take_k_label());
            // The sign of D is the top bit of A. For -7 / 4, adding 3 gives -4 and two shifts give
            // -1; without the bias the shifts would give -2.
            emit_inherent(ctx, Opc::TSTA);
            jump_to(ctx, Opc::BPL, done);
            emit_immediate(ctx, Opc::ADDD, static_cast<std::int32_t>(r->value - 1));
            define_label(ctx, done);
        }
        for (int i = 0; i < shifts; ++i) {
            if (is_mul) {
                // The shifted-out bit passes through the carry, so a left shift starts with the
                // low byte and a right shift with the high byte.
                emit_inherent(ctx, Opc::ASLB);
                emit_inherent(ctx, Opc::ROLA);
            } else {
                emit_inherent(ctx, is_signed ? Opc::ASRA : Opc::LSRA);
                emit_inherent(ctx, Opc::RORB);
            }
        }
        return;
    }
    Rt rt;
    const bool is_signed = n->type == ty::Int || n->type == ty::Short;
    switch (n->reg) {
        case REGD:
            rt = is_mul   ? (is_signed ? Rt::IMUL : Rt::UMUL)
                 : is_div ? (is_signed ? Rt::IDIV : Rt::UDIV)
                          : (is_signed ? Rt::IMOD : Rt::UMOD);
            break;
        case STACK4:
            rt = is_mul ? Rt::LMUL : is_div ? Rt::LDIV : Rt::LMOD;
            break;
        case STACK8:
            if (!is_mul && !is_div)
                fatal(ctx, msg::kModIllegalRegister);
            rt = is_mul ? Rt::DMUL : Rt::DDIV;
            break;
        default:
            fatal(ctx, is_mul   ? msg::kMulIllegalRegister
                       : is_div ? msg::kDivIllegalRegister
                                : msg::kModIllegalRegister);
    }
    // For REGD the left value waits on the stack while the right one is loaded into D, and the
    // routine removes those 2 bytes. In the stack classes both operands are stacked and one result
    // remains.
    push_reg(ctx, n->reg);
    right_operand_value(ctx, r, n->reg);
    call_routine(ctx, rt);
    ctx.push_depth -= n->reg == REGD ? 2 : stack_size(n->reg);
}

void gen_shift(Context& ctx, Node* n) {
    Node* l = n->left;
    Node* r = n->right;
    const bool left_shift = n->is_op(Op::Shl);
    gen_value(ctx, l);
    if (n->reg == REGD && r->is_number() && r->value >= 0 && r->value <= 3) {
        for (int i = 0; i < r->value; ++i) {
            if (left_shift) {
                emit_inherent(ctx, Opc::ASLB);
                emit_inherent(ctx, Opc::ROLA);
            } else {
                emit_inherent(ctx, n->type == ty::Int ? Opc::ASRA : Opc::LSRA);
                emit_inherent(ctx, Opc::RORB);
            }
        }
        return;
    }
    if (n->reg == REGB && r->is_number()) {
        std::int64_t count = r->value;
        // Eight shifts already settle a byte, to zero or to copies of its sign, so larger counts
        // are cut to 8. The sign then gives the direction, positive meaning left: SHR by 3 becomes
        // -3, SHL by -2 shifts right twice, and SHR by 12 becomes -8.
        if (count > 8)
            count = 8;
        if (count < -8)
            count = -8;
        if (!left_shift)
            count = -count;
        const Opc right = n->type == ty::Short ? Opc::ASRB : Opc::LSRB;
        for (std::int64_t i = 0; i < (count < 0 ? -count : count); ++i)
            emit_inherent(ctx, count > 0 ? Opc::ASLB : right);
        return;
    }
    push_reg(ctx, n->reg);
    // The count goes to the routine in D whatever the class of the shifted value.
    right_operand_value(ctx, r, REGD);
    Rt rt;
    switch (n->type) {
        case ty::Int:
            rt = left_shift ? Rt::ISHL : Rt::ISHR;
            break;
        case ty::Unsigned:
        case ty::Pointer:
            rt = left_shift ? Rt::USHL : Rt::USHR;
            break;
        case ty::Long:
            rt = left_shift ? Rt::LSHL : Rt::LSHR;
            break;
        default:
            fatal(ctx, left_shift ? msg::kShiftLeftType : msg::kShiftRightType);
    }
    call_routine(ctx, rt);
    // A 16-bit left operand was pushed and is consumed, with the result in a register. A long is
    // replaced on the stack by its result, so the depth stays the same.
    if (n->type != ty::Long)
        ctx.push_depth -= 2;
}

void gen_neg(Context& ctx, Node* n) {
    gen_value(ctx, n->left);
    // The routine replaces the stacked value by one of the same size, so push_depth needs no
    // change.
    if (n->reg == STACK4)
        return call_routine(ctx, Rt::LMIN);
    if (n->reg == STACK8)
        return call_routine(ctx, Rt::DMIN);
    // The 16-bit negation is the same sequence as in gen_sub, and its order matters for the same
    // reason; a byte needs NEGB alone.
    if (n->reg != REGB)
        emit_inherent(ctx, Opc::COMA);
    emit_inherent(ctx, Opc::NEGB);
    if (n->reg != REGB)
        emit_immediate(ctx, Opc::SBCA, -1);
    tail_rule(ctx, n);
}

void gen_compl(Context& ctx, Node* n) {
    gen_value(ctx, n->left);
    if (n->reg == STACK4)
        return call_routine(ctx, Rt::LCOM);
    if (n->reg == STACK8)
        fatal(ctx, msg::kComplIllegalRegister);
    // Complementing carries nothing between the bytes, so unlike in gen_neg the order of the two
    // instructions is free.
    emit_inherent(ctx, Opc::COMB);
    if (n->reg != REGB)
        emit_inherent(ctx, Opc::COMA);
    tail_rule(ctx, n);
}

}  // namespace kgen
