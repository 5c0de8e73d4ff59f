// The instruction buffer with its peephole rules (R1 to R14), the hold mode of the delayed
// merge, and branch shortening.
#include "codegen/buffer.hpp"

#include <utility>

#include "codegen/context.hpp"

namespace kgen {
namespace {

bool is_branch(const Line& l) {
    return l.is_instruction() && is_transfer(l.opc) && l.mode == Mode::Extended && !l.indirect;
}
bool is_cond(const Line& l) { return l.is_instruction() && opcode_info(l.opc).cond; }
bool is_jump(const Line& l) { return l.is_instruction() && opcode_info(l.opc).jump; }
bool is(const Line& l, Opc opc) { return l.is_instruction() && l.opc == opc; }

// Indexed on `index` with a constant offset, not indirect and without a symbol.
bool plain_indexed(const Line& l, std::uint16_t index) {
    return l.mode == Mode::Indexed && l.reg == index && !l.indirect && !l.operand;
}
bool plain_immediate_number(const Line& l, std::int32_t value) {
    return l.mode == Mode::Immediate && !l.operand && l.offset == value;
}
bool immediate_whole(const Line& l) { return l.mode == Mode::Immediate && l.reg == kWhole; }
bool plain_extended(const Line& l) { return l.mode == Mode::Extended && !l.indirect; }

bool is_eq_ne(Opc o) {
    return o == Opc::LBEQ || o == Opc::LBNE || o == Opc::BEQ || o == Opc::BNE;
}

// LT and GE become MI and PL after a test that leaves V clear; other branches keep their opcode
// when `keep` says so, and stop the rule otherwise.
std::optional<Opc> sign_branch(Opc o, bool keep_gt_le) {
    switch (o) {
        case Opc::LBLT: return Opc::LBMI;
        case Opc::LBGE: return Opc::LBPL;
        case Opc::BLT: return Opc::BMI;
        case Opc::BGE: return Opc::BPL;
        case Opc::LBGT: case Opc::LBLE: case Opc::BGT: case Opc::BLE:
            if (keep_gt_le) return o;
            return std::nullopt;
        default:
            if (is_eq_ne(o)) return o;
            return std::nullopt;
    }
}

bool calls_routine(const Line& l) {
    return (l.opc == Opc::JSR || l.opc == Opc::LBRA) && l.mode == Mode::Extended &&
           l.operand.kind == RefKind::Routine;
}

bool reads_u(const Line& l) {
    if (!l.is_instruction()) return false;
    // A routine that takes its input in U (.LD1, .ST1nr, ...) needs the U formed before it.
    if (calls_routine(l) && (routine_reads(static_cast<Rt>(l.operand.value)) & REGU)) return true;
    switch (l.mode) {
        case Mode::Indexed:
        case Mode::AccOffset:
        case Mode::AutoInc:
        case Mode::AutoDec:
            if (l.reg == REGU) return true;
            break;
        case Mode::Register:
            if (l.opc == Opc::PSHS && (l.operand.value & REGU)) return true;
            if (l.opc == Opc::TFR && (l.operand.value & REGU)) return true;
            break;
        default: break;
    }
    return l.opc == Opc::STU;
}

// A label does not end U's life: code generated for one expression keeps U across its own
// labels (a compound assignment through a pointer whose value holds ?:, a comparison value or
// a division sequence stores through U after them).
bool kills_u(const Line& l) {
    if (!l.is_instruction()) return false;
    if (calls_routine(l) && routine_keeps_u(static_cast<Rt>(l.operand.value)))
        return false;
    if (opcode_info(l.opc).changes.u) return true;
    if (l.opc == Opc::TFR && (l.reg & REGU)) return true;
    if (l.opc == Opc::PULS && (l.operand.value & REGU)) return true;
    return false;
}

bool is_ldb_or_ldd(const Line& l) { return is(l, Opc::LDB) || is(l, Opc::LDD); }

}  // namespace

void Buffer::enter(Line line) {
    if (hold_kind_ != 0) {
        hold(std::move(line));
        return;
    }
    enter_normally(std::move(line));
}

void Buffer::write_out_sized_zero() {
    while (!ring_.empty() && ring_.front().size == 0) write_oldest();
}

void Buffer::enter_normally(Line line) {
    write_out_sized_zero();
    if (ring_.size() >= kBufferRecords) {
        branch_check();
        write_oldest();
    }
    switch (line.item) {
        case Item::Instr:
            line.size = instruction_size(ctx_, line);
            if (line.has_label()) unreachable_ = false;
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
        default: ring_.push_back(std::move(line)); break;
    }
}

void Buffer::apply_rules() {
    // R1: nothing after an unconditional transfer is reachable before the next label.
    if (unreachable_ && ring_.back().size != 0 && !ring_.back().has_label()) {
        remove_newest();
        return;
    }
    if (!unreachable_ && is_jump(ring_.back())) unreachable_ = true;
    // R2 (a): a branch to the label that follows it.
    if (ring_.size() >= 2 && ring_.back().has_label()) {
        const Line& before = ring_[ring_.size() - 2];
        if (is_branch(before) && before.operand == ring_.back().label) ring_.erase(ring_.end() - 2);
    }
    rule_branch_to_next_oldest();
    if (rule_branch_over_jump()) return;
    // R4: PSHS U, LDU 0,S.
    if (ring_.size() >= 2 && is(ring_.back(), Opc::LDU) && plain_indexed(ring_.back(), reg::S) &&
        ring_.back().offset == 0) {
        const Line& before = ring_[ring_.size() - 2];
        if (is(before, Opc::PSHS) && before.mode == Mode::Register && before.operand.value == REGU) {
            remove_newest();
            return;
        }
    }
    rule_drop_test();
    rule_drop_compare();
    rule_fold_indexed_load();
    rule_fold_constant();
    rule_merge_routine();
    branch_check();  // R10
    if (ring_.empty()) return;
    if (rule_start_hold_lea()) return;
    if (rule_start_hold_ldu()) return;
    rule_clear();
}

void Buffer::rule_branch_to_next_oldest() {
    // R2 (b): the oldest record branches to the first instruction record after it.
    if (ring_.empty() || !is_branch(ring_.front())) return;
    for (std::size_t i = 1; i < ring_.size(); ++i) {
        if (!ring_[i].is_instruction()) continue;
        if (ring_[i].label == ring_.front().operand && ring_[i].has_label()) ring_.pop_front();
        return;
    }
}

bool Buffer::rule_branch_over_jump() {
    // R3: a conditional branch over a jump to the label after it becomes the inverse branch.
    if (ring_.size() < 3) return false;
    Line& cond = ring_[ring_.size() - 3];
    const Line& jump = ring_[ring_.size() - 2];
    const Line& label = ring_.back();
    if (!is_branch(cond) || !is_cond(cond) || !is_branch(jump) || !is_jump(jump)) return false;
    if (!label.has_label() || label.label != cond.operand) return false;
    std::optional<Opc> inverse = inverse_branch(cond.opc);
    if (!inverse) return false;
    cond.opc = *inverse;
    cond.operand = jump.operand;
    cond.offset = jump.offset;
    cond.size = instruction_size(ctx_, cond);
    ring_.erase(ring_.end() - 2);
    branch_check();
    return false;
}

void Buffer::rule_drop_test() {
    // R5: a TSTB or CMPD #0 whose flags the instruction before it has set already.
    if (ring_.size() <= 3 || !is_cond(ring_.back())) return;
    Line& branch = ring_.back();
    Line& test = ring_[ring_.size() - 2];
    const Line& setter = ring_[ring_.size() - 3];
    if (is(test, Opc::TSTB) && test.mode == Mode::Inherent) {
        const Opc s = setter.opc;
        if (!setter.is_instruction() ||
            !(s == Opc::LDB || s == Opc::STB || s == Opc::ANDB || s == Opc::ORB || s == Opc::ADDB ||
              s == Opc::SUBB))
            return;
        std::optional<Opc> replaced = sign_branch(branch.opc, false);
        if (!replaced) return;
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

void Buffer::rule_drop_compare() {
    // R6: CMPD #0 after an instruction that set the flags from D.
    if (ring_.size() < 3 || !is_cond(ring_.back())) return;
    Line& branch = ring_.back();
    const Line& test = ring_[ring_.size() - 2];
    const Line& setter = ring_[ring_.size() - 3];
    if (!is(test, Opc::CMPD) || !plain_immediate_number(test, 0) || !setter.is_instruction()) return;
    const Opc s = setter.opc;
    if (!(s == Opc::ADDD || s == Opc::LDD || s == Opc::STD || s == Opc::SUBD)) return;
    std::optional<Opc> replaced = sign_branch(branch.opc, s == Opc::LDD || s == Opc::STD);
    if (!replaced) return;
    branch.opc = *replaced;
    ring_.erase(ring_.end() - 2);
}

void Buffer::rule_fold_indexed_load() {
    // R7: LDU followed by LDU or JSR through U.
    if (ring_.size() < 2) return;
    const Line& use = ring_.back();
    Line& load = ring_[ring_.size() - 2];
    if (!(is(use, Opc::LDU) || is(use, Opc::JSR)) || !plain_indexed(use, REGU)) return;
    if (!is(load, Opc::LDU)) return;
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
    load.size = instruction_size(ctx_, load);
    remove_newest();
}

void Buffer::rule_fold_constant() {
    // R8: an immediate load followed by a constant addition.
    if (ring_.size() < 2) return;
    const Line& add = ring_.back();
    Line& load = ring_[ring_.size() - 2];
    const bool lea = is(add, Opc::LEAU) && plain_indexed(add, REGU) && is(load, Opc::LDU);
    const bool addd = is(add, Opc::ADDD) && add.mode == Mode::Immediate && !add.operand &&
                      immediate_whole(add) && is(load, Opc::LDD);
    if (!(lea || addd) || load.mode != Mode::Immediate || !immediate_whole(load)) return;
    std::int32_t sum = load.offset + add.offset;
    if (!load.operand) sum = static_cast<std::int16_t>(static_cast<std::uint16_t>(sum));
    load.offset = sum;
    remove_newest();
}

void Buffer::rule_merge_routine() {
    // R9: a call that leaves its value on the stack, followed by the release of that value.
    if (ring_.size() < 2) return;
    Line& leas = ring_.back();
    Line& call = ring_[ring_.size() - 2];
    if (!is(leas, Opc::LEAS) || !plain_indexed(leas, reg::S)) return;
    if (!is(call, Opc::JSR) || call.operand.kind != RefKind::Routine) return;
    std::optional<RoutineMerge> merge = routine_merge(static_cast<Rt>(call.operand.value));
    if (!merge || leas.offset < merge->bytes) return;
    call.operand = routine(merge->merged);
    leas.offset -= merge->bytes;
    if (leas.offset == 0)
        remove_newest();
    else
        leas.size = instruction_size(ctx_, leas);
}

bool Buffer::rule_start_hold_lea() {
    // R11: a load through U right after U was formed by LEAU.
    if (ring_.size() < 2) return false;
    const Line& use = ring_.back();
    const Line& lea = ring_[ring_.size() - 2];
    if (!is_ldb_or_ldd(use) || !plain_indexed(use, REGU) || !is(lea, Opc::LEAU)) return false;
    if (lea.mode == Mode::AccOffset && lea.reg == REGU && lea.operand.value == REGD &&
        use.offset == 0 && !lea.indirect) {
        hold_kind_ = 4;
        return true;
    }
    if (plain_indexed(lea, REGU)) {
        hold_kind_ = 5;
        return true;
    }
    return false;
}

bool Buffer::rule_start_hold_ldu() {
    // R12: a load or store through U right after LDU.
    if (ring_.size() < 2) return false;
    const Line& use = ring_.back();
    const Line& ldu = ring_[ring_.size() - 2];
    const Opc o = use.opc;
    if (!use.is_instruction() ||
        !(o == Opc::LDD || o == Opc::LDB || o == Opc::STB || o == Opc::STD || o == Opc::LDA))
        return false;
    if (!plain_indexed(use, REGU) || !is(ldu, Opc::LDU)) return false;
    if (ldu.mode == Mode::Immediate && ldu.reg == kWhole)
        hold_kind_ = 1;
    else if (plain_extended(ldu) && use.offset == 0)
        hold_kind_ = 2;
    else if (ldu.mode == Mode::Indexed && !ldu.indirect && !ldu.operand &&
             (ldu.reg == reg::S || ldu.reg == REGU) && use.offset == 0)
        hold_kind_ = 3;
    return hold_kind_ != 0;
}

void Buffer::rule_clear() {
    // R13: loads of zero become clears; R14: a second CLRA in a row goes.
    Line& l = ring_.back();
    if (l.mode == Mode::Immediate && !l.operand && l.offset == 0 &&
        (is(l, Opc::LDA) || is(l, Opc::LDB) || is(l, Opc::LDD))) {
        l.opc = l.opc == Opc::LDA ? Opc::CLRA : l.opc == Opc::LDB ? Opc::CLRB : Opc::CLRD;
        l.mode = Mode::Inherent;
        l.reg = 0;
        l.size = instruction_size(ctx_, l);
    }
    if (ring_.size() >= 2 && is(ring_.back(), Opc::CLRA) && is(ring_[ring_.size() - 2], Opc::CLRA))
        remove_newest();
}

void Buffer::shorten(Line& branch) {
    std::optional<Opc> short_form = short_branch(branch.opc);
    if (!short_form) fatal_unflushed(ctx_, "unknown long transfer");
    branch.opc = *short_form;
    branch.size = 2;
}

void Buffer::branch_check() {
    if (ring_.size() < 2) return;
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
    if (ring_.size() < 2) return;
    const Line use = ring_.back();
    Line& first = ring_[ring_.size() - 2];
    switch (hold_kind_) {
        case 1:
            first.mode = Mode::Extended;
            first.offset += use.offset;
            first.reg = 0;
            break;
        case 2:
        case 3: first.indirect = true; break;
        case 4: break;
        case 5: first.offset += use.offset; break;
        default: return;
    }
    first.opc = use.opc;
    if (hold_kind_ != 4) first.size = instruction_size(ctx_, first);
    remove_newest();
}

void Buffer::replay() {
    std::vector<Line> held = std::move(held_);
    held_.clear();
    hold_kind_ = 0;
    for (Line& l : held) enter(std::move(l));
}

void Buffer::write_oldest() {
    writing_out_ = true;
    write_line(ctx_, ring_.front());
    ctx_.byte_total = static_cast<std::uint16_t>(ctx_.byte_total + ring_.front().size);
    ring_.pop_front();
    writing_out_ = false;
}

void Buffer::flush_all() {
    while (hold_kind_ != 0) replay();
    while (!ring_.empty()) {
        rule_branch_to_next_oldest();
        branch_check();
        if (!ring_.empty()) write_oldest();
    }
}

}  // namespace kgen
