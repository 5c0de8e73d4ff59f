// The instruction buffer with its peephole rules, the hold mode of the delayed merge, and
// branch shortening.
#include "codegen/buffer.hpp"

#include <utility>

#include "codegen/messages.hpp"

namespace kgen {
namespace {

bool is_branch(const Line& l) {
    return l.is_instruction() && is_transfer(l.opc) && l.mode == Mode::Extended && !l.indirect;
}
bool is_cond(const Line& l) {
    return l.is_instruction() && opcode_info(l.opc).cond;
}
bool is_jump(const Line& l) {
    return l.is_instruction() && opcode_info(l.opc).jump;
}
bool is(const Line& l, Opc opc) {
    return l.is_instruction() && l.opc == opc;
}

// Indexed on `index` with a constant offset, not indirect and without a symbol.
bool plain_indexed(const Line& l, std::uint16_t index) {
    return l.mode == Mode::Indexed && l.reg == index && !l.indirect && !l.operand;
}
bool plain_immediate_number(const Line& l, std::int32_t value) {
    return l.mode == Mode::Immediate && !l.operand && l.offset == value;
}
bool immediate_whole(const Line& l) {
    return l.mode == Mode::Immediate && l.reg == kWhole;
}
bool plain_extended(const Line& l) {
    return l.mode == Mode::Extended && !l.indirect;
}

bool is_eq_ne(Opc o) {
    return o == Opc::LBEQ || o == Opc::LBNE || o == Opc::BEQ || o == Opc::BNE;
}

// LT and GE become MI and PL after a test that leaves V clear; other branches keep their opcode
// when `keep` says so, and stop the rule otherwise.
std::optional<Opc> sign_branch(Opc o, bool keep_gt_le) {
    switch (o) {
        case Opc::LBLT:
            return Opc::LBMI;
        case Opc::LBGE:
            return Opc::LBPL;
        case Opc::BLT:
            return Opc::BMI;
        case Opc::BGE:
            return Opc::BPL;
        case Opc::LBGT:
        case Opc::LBLE:
        case Opc::BGT:
        case Opc::BLE:
            if (keep_gt_le)
                return o;
            return std::nullopt;
        default:
            if (is_eq_ne(o))
                return o;
            return std::nullopt;
    }
}

bool calls_routine(const Line& l) {
    return (l.opc == Opc::JSR || l.opc == Opc::LBRA) && l.mode == Mode::Extended &&
           l.operand.kind == RefKind::Routine;
}

bool reads_u(const Line& l) {
    if (!l.is_instruction())
        return false;
    // A routine that takes its input in U (.LD1, .ST1nr, ...) needs the U formed before it.
    if (calls_routine(l) && (routine_reads(static_cast<Rt>(l.operand.value)) & REGU))
        return true;
    switch (l.mode) {
        case Mode::Indexed:
        case Mode::AccOffset:
        case Mode::AutoInc:
        case Mode::AutoDec:
            if (l.reg == REGU)
                return true;
            break;
        case Mode::Register:
            if (l.opc == Opc::PSHS && (l.operand.value & REGU))
                return true;
            if (l.opc == Opc::TFR && (l.operand.value & REGU))
                return true;
            break;
        default:
            break;
    }
    return l.opc == Opc::STU;
}

// A label does not end U's life: code generated for one expression keeps U across its own
// labels (a compound assignment through a pointer whose value holds ?:, a comparison value or
// a division sequence stores through U after them).
bool kills_u(const Line& l) {
    if (!l.is_instruction())
        return false;
    if (calls_routine(l) && routine_keeps_u(static_cast<Rt>(l.operand.value)))
        return false;
    if (opcode_info(l.opc).changes.u)
        return true;
    if (l.opc == Opc::TFR && (l.reg & REGU))
        return true;
    if (l.opc == Opc::PULS && (l.operand.value & REGU))
        return true;
    return false;
}

bool is_ldb_or_ldd(const Line& l) {
    return is(l, Opc::LDB) || is(l, Opc::LDD);
}

}  // namespace

void Buffer::enter(Line line) {
    if (hold_kind_ != HoldKind::None) {
        hold(std::move(line));
        return;
    }
    enter_normally(std::move(line));
}

void Buffer::write_out_sized_zero() {
    while (!ring_.empty() && ring_.front().size == 0)
        write_oldest();
}

void Buffer::enter_normally(Line line) {
    write_out_sized_zero();
    if (ring_.size() >= kBufferRecords) {
        shorten_branches();
        write_oldest();
    }
    switch (line.item) {
        case Item::Instr:
            line.size = sink_.size_of(line);
            if (line.has_label())
                unreachable_ = false;
            ring_.push_back(std::move(line));
            apply_rules();
            break;
        case Item::LineMark:
            if (!ring_.empty() && ring_.back().item == Item::LineMark) {
                ring_.back().line_number = line.line_number;
                ring_.back().file = line.file;
            } else {
                ring_.push_back(std::move(line));
            }
            break;
        default:
            ring_.push_back(std::move(line));
            break;
    }
}

// The rules run in this order on every instruction entered; a rule that removes the newest
// record or starts the hold mode ends the pass.
void Buffer::apply_rules() {
    if (drop_unreachable())
        return;
    drop_branch_to_next_label();
    drop_oldest_branch_to_next();
    invert_branch_over_jump();
    if (drop_reload_of_pushed_u())
        return;
    drop_test_after_flag_setter();
    drop_compare_after_d_setter();
    merge_load_into_indirect_use();
    fold_constant_addition();
    merge_call_with_stack_release();
    shorten_branches();
    if (ring_.empty())
        return;
    if (start_hold_after_leau())
        return;
    if (start_hold_after_ldu())
        return;
    clear_instead_of_loading_zero();
    drop_repeated_clra();
}

bool Buffer::drop_unreachable() {
    // Nothing after an unconditional transfer is reachable before the next label.
    if (unreachable_ && ring_.back().size != 0 && !ring_.back().has_label()) {
        remove_newest();
        return true;
    }
    if (!unreachable_ && is_jump(ring_.back()))
        unreachable_ = true;
    return false;
}

void Buffer::drop_branch_to_next_label() {
    // A branch to the label that follows it.
    if (ring_.size() >= 2 && ring_.back().has_label()) {
        const Line& before = ring_[ring_.size() - 2];
        if (is_branch(before) && before.operand == ring_.back().label)
            ring_.erase(ring_.end() - 2);
    }
}

bool Buffer::drop_reload_of_pushed_u() {
    // PSHS U followed by LDU 0,S: U holds that value already.
    if (ring_.size() >= 2 && is(ring_.back(), Opc::LDU) && plain_indexed(ring_.back(), reg::S) &&
        ring_.back().offset == 0) {
        const Line& before = ring_[ring_.size() - 2];
        if (is(before, Opc::PSHS) && before.mode == Mode::Register &&
            before.operand.value == REGU) {
            remove_newest();
            return true;
        }
    }
    return false;
}

void Buffer::drop_oldest_branch_to_next() {
    // The oldest record branches to the first instruction record after it.
    if (ring_.empty() || !is_branch(ring_.front()))
        return;
    for (std::size_t i = 1; i < ring_.size(); ++i) {
        if (!ring_[i].is_instruction())
            continue;
        if (ring_[i].label == ring_.front().operand && ring_[i].has_label())
            ring_.pop_front();
        return;
    }
}

void Buffer::invert_branch_over_jump() {
    // A conditional branch over a jump to the label after it becomes the inverse branch.
    if (ring_.size() < 3)
        return;
    Line& cond = ring_[ring_.size() - 3];
    const Line& jump = ring_[ring_.size() - 2];
    const Line& label = ring_.back();
    if (!is_branch(cond) || !is_cond(cond) || !is_branch(jump) || !is_jump(jump))
        return;
    if (!label.has_label() || label.label != cond.operand)
        return;
    std::optional<Opc> inverse = inverse_branch(cond.opc);
    if (!inverse)
        return;
    cond.opc = *inverse;
    cond.operand = jump.operand;
    cond.offset = jump.offset;
    cond.size = sink_.size_of(cond);
    ring_.erase(ring_.end() - 2);
    shorten_branches();
}

void Buffer::drop_test_after_flag_setter() {
    // A TSTB or CMPD #0 whose flags the instruction before it has set already.
    if (ring_.size() <= 3 || !is_cond(ring_.back()))
        return;
    Line& branch = ring_.back();
    Line& test = ring_[ring_.size() - 2];
    const Line& setter = ring_[ring_.size() - 3];
    if (is(test, Opc::TSTB) && test.mode == Mode::Inherent) {
        const Opc s = setter.opc;
        if (!setter.is_instruction() || !(s == Opc::LDB || s == Opc::STB || s == Opc::ANDB ||
                                          s == Opc::ORB || s == Opc::ADDB || s == Opc::SUBB))
            return;
        std::optional<Opc> replaced = sign_branch(branch.opc, false);
        if (!replaced)
            return;
        branch.opc = *replaced;
        ring_.erase(ring_.end() - 2);
        return;
    }
    if (is(test, Opc::CMPD) && plain_immediate_number(test, 0) && is(setter, Opc::ANDB) &&
        is_eq_ne(branch.opc)) {
        const Line& clear = ring_[ring_.size() - 4];
        if ((is(clear, Opc::LDA) && plain_immediate_number(clear, 0)) || is(clear, Opc::CLRA))
            ring_.erase(ring_.end() - 2);
    }
}

void Buffer::drop_compare_after_d_setter() {
    // CMPD #0 after an instruction that set the flags from D.
    if (ring_.size() < 3 || !is_cond(ring_.back()))
        return;
    Line& branch = ring_.back();
    const Line& test = ring_[ring_.size() - 2];
    const Line& setter = ring_[ring_.size() - 3];
    if (!is(test, Opc::CMPD) || !plain_immediate_number(test, 0) || !setter.is_instruction())
        return;
    const Opc s = setter.opc;
    if (!(s == Opc::ADDD || s == Opc::LDD || s == Opc::STD || s == Opc::SUBD))
        return;
    std::optional<Opc> replaced = sign_branch(branch.opc, s == Opc::LDD || s == Opc::STD);
    if (!replaced)
        return;
    branch.opc = *replaced;
    ring_.erase(ring_.end() - 2);
}

void Buffer::merge_load_into_indirect_use() {
    // LDU followed by LDU or JSR through U becomes one instruction with the address folded in.
    if (ring_.size() < 2)
        return;
    const Line& use = ring_.back();
    Line& load = ring_[ring_.size() - 2];
    if (!(is(use, Opc::LDU) || is(use, Opc::JSR)) || !plain_indexed(use, REGU))
        return;
    if (!is(load, Opc::LDU))
        return;
    if (load.mode == Mode::Immediate && load.reg == kWhole) {
        load.mode = Mode::Extended;
        load.offset += use.offset;
        load.reg = 0;
    } else if (plain_extended(load) && use.offset == 0) {
        load.indirect = true;
    } else if (load.mode == Mode::Indexed && !load.indirect && !load.operand &&
               (load.reg == reg::S || load.reg == REGU) && use.offset == 0) {
        load.indirect = true;
    } else {
        return;
    }
    load.opc = use.opc;
    load.size = sink_.size_of(load);
    remove_newest();
}

void Buffer::fold_constant_addition() {
    // An immediate load followed by a constant addition loads the sum.
    if (ring_.size() < 2)
        return;
    const Line& add = ring_.back();
    Line& load = ring_[ring_.size() - 2];
    const bool lea = is(add, Opc::LEAU) && plain_indexed(add, REGU) && is(load, Opc::LDU);
    const bool addd = is(add, Opc::ADDD) && add.mode == Mode::Immediate && !add.operand &&
                      immediate_whole(add) && is(load, Opc::LDD);
    if (!(lea || addd) || load.mode != Mode::Immediate || !immediate_whole(load))
        return;
    std::int32_t sum = load.offset + add.offset;
    if (!load.operand)
        sum = static_cast<std::int16_t>(static_cast<std::uint16_t>(sum));
    load.offset = sum;
    remove_newest();
}

void Buffer::merge_call_with_stack_release() {
    // A call that leaves its value on the stack, followed by the release of that value, calls
    // the routine that leaves nothing there.
    if (ring_.size() < 2)
        return;
    Line& leas = ring_.back();
    Line& call = ring_[ring_.size() - 2];
    if (!is(leas, Opc::LEAS) || !plain_indexed(leas, reg::S))
        return;
    if (!is(call, Opc::JSR) || call.operand.kind != RefKind::Routine)
        return;
    std::optional<RoutineMerge> merge = routine_merge(static_cast<Rt>(call.operand.value));
    if (!merge || leas.offset < merge->bytes)
        return;
    call.operand = routine(merge->merged);
    leas.offset -= merge->bytes;
    if (leas.offset == 0)
        remove_newest();
    else
        leas.size = sink_.size_of(leas);
}

bool Buffer::start_hold_after_leau() {
    // A load through U right after U was formed by LEAU: held until U's life ends.
    if (ring_.size() < 2)
        return false;
    const Line& use = ring_.back();
    const Line& lea = ring_[ring_.size() - 2];
    if (!is_ldb_or_ldd(use) || !plain_indexed(use, REGU) || !is(lea, Opc::LEAU))
        return false;
    if (lea.mode == Mode::AccOffset && lea.reg == REGU && lea.operand.value == REGD &&
        use.offset == 0 && !lea.indirect) {
        hold_kind_ = HoldKind::AccumulatorOffset;
        return true;
    }
    if (plain_indexed(lea, REGU)) {
        hold_kind_ = HoldKind::ConstantOffset;
        return true;
    }
    return false;
}

bool Buffer::start_hold_after_ldu() {
    // A load or store through U right after LDU: held until U's life ends.
    if (ring_.size() < 2)
        return false;
    const Line& use = ring_.back();
    const Line& ldu = ring_[ring_.size() - 2];
    const Opc o = use.opc;
    if (!use.is_instruction() ||
        !(o == Opc::LDD || o == Opc::LDB || o == Opc::STB || o == Opc::STD || o == Opc::LDA))
        return false;
    if (!plain_indexed(use, REGU) || !is(ldu, Opc::LDU))
        return false;
    if (ldu.mode == Mode::Immediate && ldu.reg == kWhole)
        hold_kind_ = HoldKind::ImmediateAddress;
    else if (plain_extended(ldu) && use.offset == 0)
        hold_kind_ = HoldKind::ExtendedPointer;
    else if (ldu.mode == Mode::Indexed && !ldu.indirect && !ldu.operand &&
             (ldu.reg == reg::S || ldu.reg == REGU) && use.offset == 0)
        hold_kind_ = HoldKind::IndexedPointer;
    return hold_kind_ != HoldKind::None;
}

void Buffer::clear_instead_of_loading_zero() {
    // Loads of zero become clears.
    Line& l = ring_.back();
    if (l.mode == Mode::Immediate && !l.operand && l.offset == 0 &&
        (is(l, Opc::LDA) || is(l, Opc::LDB) || is(l, Opc::LDD))) {
        l.opc = l.opc == Opc::LDA ? Opc::CLRA : l.opc == Opc::LDB ? Opc::CLRB : Opc::CLRD;
        l.mode = Mode::Inherent;
        l.reg = 0;
        l.size = sink_.size_of(l);
    }
}

void Buffer::drop_repeated_clra() {
    // A second CLRA in a row goes.
    if (ring_.size() >= 2 && is(ring_.back(), Opc::CLRA) && is(ring_[ring_.size() - 2], Opc::CLRA))
        remove_newest();
}

void Buffer::shorten(Line& branch) {
    std::optional<Opc> short_form = short_branch(branch.opc);
    if (!short_form)
        sink_.fail(msg::kUnknownLongTransfer);
    branch.opc = *short_form;
    branch.size = 2;
}

// A long branch whose label lies within reach of the newest or the oldest record is shortened.
void Buffer::shorten_branches() {
    if (ring_.size() < 2)
        return;
    const std::size_t newest = ring_.size() - 1;
    Line& n = ring_[newest];
    if (is_branch(n) && n.size != 2) {
        int distance = 2;
        for (std::size_t i = newest - 1; i >= 1 && distance <= 128; --i) {
            if (ring_[i].has_label() && ring_[i].label == n.operand) {
                shorten(n);
                break;
            }
            distance += ring_[i].size;
        }
    }
    Line& o = ring_.front();
    if (is_branch(o) && o.size != 2) {
        int distance = 0;
        for (std::size_t i = 1; i < newest && distance < 128; ++i) {
            if (ring_[i].has_label() && ring_[i].label == o.operand) {
                shorten(o);
                break;
            }
            distance += ring_[i].size;
        }
    }
}

void Buffer::hold(Line line) {
    if (held_.size() >= kHoldRecords) {
        replay();
        enter(std::move(line));
        return;
    }
    if (reads_u(line)) {
        replay();
        enter(std::move(line));
        return;
    }
    if (kills_u(line)) {
        merge_held_pair();
        replay();
        enter(std::move(line));
        return;
    }
    held_.push_back(std::move(line));
}

void Buffer::merge_held_pair() {
    if (ring_.size() < 2)
        return;
    const Line use = ring_.back();
    Line& first = ring_[ring_.size() - 2];
    switch (hold_kind_) {
        case HoldKind::ImmediateAddress:
            first.mode = Mode::Extended;
            first.offset += use.offset;
            first.reg = 0;
            break;
        case HoldKind::ExtendedPointer:
        case HoldKind::IndexedPointer:
            first.indirect = true;
            break;
        case HoldKind::AccumulatorOffset:
            break;
        case HoldKind::ConstantOffset:
            first.offset += use.offset;
            break;
        case HoldKind::None:
            return;
    }
    first.opc = use.opc;
    if (hold_kind_ != HoldKind::AccumulatorOffset)
        first.size = sink_.size_of(first);
    remove_newest();
}

void Buffer::replay() {
    std::vector<Line> held = std::move(held_);
    held_.clear();
    hold_kind_ = HoldKind::None;
    for (Line& l : held)
        enter(std::move(l));
}

void Buffer::write_oldest() {
    writing_out_ = true;
    sink_.write(ring_.front());
    ring_.pop_front();
    writing_out_ = false;
}

void Buffer::flush_all() {
    while (hold_kind_ != HoldKind::None)
        replay();
    while (!ring_.empty()) {
        drop_oldest_branch_to_next();
        shorten_branches();
        if (!ring_.empty())
            write_oldest();
    }
}

}  // namespace kgen
