// Memory, call and conversion operators: COMMA, ARG, CALL, ASSIGN, OPASSIGN, the increments,
// INDIR, ADDR and CONVERT.
#include "codegen/emit.hpp"
#include "codegen/expr.hpp"
#include "codegen/messages.hpp"

namespace kgen {
namespace {

using icode::Op;

bool is_stack(std::uint16_t cls) {
    return cls == STACK4 || cls == STACK8;
}
int stack_size(std::uint16_t cls) {
    return cls == STACK8 ? 8 : 4;
}

// An argument list keeps its pushed values: ARG nodes, and COMMA chains ending in one.
bool is_argument_list(const Node* n) {
    // Follows the right operands because the last element of a COMMA chain decides what the chain
    // leaves behind.
    while (n->is_op(Op::Comma))
        n = n->right;
    return n->is_op(Op::Arg);
}

// Every class but B and D falls through to STU, so callers have to rule out the stack classes
// first.
Opc store_opcode(std::uint16_t cls) {
    return cls == REGB ? Opc::STB : cls == REGD ? Opc::STD : Opc::STU;
}

// Expects a stack class; anything but STACK4 gets the 8-byte routine. The routine finds the
// destination address in U and the value on top of the stack.
Rt store_routine(std::uint16_t cls) {
    return cls == STACK4 ? Rt::ST1nr : Rt::ST2nr;
}

// Matches *p++ and *--p with p a plain variable, the shapes that the indexed modes can do within
// the store itself. The test for a null `a` matters because gen_opassign clears the left link of
// an INDIR whose address it has taken over.
bool address_is_auto_increment(const Node* object) {
    const Node* a = object->left;
    return object->is_op(Op::Indir) && a && (a->is_op(Op::PostInc) || a->is_op(Op::PreDec)) &&
           a->left->is_symref();
}

// The node's value is thrown away: unused where it stands, or the right of a COMMA whose own
// value is thrown away.
bool value_discarded(const Node* n) {
    // Climbs through the parent links that prepare sets last. In `a, (b, x)` with the outer value
    // unused, x is discarded through both COMMAs; any other parent, or the root, ends the climb
    // with false.
    while (!value_unused(n)) {
        const Node* p = n->parent;
        if (!p || !p->is_op(Op::Comma) || p->right != n)
            return false;
        n = p;
    }
    return true;
}

// Finds the INDIR that repeats the object inside the value of a compound assignment.
Node* repeated_object(Node* value) {
    // Looks down the left operands only, so a CONVERT wrapped around the object is passed on the
    // way: in *p + 2 the INDIR is the left operand of the ADD. The caller has to accept a null
    // result.
    for (Node* n = value; n && !n->is_leaf(); n = n->left)
        if (n->is_op(Op::Indir))
            return n;
    return nullptr;
}

struct Table {
    std::uint8_t from, to;
    Rt rt;
};

// Conversions done by a run-time routine.
constexpr Table kConversions[] = {
    {ty::Char, ty::Long, Rt::CTOL},       {ty::Char, ty::Float, Rt::CTOF},
    {ty::Char, ty::Double, Rt::CTOD},     {ty::Short, ty::Long, Rt::STOL},
    {ty::Short, ty::Float, Rt::STOF},     {ty::Short, ty::Double, Rt::STOD},
    {ty::Int, ty::Long, Rt::ITOL},        {ty::Int, ty::Float, Rt::ITOF},
    {ty::Int, ty::Double, Rt::ITOD},      {ty::Unsigned, ty::Long, Rt::UTOL},
    {ty::Unsigned, ty::Float, Rt::UTOF},  {ty::Unsigned, ty::Double, Rt::UTOD},
    {ty::Long, ty::Char, Rt::LTOC},       {ty::Long, ty::Short, Rt::LTOS},
    {ty::Long, ty::Int, Rt::LTOI},        {ty::Long, ty::Unsigned, Rt::LTOU},
    {ty::Long, ty::Float, Rt::LTOF},      {ty::Long, ty::Double, Rt::LTOD},
    {ty::Long, ty::Pointer, Rt::LTOP},    {ty::Float, ty::Char, Rt::FTOC},
    {ty::Float, ty::Short, Rt::FTOS},     {ty::Float, ty::Int, Rt::FTOI},
    {ty::Float, ty::Unsigned, Rt::FTOU},  {ty::Float, ty::Long, Rt::FTOL},
    {ty::Float, ty::Double, Rt::FTOD},    {ty::Double, ty::Char, Rt::DTOC},
    {ty::Double, ty::Short, Rt::DTOS},    {ty::Double, ty::Int, Rt::DTOI},
    {ty::Double, ty::Unsigned, Rt::DTOU}, {ty::Double, ty::Long, Rt::DTOL},
    {ty::Double, ty::Float, Rt::DTOF},    {ty::Pointer, ty::Long, Rt::PTOL},
};

// A pair that is missing from the table gives nullopt, and gen_convert then calls no routine: Int
// to Unsigned, for one, keeps the same bits in D.
std::optional<Rt> conversion_routine(std::uint8_t from, std::uint8_t to) {
    for (const Table& t : kConversions)
        if (t.from == from && t.to == to)
            return t.rt;
    return std::nullopt;
}

struct IncDecRoutines {
    Rt lng, flt, dbl;
};

// PostDec is handled by the default, so the caller must pass one of the four increment operators.
IncDecRoutines incdec_routines(Op op) {
    switch (op) {
        case Op::PreInc:
            return {Rt::LPRInr, Rt::FPRInr, Rt::DPRInr};
        case Op::PreDec:
            return {Rt::LPRDnr, Rt::FPRDnr, Rt::DPRDnr};
        case Op::PostInc:
            return {Rt::LPSInr, Rt::FPSInr, Rt::DPSInr};
        default:
            return {Rt::LPSDnr, Rt::FPSDnr, Rt::DPSDnr};
    }
}

// The routine gets the object's address in U, updates the object and leaves a value on the stack,
// which is why push_depth grows at the end even if nobody uses the value.
void incdec_stack_value(Context& ctx, Node* n) {
    Node* obj = n->left;
    // A variable leaf may carry no type, and the object's type may not be one that lives on the
    // stack; in both cases the type of the operator itself chooses the routine.
    std::uint8_t type = obj->type ? obj->type : n->type;
    if (!ty::stack_bytes(type))
        type = n->type;
    if (obj->is_symref()) {
        address_to_reg(ctx, REGU, obj);
    } else if (obj->is_op(Op::Indir)) {
        const int off = indirect_operand(ctx, obj);
        // The routine takes a plain address without an offset, so the offset has to be added to U
        // first.
        if (off != 0)
            emit_indexed(ctx, Opc::LEAU, REGU, off);
    } else {
        fatal(ctx, msg::kLongIncDecOperand);
    }
    if (!n->right->is_number() || n->right->value != 1)
        fatal(ctx, msg::kLongIncDecNotOne);
    const IncDecRoutines r = incdec_routines(static_cast<Op>(n->op));
    call_routine(ctx, type == ty::Long ? r.lng : type == ty::Float ? r.flt : r.dbl);
    ctx.push_depth += ty::stack_bytes(type);
}

}  // namespace

void gen_comma(Context& ctx, Node* n) {
    Node* l = n->left;
    Node* r = n->right;
    // The difference to this depth is what the left side left behind, whatever its type.
    const int depth = ctx.push_depth;
    gen_value(ctx, l);
    // What the left side leaves on the stack (its value, and the saved address of a compound
    // assignment through a pointer) goes at once, unless it is an argument that must stay pushed.
    if (!is_argument_list(l) && ctx.push_depth > depth)
        release_stack(ctx, ctx.push_depth - depth);
    // A leaf may have no register class yet; its type, which prepare copied from the COMMA, then
    // picks one.
    if (r->is_leaf())
        load_leaf(ctx, r->reg ? r->reg : type_reg(ctx, r->type), r);
    else
        generate(ctx, r);
}

// The pushed bytes stay counted in push_depth, since gen_call measures the size of the argument
// list by the growth of that count.
void gen_arg(Context& ctx, Node* n) {
    gen_value(ctx, n->left);
    push_reg(ctx, n->reg);
}

void gen_call(Context& ctx, Node* n) {
    const int slot = ty::stack_bytes(n->type);
    // A long, float or double result gets its room before the arguments are pushed, so that it
    // lies above them and remains once they are gone. `depth` is taken after this step to keep the
    // slot out of the argument count.
    if (slot) {
        emit_indexed(ctx, Opc::LEAS, reg::S, -slot);
        ctx.push_depth += slot;
    }
    const int depth = ctx.push_depth;
    if (n->right)
        gen_value(ctx, n->right);
    const int arg_bytes = ctx.push_depth - depth;
    if (arg_bytes > kParamBytesMax)
        fatal(ctx, msg::kTooManyParameterBytes);
    Node* f = n->left;
    if (f->is_leaf()) {
        load_immediate(ctx, Opc::LDA, arg_bytes);
        leaf_operand(ctx, f, Opc::JSR, kWhole);
    } else {
        // The callee receives the number of argument bytes in A. If working out the function's
        // address may change A, the load has to wait until the address is in U.
        const bool touches_a = may_clobber(reg::A, f->is_op(Op::Indir) ? f->left : f);
        if (!touches_a)
            load_immediate(ctx, Opc::LDA, arg_bytes);
        int off = 0;
        if (f->is_op(Op::Indir)) {
            // JSR jumps to U + off itself and fetches nothing from there, so for an INDIR only the
            // address below it is computed.
            off = indirect_operand(ctx, f);
        } else {
            gen_value(ctx, f);
            move_value(ctx, f->reg, REGU);
        }
        if (touches_a)
            load_immediate(ctx, Opc::LDA, arg_bytes);
        emit_indexed(ctx, Opc::JSR, REGU, off);
    }
    // No instruction here removes the arguments; the callee is expected to do so, and only the
    // count is set back. A call returning a long with two int arguments goes from 0 to 4, then 8,
    // and back to 4, the result.
    ctx.push_depth = depth;
    // A 16-bit result comes back in D.
    if (n->reg == REGU)
        emit_register(ctx, Opc::TFR, REGD, REGU);
}

void gen_assign(Context& ctx, Node* n) {
    Node* value = n->left;
    Node* object = n->right;
    const std::uint16_t cls = value->reg;
    // CLR writes the zero without loading B, so this short form is possible only when nobody reads
    // the value of the assignment.
    if (value->is_number() && value->type == ty::Int && value->value == 0 && cls == REGB &&
        value_unused(n)) {
        if (object->is_symref()) {
            leaf_operand(ctx, object, Opc::CLR, kWhole);
        } else if (object->is_op(Op::Indir)) {
            const int off = indirect_operand(ctx, object);
            emit_indexed(ctx, Opc::CLR, REGU, off);
        } else {
            fatal(ctx, msg::kAssignIndexRegister);
        }
        return;
    }
    // A leaf in B or D can be loaded once U holds the address. Any other value is computed first,
    // and so is one stored through *p++ or *--p, because that store is a single instruction
    // needing the value in its register.
    const bool value_first = !value->is_leaf() || (cls != REGB && cls != REGD) ||
                             object->is_symref() || address_is_auto_increment(object);
    if (object->is_symref()) {
        gen_value(ctx, value);
        if (cls == REGB || cls == REGD || cls == REGU) {
            leaf_operand(ctx, object, store_opcode(cls), kWhole);
        } else if (is_stack(cls)) {
            // The value is already on the stack, so U is free to take the destination address for
            // the routine.
            address_to_reg(ctx, REGU, object);
            call_routine(ctx, store_routine(cls));
        } else {
            fatal(ctx, msg::kAssignUnknownRegister);
        }
    } else if (object->is_op(Op::Indir)) {
        int off = 0;
        if (value_first) {
            gen_value(ctx, value);
            // On success the store and the pointer's step have both been emitted, and only the
            // move to the node's class is left. Otherwise the general path goes on with the value
            // still in its register.
            if ((cls == REGB || cls == REGD) &&
                try_auto_increment(ctx, object, store_opcode(cls), cls)) {
                if (n->reg != cls)
                    move_value(ctx, cls, n->reg);
                return;
            }
            // The value waits on the stack if the address code may overwrite it, and returns
            // before the store.
            const bool save = may_clobber(cls, object->left);
            if (save)
                push_reg(ctx, cls);
            off = indirect_operand(ctx, object);
            if (save)
                pop_reg(ctx, cls);
        } else {
            off = indirect_operand(ctx, object);
            gen_value(ctx, value);
        }
        if (cls == REGB || cls == REGD) {
            emit_indexed(ctx, store_opcode(cls), REGU, off);
        } else if (is_stack(cls)) {
            if (off != 0)
                emit_indexed(ctx, Opc::LEAU, REGU, off);
            call_routine(ctx, store_routine(cls));
        } else {
            fatal(ctx, msg::kAssignIndexRegister);
        }
    } else {
        fatal(ctx, msg::kAssignUnknownRegister);
    }
    // Only D and U can stand in for each other, both holding 16 bits. Any other mismatch between
    // the value and the node is an error.
    if (n->reg != cls) {
        const bool ok = (n->reg == REGU || n->reg == REGD) && (cls == REGU || cls == REGD);
        if (!ok)
            fatal(ctx, msg::kAssignRegisterMismatch);
        move_value(ctx, cls, n->reg);
    }
}

void gen_opassign(Context& ctx, Node* n) {
    Node* value = n->left;
    Node* object = n->right;
    // A plain variable has no address computation to share, so it can be read and written like an
    // ordinary assignment.
    if (object->is_symref() || !object->is_op(Op::Indir)) {
        gen_assign(ctx, n);
        return;
    }
    // The address is computed once and used for both the read and the write, so in *p++ += 2 the
    // pointer advances a single time.
    Node* copy = repeated_object(value);
    const int off = indirect_operand(ctx, object);
    // Folding the offset into U lets the read, the saved copy and the final store all work with
    // the bare address.
    if (off != 0)
        emit_indexed(ctx, Opc::LEAU, REGU, off);
    const std::uint16_t cls = value->reg;
    const bool wide = is_stack(cls);
    const Node* inner_right = value->right;
    bool push = wide || (inner_right && inner_right->kind == NodeKind::MemConst);
    // Everything computed besides the repeated object may change U.
    if (!push)
        push = may_clobber(REGU, value, copy);
    // Zero means that no slot was made. The search below starts above highest_symbol, so zero is
    // not needed as a real number.
    std::uint16_t slot_symbol = 0;
    if (push) {
        push_reg(ctx, REGU);
        // The first number above the highest that no enclosing compound assignment holds.
        slot_symbol = static_cast<std::uint16_t>(ctx.highest_symbol + 1);
        while (slot_symbol < ctx.symbols.size() && ctx.symbols[slot_symbol])
            ++slot_symbol;
        if (slot_symbol >= ctx.symbols.size())
            ctx.symbols.resize(slot_symbol + 1);
        Symbol slot;
        slot.cls = SymClass::StackSlot;
        // Taken after the push, so push_depth already includes the two bytes of the saved U;
        // moving this above push_reg would make the slot point elsewhere.
        slot.offset = ctx.ret_slot + ctx.param_bytes + ctx.local_bytes + ctx.push_depth + 2;
        ctx.symbols[slot_symbol] = slot;
    }
    if (copy) {
        // Cutting the link keeps the address from being computed again. The repeated object finds
        // it through the slot symbol, or in U when the number is 0 because nothing was pushed.
        copy->left = nullptr;
        copy->address_taken_over = true;
        copy->saved_address_symbol = slot_symbol;
    }
    gen_value(ctx, value);
    if (!wide) {
        // Register values leave the saved address on top of the stack, so one pop restores U for
        // the store.
        if (push)
            pop_reg(ctx, REGU);
        if (cls == REGB || cls == REGD)
            emit_indexed(ctx, store_opcode(cls), REGU, 0);
        else
            fatal(ctx, msg::kAssignIndexRegister);
    } else {
        // The value lies on top of the saved address, so the address is found just past it: at 4,S
        // for a long, whose own bytes are 0 to 3.
        emit_indexed(ctx, Opc::LDU, reg::S, stack_size(cls));
        if (value_discarded(n)) {
            // The statement's end or a COMMA releases the value and the address below it.
            call_routine(ctx, store_routine(cls));
        } else {
            // The value is used: store and remove it, drop the saved address and load the value
            // again, so that only the value is left on the stack.
            call_routine(ctx, cls == STACK4 ? Rt::ST1 : Rt::ST2);
            // The routine has removed the value, which brings the saved address to the top. The
            // pop is right only after that, and push_object then reads through the restored U.
            ctx.push_depth -= stack_size(cls);
            pop_reg(ctx, REGU);
            push_object(ctx, cls);
        }
    }
    if (slot_symbol) {
        // The number can be used again by a later compound assignment, so register contents
        // remembered under it must be forgotten too, or they would be mistaken for the new slot's
        // address.
        ctx.symbols[slot_symbol].reset();
        for (RegContent& r : ctx.regs)
            if (r.kind == 1 && r.value == slot_symbol)
                r = RegContent{};
    }
    if (n->reg != cls && (n->reg == REGU || n->reg == REGD))
        move_value(ctx, cls, n->reg);
}

void gen_incdec(Context& ctx, Node* n) {
    const Op op = static_cast<Op>(n->op);
    const bool pre = op == Op::PreInc || op == Op::PreDec;
    const bool up = op == Op::PreInc || op == Op::PostInc;
    Node* obj = n->left;
    Node* amount = n->right;
    if (is_stack(n->reg))
        return incdec_stack_value(ctx, n);
    const bool unused = value_unused(n);
    const auto k = static_cast<std::int32_t>(amount->is_number() ? amount->value : 0);
    const std::string_view illegal_operands =
        pre ? msg::kPreIncDecOperands : msg::kPostIncDecOperands;
    if (!amount->is_number())
        fatal(ctx, illegal_operands);
    // The postfix forms get their old value back by reversing the step after the store: with i =
    // 5, i++ computes 6, stores it and subtracts 1 to leave 5. The undo is skipped when the value
    // is unused.
    const Opc add = up ? Opc::ADDD : Opc::SUBD;
    const Opc undo = up ? Opc::SUBD : Opc::ADDD;
    if (obj->is_symref()) {
        switch (n->reg) {
            case REGB:
                // INC and DEC work directly in memory and step by one, so no other amount is
                // possible for a byte. B is loaded before the step for a postfix form and after it
                // for a prefix form.
                if (k != 1)
                    fatal(ctx, illegal_operands);
                if (!pre && !unused)
                    leaf_operand(ctx, obj, Opc::LDB, kWhole);
                leaf_operand(ctx, obj, up ? Opc::INC : Opc::DEC, kWhole);
                if (pre && !unused)
                    leaf_operand(ctx, obj, Opc::LDB, kWhole);
                return;
            case REGD:
                leaf_operand(ctx, obj, Opc::LDD, kWhole);
                emit_immediate(ctx, add, k);
                leaf_operand(ctx, obj, Opc::STD, kWhole);
                if (!pre && !unused)
                    emit_immediate(ctx, undo, k);
                return;
            case REGU:
                leaf_operand(ctx, obj, Opc::LDU, kWhole);
                // LEAU does the step without touching D; for a postfix form the opposite offset
                // restores the old pointer after the store.
                emit_indexed(ctx, Opc::LEAU, REGU, up ? k : -k);
                leaf_operand(ctx, obj, Opc::STU, kWhole);
                if (!pre && !unused)
                    emit_indexed(ctx, Opc::LEAU, REGU, up ? -k : k);
                return;
            default:
                fatal(ctx, illegal_operands);
        }
    }
    if (!obj->is_op(Op::Indir))
        fatal(ctx, pre ? msg::kPreIncDecTreeForm : msg::kPostIncDecTreeForm);
    const int off = indirect_operand(ctx, obj);
    switch (n->reg) {
        case REGB:
            if (k != 1)
                fatal(ctx, illegal_operands);
            if (!pre && !unused)
                emit_indexed(ctx, Opc::LDB, REGU, off);
            emit_indexed(ctx, up ? Opc::INC : Opc::DEC, REGU, off);
            if (pre && !unused)
                emit_indexed(ctx, Opc::LDB, REGU, off);
            return;
        case REGD:
        case REGU:
            // U holds the object's address and is needed for both the load and the store, so even
            // a pointer is stepped in D. It moves to U last, when the address is no longer needed.
            emit_indexed(ctx, Opc::LDD, REGU, off);
            emit_immediate(ctx, add, k);
            emit_indexed(ctx, Opc::STD, REGU, off);
            if (!pre && !unused)
                emit_immediate(ctx, undo, k);
            if (n->reg == REGU)
                emit_register(ctx, Opc::TFR, REGD, REGU);
            return;
        default:
            fatal(ctx, illegal_operands);
    }
}

void gen_indir(Context& ctx, Node* n) {
    const Opc load = n->reg == REGB ? Opc::LDB : n->reg == REGU ? Opc::LDU : Opc::LDD;
    // The combined load goes through D for a pointer, since U is not passed as the opcode's
    // target, and a transfer follows.
    if (!is_stack(n->reg) &&
        try_auto_increment(ctx, n, n->reg == REGB ? Opc::LDB : Opc::LDD, n->reg)) {
        if (n->reg == REGU)
            emit_register(ctx, Opc::TFR, REGD, REGU);
        return;
    }
    Node* a = n->left;
    int off = 0;
    // When the left side of the sum is in neither U nor D, the whole sum is computed and moved to
    // U, and the offset stays 0. Otherwise indirect_operand supplies the offset. `a` is null for
    // an object whose address gen_opassign took over.
    if (a && (a->is_op(Op::Add) || a->is_op(Op::Sub)) && a->right->is_number() &&
        a->left->reg != REGU && a->left->reg != REGD) {
        gen_value(ctx, a);
        move_value(ctx, a->reg, REGU);
    } else {
        off = indirect_operand(ctx, n);
    }
    if (is_stack(n->reg)) {
        if (off != 0)
            emit_indexed(ctx, Opc::LEAU, REGU, off);
        push_object(ctx, n->reg);
        return;
    }
    // With LDU the loaded pointer replaces the address it was read through, which is fine as the
    // address is not used again.
    emit_indexed(ctx, load, REGU, off);
}

void gen_addr(Context& ctx, Node* n) {
    Node* l = n->left;
    if (l->is_leaf()) {
        // The address of a leaf can be formed in D or U directly; the transfers below cover the
        // cases where the node wants the other register.
        address_to_reg(ctx, l->reg == REGD ? REGD : REGU, l);
    } else {
        gen_value(ctx, l);
    }
    if (n->reg == REGD && l->reg != REGD)
        emit_register(ctx, Opc::TFR, REGU, REGD);
    if (n->reg == REGU && l->reg == REGD)
        emit_register(ctx, Opc::TFR, REGD, REGU);
}

void gen_convert(Context& ctx, Node* n) {
    Node* l = n->left;
    const std::uint8_t from = n->op;
    const std::uint8_t to = n->type;
    // Loads just the low byte of the variable instead of the whole value, leaving A alone.
    if (ty::is_int16(from) && ty::is_8bit(to) && l->is_symref()) {
        leaf_operand(ctx, l, Opc::LDB, kLowByte);
        return;
    }
    gen_value(ctx, l);
    // Char is unsigned and Short signed: with B = $FF, clearing A gives $00FF, or 255, while SEX
    // gives $FFFF, or -1.
    if (from == ty::Char && ty::is_16bit(to)) {
        load_immediate(ctx, Opc::LDA, 0);
    } else if (from == ty::Short && ty::is_16bit(to)) {
        emit_inherent(ctx, Opc::SEX);
    } else if (std::optional<Rt> rt = conversion_routine(from, to)) {
        call_routine(ctx, *rt);
        // Covers both directions: Int to Long adds 4 bytes to the stack, Long to Int takes 4 away.
        ctx.push_depth += ty::stack_bytes(to) - ty::stack_bytes(from);
    }
    if (l->reg != REGU)
        tail_rule(ctx, n);
}

}  // namespace kgen
