// Leaves and operands: loading variables, constants and addresses, instruction operands,
// indirection, saving registers, and what the registers are known to hold.
#include "codegen/emit.hpp"
#include "codegen/expr.hpp"
#include "codegen/messages.hpp"

namespace kgen {
namespace {

using icode::Op;

// Y, S and PC are left out, so the clobber masks built below never report them.
constexpr std::uint16_t kAllRegs = reg::A | REGB | REGD | REGU | reg::X;

// Loads and stores both map to the register they name, because after either one that register and
// the operand agree. For other opcodes the empty result makes leaf_operand emit without skipping
// or recording anything.
std::optional<RegSlot> slot_of(Opc opc) {
    switch (opc) {
        case Opc::LDD:
        case Opc::STD:
            return kRegD;
        case Opc::LDB:
        case Opc::STB:
            return kRegB;
        case Opc::LDU:
        case Opc::STU:
            return kRegU;
        case Opc::LDA:
            return kRegA;
        default:
            return std::nullopt;
    }
}

// LDB is missing because leaf_operand narrows its constants without asking here.
bool is_byte_opcode(Opc opc) {
    switch (opc) {
        case Opc::ADDB:
        case Opc::SUBB:
        case Opc::ANDB:
        case Opc::ORB:
        case Opc::EORB:
        case Opc::CMPB:
            return true;
        default:
            return false;
    }
}

// Describes what a register holds after loading the leaf: kind 1 with the symbol number, 'B' with
// a constant, or 'K' with a .K label number. Other leaves get kind 0. The record means the value;
// address_to_reg sets the address flag itself.
RegContent record_of(const Node* leaf, std::uint8_t part) {
    RegContent r;
    switch (leaf->kind) {
        case NodeKind::SymRef:
            r.kind = 1;
            r.value = leaf->aux;
            break;
        case NodeKind::Number:
            r.kind = 'B';
            r.value = leaf->value;
            break;
        case NodeKind::MemConst:
            r.kind = 'K';
            r.value = leaf->value;
            break;
        default:
            r.kind = 0;
            break;
    }
    r.part = part;
    return r;
}

// Slot `except` keeps its record; -1 matches no slot, so nothing is spared.
void forget_equal(Context& ctx, const RegContent& rec, int except) {
    for (int i = 0; i < kRegSlots; ++i)
        if (i != except && ctx.regs[i] == rec)
            ctx.regs[i] = RegContent{};
}

// The value of the symbol changes: registers holding (part of) its value are stale.
void forget_symbol_values(Context& ctx, std::int64_t symbol, int except) {
    for (int i = 0; i < kRegSlots; ++i) {
        RegContent& r = ctx.regs[i];
        // A record of the symbol's address survives, since storing into a variable does not move
        // it.
        if (i != except && r.kind == 1 && !r.address && r.value == symbol)
            r = RegContent{};
    }
}

Symbol& symbol_of(Context& ctx, const Node* leaf) {
    Symbol* sym = ctx.lookup(leaf->aux);
    if (!sym)
        fatal(ctx, msg::kIllegalAccessValue);
    return *sym;
}

// Widens a register class to everything it overlaps. D is the pair A:B on the 6809, so a change to
// B also spoils D. The stack classes count as all registers because their values are pushed by a
// run-time routine.
std::uint16_t class_mask(std::uint16_t cls) {
    switch (cls) {
        case REGB:
            return REGB | REGD;
        case REGD:
            return reg::A | REGB | REGD;
        case REGU:
            return REGU;
        case STACK4:
        case STACK8:
            return kAllRegs;
        default:
            return 0;
    }
}

// A conversion node carries a type code in `op`, so both that type and the node's own are tested;
// it counts as a call as soon as either is a stack type.
bool calls_routine(const Node* n) {
    if (n->is_convert()) {
        return ty::stack_bytes(n->op) != 0 || ty::stack_bytes(n->type) != 0;
    }
    switch (static_cast<Op>(n->op)) {
        case Op::Call:
        case Op::Mul:
        case Op::Div:
        case Op::Mod:
        case Op::Shl:
        case Op::Shr:
            return true;
        default:
            return false;
    }
}

// Collects the registers that evaluating the tree may change. Node `skip` contributes only its own
// result class, not its operands. An Indir with its result in D over a leaf in U gives A, B, D
// from the class and U from the address.
std::uint16_t clobbers(const Node* n, const Node* skip) {
    if (!n)
        return 0;
    std::uint16_t m = class_mask(n->reg);
    if (n->is_leaf() || n == skip)
        return m;
    m |= clobbers(n->left, skip) | clobbers(n->right, skip);
    // One routine call anywhere below is enough to give up on every register, as the recursion
    // passes this mask upward.
    if (calls_routine(n))
        return kAllRegs;
    switch (static_cast<Op>(n->op)) {
        case Op::Indir:
            m |= REGU;
            break;
        case Op::Add:
        case Op::Sub:
            if (n->reg == REGU)
                m |= REGU | reg::A | REGB | REGD;
            break;
        case Op::Assign:
        case Op::OpAssign:
        case Op::PreInc:
        case Op::PostInc:
        case Op::PreDec:
        case Op::PostDec:
        case Op::Addr:
            m |= REGU | reg::A | REGB | REGD;
            break;
        case Op::Lt:
        case Op::Gt:
        case Op::Le:
        case Op::Ge:
        case Op::Eq:
        case Op::Ne:
        case Op::Not:
        case Op::AndAnd:
        case Op::OrOr:
        case Op::Quest:
            m |= reg::A | REGB | REGD;
            break;
        default:
            break;
    }
    return m;
}

}  // namespace

// Distance from the current S to a stack symbol. push_depth is part of the sum, so a push or pop
// that is not counted there shifts every later access. With ret_slot 0, param_bytes 2, local_bytes
// 4, push_depth 2 and an offset of 6 the result is 4, and 5 for the low byte, which lies at the
// higher address.
int stack_offset(Context& ctx, const Symbol& sym, std::uint8_t part) {
    return ctx.ret_slot + ctx.param_bytes + ctx.local_bytes + ctx.push_depth - sym.offset + 2 +
           (part == kLowByte ? 1 : 0);
}

// Emits `opc` with the leaf as its memory or immediate operand and keeps the register records in
// step. Nothing is emitted when the register is already known to hold the leaf.
void leaf_operand(Context& ctx, Node* leaf, Opc opc, std::uint8_t part) {
    const RegContent rec = record_of(leaf, part);
    const std::optional<RegSlot> slot = slot_of(opc);
    // These change memory without passing through a tracked load or store, so records of the old
    // value must go first.
    if (opc == Opc::INC || opc == Opc::DEC || opc == Opc::CLR) {
        if (ctx.regs[kRegB] == rec)
            forget_register(ctx, kRegB);
        if (leaf->is_symref())
            forget_symbol_values(ctx, leaf->aux, -1);
    }
    // This also drops a store: if the record says the register equals the variable, writing it
    // back changes nothing.
    if (slot && rec.known() && ctx.regs[*slot] == rec)
        return;
    switch (leaf->kind) {
        case NodeKind::SymRef: {
            Symbol& sym = symbol_of(ctx, leaf);
            const int low = part == kLowByte ? 1 : 0;
            if (sym.cls == SymClass::StackSlot)
                emit_indexed(ctx, opc, reg::S, stack_offset(ctx, sym, part));
            else
                emit_extended(
                    ctx, opc,
                    {sym.cls == SymClass::NumberedStatic ? RefKind::Static : RefKind::Symbol,
                     leaf->aux},
                    low);
            break;
        }
        case NodeKind::MemConst:
            emit_immediate(ctx, opc, 0, kWhole, k_label(static_cast<std::uint32_t>(leaf->value)));
            break;
        // Chooses which part of the constant is written. For ADDB, 200 stays whole, while 300 (hex
        // 12C) is cut to its low byte, 44. A request for the high byte comes last and overrides
        // the others, giving 1 for 300.
        case NodeKind::Number: {
            std::uint8_t field = kWhole;
            if (opc == Opc::LDB || part == kLowByte)
                field = kLowByte;
            // An 8-bit operation takes the low byte of a constant that does not fit a byte.
            if (is_byte_opcode(opc) && (leaf->value < -128 || leaf->value > 255))
                field = kLowByte;
            if (part == kHighByte)
                field = kHighByte;
            emit_immediate(ctx, opc, static_cast<std::int32_t>(leaf->value), field);
            break;
        }
        default:
            fatal(ctx, msg::kIllegalAccessValue);
    }
    const bool store = opc == Opc::STD || opc == Opc::STB || opc == Opc::STU;
    // Other registers may still hold the variable's former value. The stored register is spared,
    // and slot_of has an entry for each of the three store opcodes, so `slot` is set here.
    if (store && leaf->is_symref())
        forget_symbol_values(ctx, leaf->aux, *slot);
    // Partial loads are not recorded. After a whole one, any other slot with the same record is
    // cleared, leaving this register as the only one listed for it.
    if (slot && part == kWhole) {
        ctx.regs[*slot] = rec;
        forget_equal(ctx, rec, *slot);
    }
}

// Puts the address of a symbol or .K constant into U or D. Plain numbers have no address and end
// the run.
void address_to_reg(Context& ctx, std::uint16_t cls, Node* leaf) {
    if (cls != REGU && cls != REGD)
        fatal(ctx, msg::kOnlyUOrD);
    // The address flag keeps this record apart from one for the variable's value, which would
    // otherwise match on the same symbol number.
    RegContent rec = record_of(leaf, kWhole);
    rec.address = true;
    const RegSlot slot = cls == REGU ? kRegU : kRegD;
    if (rec.known() && ctx.regs[slot] == rec)
        return;
    if (leaf->is_symref()) {
        Symbol& sym = symbol_of(ctx, leaf);
        // A stack address depends on S at run time, so it is computed with LEAU. There is no LEA
        // into D, so a request for D goes through U and changes both registers.
        if (sym.cls == SymClass::StackSlot) {
            emit_indexed(ctx, Opc::LEAU, reg::S, stack_offset(ctx, sym, kWhole));
            ctx.regs[kRegU] = rec;
            if (cls == REGD) {
                emit_register(ctx, Opc::TFR, REGU, REGD);
                ctx.regs[kRegD] = rec;
            }
            return;
        }
        const RefKind kind =
            sym.cls == SymClass::NumberedStatic ? RefKind::Static : RefKind::Symbol;
        emit_immediate(ctx, cls == REGU ? Opc::LDU : Opc::LDD, 0, kWhole, {kind, leaf->aux});
    } else if (leaf->kind == NodeKind::MemConst) {
        emit_immediate(ctx, cls == REGU ? Opc::LDU : Opc::LDD, 0, kWhole,
                       k_label(static_cast<std::uint32_t>(leaf->value)));
    } else {
        fatal(ctx, msg::kIllegalAccessValue);
    }
    ctx.regs[slot] = rec;
}

// Loads a leaf into class `cls`, where 0 means the usual register of the leaf's type.
void load_leaf(Context& ctx, std::uint16_t cls, Node* leaf) {
    if (leaf->kind == NodeKind::Nil)
        fatal(ctx, msg::kNilOperator);
    if (cls == 0)
        cls = type_reg(ctx, leaf->type);
    // Values of 4 or 8 bytes do not fit a register: U gets their address and push_object puts a
    // copy on the stack.
    if (cls == STACK4 || cls == STACK8) {
        address_to_reg(ctx, REGU, leaf);
        push_object(ctx, cls);
        return;
    }
    // Under an address-of node the leaf stands for its location, so its value must not be loaded.
    if (leaf->parent && leaf->parent->is_op(Op::Addr)) {
        address_to_reg(ctx, cls, leaf);
        return;
    }
    switch (cls) {
        case REGB:
            leaf_operand(ctx, leaf, Opc::LDB, kWhole);
            break;
        case REGD:
            leaf_operand(ctx, leaf, Opc::LDD, kWhole);
            break;
        case REGU:
            leaf_operand(ctx, leaf, Opc::LDU, kWhole);
            break;
        default:
            fatal(ctx, msg::kUnknownType);
    }
}

void gen_value(Context& ctx, Node* n) {
    if (n->is_leaf())
        load_leaf(ctx, n->reg, n);
    else
        generate(ctx, n);
}

// Brings the address of an indirection into U and returns the offset to use with it. The caller
// must emit the access before U changes.
int indirect_operand(Context& ctx, Node* indir) {
    Node* a = indir->left;
    if (!a) {
        // With no address expression left, the address was saved in a symbol and is reloaded from
        // there. The temporary node may live on the stack, as the register record copies only its
        // number.
        if (indir->saved_address_symbol != 0) {
            Node slot;
            slot.kind = NodeKind::SymRef;
            slot.aux = indir->saved_address_symbol;
            leaf_operand(ctx, &slot, Opc::LDU, kWhole);
        }
        return 0;
    }
    // A constant term becomes the index offset instead of an addition: pointer plus 6 loads the
    // pointer and returns 6, pointer minus 2 returns -2.
    if ((a->is_op(Op::Add) || a->is_op(Op::Sub)) && a->right->is_number()) {
        Node* x = a->left;
        if (x->reg != REGU && x->reg != REGD)
            fatal(ctx, msg::kIndirectLeftNotInDOrU);
        gen_value(ctx, x);
        if (x->reg == REGD)
            emit_register(ctx, Opc::TFR, REGD, REGU);
        const auto k = static_cast<std::int32_t>(a->right->value);
        return a->is_op(Op::Add) ? k : -k;
    }
    gen_value(ctx, a);
    if (a->reg == REGD)
        emit_register(ctx, Opc::TFR, REGD, REGU);
    return 0;
}

// Uses the ,U+ and ,-U forms for a pointer variable stepped by a constant. A byte read through a
// post-increment of 1 becomes LDU p, LDB ,U+, STU p. A false result comes before any code is
// emitted, so the caller can still take the general path.
bool try_auto_increment(Context& ctx, Node* indir, Opc opc, std::uint16_t cls) {
    Node* a = indir->left;
    if (!a || !(a->is_op(Op::PostInc) || a->is_op(Op::PreDec)))
        return false;
    Node* p = a->left;
    Node* k = a->right;
    if (!p->is_symref() || !k || !k->is_number() || (k->value != 1 && k->value != 2))
        return false;
    if (cls != REGB && cls != REGD && cls != REGU)
        return false;
    const int step = static_cast<int>(k->value);
    // The hardware steps by the operand's size, so the constant must be 1 for B and 2 for D or U.
    // A mismatch falls back for a post-increment but is fatal for a pre-decrement.
    const int wanted = cls == REGB ? 1 : 2;
    if (step != wanted) {
        if (a->is_op(Op::PreDec))
            fatal(ctx, msg::kIncrementSizeMismatch);
        return false;
    }
    leaf_operand(ctx, p, Opc::LDU, kWhole);
    emit_auto(ctx, opc, a->is_op(Op::PostInc) ? Mode::AutoInc : Mode::AutoDec, REGU, step);
    // leaf_operand skips a store when U is still recorded as holding p, so the write-back relies
    // on emit_auto dropping that record.
    leaf_operand(ctx, p, Opc::STU, kWhole);
    return true;
}

// Tells whether evaluating `tree` may destroy a value kept in `mask`. An absent tree destroys
// nothing.
bool may_clobber(std::uint16_t mask, const Node* tree, const Node* skip) {
    if (mask & (STACK4 | STACK8))
        mask |= REGU;
    // The order matters: B first adds D, and D then adds both halves, so a mask of B is tested as
    // A, B and D. Stack classes add U, which carries the object's address.
    if (mask & (reg::A | REGB))
        mask |= REGD;
    if (mask & REGD)
        mask |= reg::A | REGB;
    return (clobbers(tree, skip) & mask) != 0;
}

// Other classes are ignored here and in pop_reg alike, so a pair of calls with the same class
// stays balanced. The depth must follow each push, since stack_offset is computed from it.
void push_reg(Context& ctx, std::uint16_t cls) {
    if (cls != REGD && cls != REGU && cls != REGB)
        return;
    emit_register(ctx, Opc::PSHS, cls);
    ctx.push_depth += cls == REGB ? 1 : 2;
}

void pop_reg(Context& ctx, std::uint16_t cls) {
    if (cls != REGD && cls != REGU && cls != REGB)
        return;
    emit_register(ctx, Opc::PULS, cls);
    ctx.push_depth -= cls == REGB ? 1 : 2;
}

// Loads a constant unless the register already holds it. Stores have a slot too, so they must be
// refused separately.
void load_immediate(Context& ctx, Opc opc, std::int32_t value) {
    const std::optional<RegSlot> slot = slot_of(opc);
    if (!slot || opc == Opc::STD || opc == Opc::STB || opc == Opc::STU)
        fatal(ctx, msg::kLoadNotImmediate);
    RegContent rec;
    rec.kind = 'B';
    rec.value = value;
    if (ctx.regs[*slot] == rec)
        return;
    emit_immediate(ctx, opc, value, kWhole);
    // Kind 'B' is also what record_of gives a number leaf, so constants loaded either way share
    // one form of record.
    ctx.regs[*slot] = rec;
    forget_equal(ctx, rec, *slot);
}

// Only the transfers between D and U emit code; equal classes and all other pairs do nothing.
void move_value(Context& ctx, std::uint16_t from, std::uint16_t to) {
    if (from == REGD && to == REGU)
        emit_register(ctx, Opc::TFR, REGD, REGU);
    if (from == REGU && to == REGD)
        emit_register(ctx, Opc::TFR, REGU, REGD);
}

// For operations that leave their result in D: moves it on when the node wants it in U.
void tail_rule(Context& ctx, Node* n) {
    if (n->reg == REGU)
        emit_register(ctx, Opc::TFR, REGD, REGU);
}

// Drops bytes that push_depth already counts, by moving S up. The depth falls by the same amount,
// so later stack offsets stay right.
void release_stack(Context& ctx, int bytes) {
    if (bytes == 0)
        return;
    emit_indexed(ctx, Opc::LEAS, reg::S, bytes);
    ctx.push_depth -= bytes;
}

// Leaves push_depth alone; a caller whose routine changes the stack adjusts it, as push_object
// does.
void call_routine(Context& ctx, Rt rt) {
    emit_extended(ctx, Opc::JSR, routine(rt));
}

// Expects the object's address in U, as load_leaf prepares it, and counts the 4 or 8 bytes that
// the routine leaves on the stack.
void push_object(Context& ctx, std::uint16_t cls) {
    call_routine(ctx, cls == STACK4 ? Rt::LD1 : Rt::LD2);
    ctx.push_depth += cls == STACK4 ? 4 : 8;
}

// A root node carries its own flag. Below the root only the left operand of a comma counts as
// unused; the right one is the comma's value and is reported as used even when the comma itself is
// not.
bool value_unused(const Node* n) {
    if (!n->parent)
        return !n->value_used_at_root;
    return n->parent->is_op(Op::Comma) && n->parent->left == n;
}

}  // namespace kgen
