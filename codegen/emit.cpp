/*
 * Turns instructions, labels and queued data into Line records and enters them in ctx.buffer in
 * call order. The instruction helpers fill in a Line and pass it to emit, which first clears each
 * record in ctx.regs that the instruction makes stale. Directives, labels and queued items go to
 * the buffer directly. Records are cleared here but not filled, so a caller that knows what a load
 * leaves in a register has to record it after the emit.
 */
#include "codegen/emit.hpp"

#include <utility>

namespace kgen {
namespace {

// Stores through a pointer may change any variable, so what registers hold of variables
// is no longer known afterwards.
bool stores_through_pointer(const Line& l) {
    const bool store = l.opc == Opc::STB || l.opc == Opc::STD || l.opc == Opc::STU ||
                       l.opc == Opc::STX || l.opc == Opc::CLR || l.opc == Opc::INC ||
                       l.opc == Opc::DEC;
    if (!store)
        return false;
    // These modes find the address at run time. Any index register counts, so a store to a stack
    // slot also clears the records.
    return l.indirect || l.mode == Mode::Indexed || l.mode == Mode::AccOffset ||
           l.mode == Mode::AutoInc || l.mode == Mode::AutoDec;
}

void forget_variables(Context& ctx) {
    // Constants and symbol addresses survive a store; just the copies of variable contents are
    // dropped.
    for (RegContent& r : ctx.regs)
        if (r.kind == 1 && !r.address)
            r = RegContent{};
}

void forget_destinations(Context& ctx, std::uint16_t mask) {
    // A and B are the halves of D, so a change to either half also makes the D record stale, and a
    // change to D makes both halves stale.
    if (mask & REGB)
        forget_register(ctx, kRegB), forget_register(ctx, kRegD);
    if (mask & reg::A)
        forget_register(ctx, kRegA), forget_register(ctx, kRegD);
    if (mask & REGD) {
        forget_register(ctx, kRegA);
        forget_register(ctx, kRegB);
        forget_register(ctx, kRegD);
    }
    if (mask & REGU)
        forget_register(ctx, kRegU);
}

}  // namespace

void forget_register(Context& ctx, RegSlot slot) {
    ctx.regs[slot] = RegContent{};
}

void forget_all(Context& ctx) {
    for (RegContent& r : ctx.regs)
        r = RegContent{};
}

void emit(Context& ctx, Line line) {
    const Changes& changes = opcode_info(line.opc).changes;
    if (changes.d)
        forget_register(ctx, kRegD);
    if (changes.a)
        forget_register(ctx, kRegA);
    if (changes.b)
        forget_register(ctx, kRegB);
    if (changes.u)
        forget_register(ctx, kRegU);
    // Stepping the index register changes U itself, whatever the opcode does.
    if ((line.mode == Mode::AutoInc || line.mode == Mode::AutoDec) && line.reg == REGU)
        forget_register(ctx, kRegU);
    // The registers changed by TFR and PULS depend on the operands: TFR names its destination in
    // reg, PULS carries a register mask in operand.value.
    if (line.opc == Opc::TFR)
        forget_destinations(ctx, line.reg);
    if (line.opc == Opc::PULS)
        forget_destinations(ctx, static_cast<std::uint16_t>(line.operand.value));
    if (stores_through_pointer(line))
        forget_variables(ctx);
    // This comes last because the checks above still read the line, which is moved from here.
    ctx.buffer.enter(std::move(line));
}

void emit_inherent(Context& ctx, Opc opc) {
    Line l;
    l.opc = opc;
    l.mode = Mode::Inherent;
    emit(ctx, std::move(l));
}

// The value travels in offset and part in reg, which names no register in this mode.
void emit_immediate(Context& ctx, Opc opc, std::int32_t value, std::uint8_t part, Ref symbol) {
    Line l;
    l.opc = opc;
    l.mode = Mode::Immediate;
    l.offset = value;
    l.reg = part;
    l.operand = symbol;
    emit(ctx, std::move(l));
}

void emit_extended(Context& ctx, Opc opc, Ref target, std::int32_t offset) {
    Line l;
    l.opc = opc;
    l.mode = Mode::Extended;
    l.operand = target;
    l.offset = offset;
    emit(ctx, std::move(l));
}

void emit_indexed(Context& ctx, Opc opc, std::uint16_t index, std::int32_t offset) {
    Line l;
    l.opc = opc;
    l.mode = Mode::Indexed;
    l.reg = index;
    l.offset = offset;
    emit(ctx, std::move(l));
}

void emit_acc_offset(Context& ctx, Opc opc, std::uint16_t accumulator, std::uint16_t index) {
    Line l;
    l.opc = opc;
    l.mode = Mode::AccOffset;
    l.operand.value = accumulator;
    l.reg = index;
    emit(ctx, std::move(l));
}

// The step is in bytes, 2 for a CMPD that pops a word. push_depth is not touched, so a caller that
// steps S must adjust it.
void emit_auto(Context& ctx, Opc opc, Mode mode, std::uint16_t index, int step) {
    Line l;
    l.opc = opc;
    l.mode = mode;
    l.reg = index;
    l.offset = step;
    emit(ctx, std::move(l));
}

void emit_register(Context& ctx, Opc opc, std::uint16_t first, std::uint16_t second) {
    Line l;
    l.opc = opc;
    l.mode = Mode::Register;
    l.operand.value = first;
    l.reg = second;
    emit(ctx, std::move(l));
}

void emit_directive(Context& ctx, Opc opc) {
    Line l;
    l.opc = opc;
    l.mode = Mode::Inherent;
    ctx.buffer.enter(std::move(l));
}

void define_label(Context& ctx, Ref label) {
    Line l;
    l.opc = Opc::EQU;
    l.mode = Mode::Inherent;
    l.label = label;
    // Control can arrive here from a jump with other register contents, so nothing known before
    // the label holds after it.
    forget_all(ctx);
    ctx.buffer.enter(std::move(l));
}

void jump_to(Context& ctx, Opc opc, Ref label) {
    emit_extended(ctx, opc, label);
}

void queue_string(Context& ctx, std::vector<std::uint8_t> bytes) {
    Line item;
    item.item = Item::StringItem;
    item.bytes = std::move(bytes);
    ctx.buffer.enter(std::move(item));
}

void queue_data(Context& ctx, std::uint8_t type, const Node* value, std::shared_ptr<Tree> tree) {
    Line item;
    item.item = Item::DataItem;
    item.data_type = type;
    item.data_value = value;
    item.tree = std::move(tree);
    ctx.buffer.enter(std::move(item));
}

}  // namespace kgen
