// The executor: one function template per opcode, specialised from its row of the instruction
// table at compile time, and switch dispatch over the opcode pages.
#include "sim/execute.hpp"

#include <cstdio>
#include <string>

#include "sim/addressing.hpp"
#include "sim/alu.hpp"
#include "sim/opcodes.hpp"
#include "sim/registers.hpp"

namespace ksim {

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;

// execute() tests this predicate and the two below in turn to pick a shared helper. An op listed
// here needs its own branch in modify(), or the static_assert there stops the build.
constexpr bool is_read_modify_write(Op op) {
    return op == Op::Neg || op == Op::Com || op == Op::Lsr || op == Op::Ror || op == Op::Asr ||
           op == Op::Asl || op == Op::Rol || op == Op::Dec || op == Op::Inc || op == Op::Tst ||
           op == Op::Clr;
}
constexpr bool is_accumulator_operation(Op op) {
    return op == Op::Sub || op == Op::Cmp || op == Op::Sbc || op == Op::And || op == Op::Bit ||
           op == Op::Ld || op == Op::Eor || op == Op::Adc || op == Op::Or || op == Op::Add;
}
// These work on a 16-bit register through get16 and set16. The 16-bit store is absent because it
// needs an address rather than an operand value, so execute() handles it itself.
constexpr bool is_wide_operation(Op op) {
    return op == Op::Sub16 || op == Op::Add16 || op == Op::Cmp16 || op == Op::Ld16;
}

// Returns the new value and updates the condition codes through `cc`. The caller decides whether
// the result is stored.
template <Op O>
KSIM_HOT u8 modify(u8& cc, u8 value) {
    if constexpr (O == Op::Neg)
        return alu::neg(cc, value);
    else if constexpr (O == Op::Com)
        return alu::com(cc, value);
    else if constexpr (O == Op::Lsr)
        return alu::lsr(cc, value);
    else if constexpr (O == Op::Ror)
        return alu::ror(cc, value);
    else if constexpr (O == Op::Asr)
        return alu::asr(cc, value);
    else if constexpr (O == Op::Asl)
        return alu::asl(cc, value);
    else if constexpr (O == Op::Rol)
        return alu::rol(cc, value);
    else if constexpr (O == Op::Dec)
        return alu::dec(cc, value);
    else if constexpr (O == Op::Inc)
        return alu::inc(cc, value);
    else if constexpr (O == Op::Tst)
        return alu::logic8(cc, value);
    else {
        static_assert(O == Op::Clr);
        return alu::clr(cc);
    }
}

template <Op O, Mode M, Reg R>
KSIM_HOT void read_modify_write(Machine& m) {
    if constexpr (M == Mode::Inherent) {
        // A reference, so the result lands in the register itself.
        u8& acc = accumulator<R>(m.reg);
        acc = modify<O>(m.reg.cc, acc);
    } else {
        u16 address = effective_address<M>(m);
        // CLR writes without reading first. CLR $FF02 therefore consumes no input byte, whereas
        // INC $FF02 takes one and its write back is ignored.
        if constexpr (O == Op::Clr) {
            m.write8(address, alu::clr(m.reg.cc));
        } else {
            u8 result = modify<O>(m.reg.cc, m.read8(address));
            // TST only sets the flags, so memory is read but not written.
            if constexpr (O != Op::Tst)
                m.write8(address, result);
        }
    }
}

// The helpers in alu set the flags and return the result. CMP and BIT drop that result, which is
// all that separates them from SUB and AND. SBC and ADC pass the old carry: flag::C is bit 0, so
// the masked value is already 0 or 1.
template <Op O, Mode M, Reg R>
KSIM_HOT void accumulator_operation(Machine& m) {
    u8& acc = accumulator<R>(m.reg);
    u8& cc = m.reg.cc;
    u8 value = operand8<M>(m);
    if constexpr (O == Op::Sub)
        acc = alu::sub8(cc, acc, value, false);
    else if constexpr (O == Op::Cmp)
        alu::sub8(cc, acc, value, false);
    else if constexpr (O == Op::Sbc)
        acc = alu::sub8(cc, acc, value, cc & flag::C);
    else if constexpr (O == Op::And)
        acc = alu::logic8(cc, acc & value);
    else if constexpr (O == Op::Bit)
        alu::logic8(cc, acc & value);
    else if constexpr (O == Op::Ld)
        acc = alu::logic8(cc, value);
    else if constexpr (O == Op::Eor)
        acc = alu::logic8(cc, acc ^ value);
    else if constexpr (O == Op::Adc)
        acc = alu::add8(cc, acc, value, cc & flag::C);
    else if constexpr (O == Op::Or)
        acc = alu::logic8(cc, acc | value);
    else {
        // ADD is the last case left; an op added to is_accumulator_operation() without a branch
        // above fails to compile here.
        static_assert(O == Op::Add);
        acc = alu::add8(cc, acc, value, false);
    }
}

template <Op O, Mode M, Reg R>
KSIM_HOT void wide_operation(Machine& m) {
    u8& cc = m.reg.cc;
    // The operand is fetched before the register is read, so any change that addressing makes to
    // that register, as in CMPX ,X++, is part of the value compared.
    u16 value = operand16<M>(m);
    if constexpr (O == Op::Sub16)
        set16<R>(m.reg, alu::sub16(cc, get16<R>(m.reg), value));
    else if constexpr (O == Op::Add16)
        set16<R>(m.reg, alu::add16(cc, get16<R>(m.reg), value));
    else if constexpr (O == Op::Cmp16)
        alu::sub16(cc, get16<R>(m.reg), value);
    else {
        static_assert(O == Op::Ld16);
        set16<R>(m.reg, alu::logic16(cc, value));
    }
}

// A short offset is sign-extended to 16 bits, so that adding it modulo 65536 also branches
// backwards: $FE becomes $FFFE, and $1002 + $FFFE gives $1000. A long offset is already 16 bits
// wide and needs no extension.
template <Mode M>
KSIM_HOT u16 branch_offset(Machine& m) {
    if constexpr (M == Mode::Relative8)
        return static_cast<u16>(static_cast<std::int8_t>(m.fetch8()));
    else
        return m.fetch16();
}

template <std::size_t Page, Mode M, Cond C>
KSIM_HOT void branch(Machine& m) {
    // Fetched even when the branch is not taken, because the fetch moves PC past the offset. PC
    // then points at the next instruction, which is the base the offset counts from.
    u16 offset = branch_offset<M>(m);
    if (alu::condition(m.reg.cc, C)) {
        m.reg.pc = static_cast<u16>(m.reg.pc + offset);
        // A taken conditional long branch (page 2) costs one cycle more.
        if constexpr (Page == 1)
            m.cycles += 1;
    }
}

// PSHS, PSHU: the registers go out from PC down to CC, so CC ends at the lowest address.
template <Reg Stack>
KSIM_HOT void push_registers(Machine& m) {
    u8 list = m.fetch8();
    Registers& r = m.reg;
    // The pointer is a reference because each push moves it. Bit $40 of the list stands for the
    // other stack pointer, U for PSHS and S for PSHU, which is only stored, so a copy will do.
    u16& sp = Stack == Reg::S ? r.s : r.u;
    u16 other = Stack == Reg::S ? r.u : r.s;
    unsigned bytes = 0;
    if (list & 0x80)
        push16(m, sp, r.pc), bytes += 2;
    if (list & 0x40)
        push16(m, sp, other), bytes += 2;
    if (list & 0x20)
        push16(m, sp, r.y), bytes += 2;
    if (list & 0x10)
        push16(m, sp, r.x), bytes += 2;
    if (list & 0x08)
        push8(m, sp, r.dp), bytes += 1;
    if (list & 0x04)
        push8(m, sp, r.b), bytes += 1;
    if (list & 0x02)
        push8(m, sp, r.a), bytes += 1;
    if (list & 0x01)
        push8(m, sp, r.cc), bytes += 1;
    // One cycle for each byte moved, on top of the row's count. A list of $90 pushes PC and X, 4
    // bytes, and adds 4 cycles.
    m.cycles += bytes;
}

// PULS, PULU: the exact reverse of push_registers(), from CC up to PC, so a pull with the same
// list restores what the push stored. The two orders must change together.
template <Reg Stack>
KSIM_HOT void pull_registers(Machine& m) {
    u8 list = m.fetch8();
    Registers& r = m.reg;
    u16& sp = Stack == Reg::S ? r.s : r.u;
    // A reference here, unlike in push_registers(), because the pull writes the register.
    u16& other = Stack == Reg::S ? r.u : r.s;
    unsigned bytes = 0;
    if (list & 0x01)
        r.cc = pull8(m, sp), bytes += 1;
    if (list & 0x02)
        r.a = pull8(m, sp), bytes += 1;
    if (list & 0x04)
        r.b = pull8(m, sp), bytes += 1;
    if (list & 0x08)
        r.dp = pull8(m, sp), bytes += 1;
    if (list & 0x10)
        r.x = pull16(m, sp), bytes += 2;
    if (list & 0x20)
        r.y = pull16(m, sp), bytes += 2;
    if (list & 0x40)
        other = pull16(m, sp), bytes += 2;
    // PC comes last, after the list byte has been fetched, so the next instruction is taken from
    // the pulled address. This lets PULS with PC in its list serve as a return.
    if (list & 0x80)
        r.pc = pull16(m, sp), bytes += 2;
    m.cycles += bytes;
}

// SWI, SWI2, SWI3: the entire state goes onto S with E set.
inline void software_interrupt(Machine& m, u16 vector, bool mask_interrupts) {
    Registers& r = m.reg;
    // E must be set before CC is pushed: return_from_interrupt() looks at it in the stacked CC to
    // know that all 12 bytes are there.
    r.cc |= flag::E;
    push16(m, r.s, r.pc);
    push16(m, r.s, r.u);
    push16(m, r.s, r.y);
    push16(m, r.s, r.x);
    push8(m, r.s, r.dp);
    push8(m, r.s, r.b);
    push8(m, r.s, r.a);
    push8(m, r.s, r.cc);
    if (mask_interrupts)
        r.cc |= flag::I | flag::F;
    r.pc = m.read16(vector);
}

// CC is pulled first because its E bit tells how much follows. With E set, the other registers
// come back in the reverse order of software_interrupt(); with E clear, only PC is left on the
// stack.
inline void return_from_interrupt(Machine& m) {
    Registers& r = m.reg;
    r.cc = pull8(m, r.s);
    if (r.cc & flag::E) {
        r.a = pull8(m, r.s);
        r.b = pull8(m, r.s);
        r.dp = pull8(m, r.s);
        r.x = pull16(m, r.s);
        r.y = pull16(m, r.s);
        r.u = pull16(m, r.s);
        m.cycles += 9;  // 15 in all with the entire state
    }
    r.pc = pull16(m, r.s);
}

// The precision in the format bounds the text, since a string_view need not end in a null
// character.
void refuse_register_pair(Machine& m, std::string_view mnemonic, u8 post) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*s with undefined register pair $%02X",
                  static_cast<int>(mnemonic.size()), mnemonic.data(), post);
    m.refuse(StopReason::IllegalPostbyte, text);
}

// TFR and EXG. The high half of the postbyte names the source and the low half the target, so $89
// means A to B.
inline void transfer(Machine& m, bool exchange) {
    u8 post = m.fetch8();
    RegisterCode source = register_code(post >> 4), target = register_code(post & 0x0F);
    // Both codes must be defined and of the same width. The check comes before any write, so a
    // refused pair leaves the registers it names unchanged.
    if (!is_valid(source) || !is_valid(target) || is_wide(source) != is_wide(target))
        return refuse_register_pair(m, exchange ? "EXG" : "TFR", post);
    // Both values are read before either register is written; otherwise an exchange would lose one
    // of them.
    u16 source_value = read_register(m.reg, source);
    if (exchange) {
        u16 target_value = read_register(m.reg, target);
        write_register(m.reg, source, target_value);
    }
    write_register(m.reg, target, source_value);
}

// For CWAI and SYNC. The run stops at the instruction itself, and no operand byte is fetched.
void refuse_wait(Machine& m, std::string_view mnemonic) {
    m.refuse(StopReason::Wait, std::string(mnemonic) + " with no interrupt source to wait for");
}

// Declared ahead because the definitions depend on each other: execute() calls the page functions
// for a prefix, and their switches instantiate execute().
template <std::size_t Page, unsigned Code>
KSIM_HOT void execute(Machine& m);

void execute_page1(Machine& m, u8 code);
void execute_page2(Machine& m, u8 code);
void execute_page3(Machine& m, u8 code);

// `page` is an index into kOpcodePages, so 0 means an opcode without a prefix. For the other two
// pages the message shows the prefix byte as well.
void refuse_opcode(Machine& m, std::size_t page, u8 code) {
    char text[48];
    if (page == 0)
        std::snprintf(text, sizeof text, "illegal opcode $%02X", code);
    else
        std::snprintf(text, sizeof text, "illegal opcode $%02X $%02X",
                      page == 1 ? kPage2Prefix : kPage3Prefix, code);
    m.refuse(StopReason::IllegalOpcode, text);
}

// Runs one opcode. Its table row is a compile-time constant, so the chain of `if constexpr` leaves
// just the code for that operation, mode and register in each instance.
template <std::size_t Page, unsigned Code>
KSIM_HOT void execute(Machine& m) {
    constexpr Instruction row = kOpcodePages[Page][Code];
    constexpr Op O = row.op;
    constexpr Mode M = row.mode;
    constexpr Reg R = row.reg;
    Registers& r = m.reg;
    if constexpr (O == Op::Illegal) {
        refuse_opcode(m, Page, static_cast<u8>(Code));
        return;
    } else if constexpr (O == Op::Prefix) {
        // The prefix adds no cycles of its own; the row found for the second byte supplies the
        // count.
        u8 next = m.fetch8();
        if constexpr (Code == kPage2Prefix)
            execute_page2(m, next);
        else
            execute_page3(m, next);
        return;
    } else {
        // The row's count is the base. Taken long branches, pushes, pulls and RTI add their
        // variable part in their helpers.
        m.cycles += row.cycles;
        if constexpr (is_read_modify_write(O))
            read_modify_write<O, M, R>(m);
        else if constexpr (is_accumulator_operation(O))
            accumulator_operation<O, M, R>(m);
        else if constexpr (is_wide_operation(O))
            wide_operation<O, M, R>(m);
        else if constexpr (O == Op::St) {
            u16 address = effective_address<M>(m);
            m.write8(address, alu::logic8(r.cc, accumulator<R>(r)));
        } else if constexpr (O == Op::St16) {
            // The address is worked out before the register is read, so a step that addressing
            // makes to that register shows in the stored value.
            u16 address = effective_address<M>(m);
            m.write16(address, alu::logic16(r.cc, get16<R>(r)));
        } else if constexpr (O == Op::Jmp) {
            r.pc = effective_address<M>(m);
        } else if constexpr (O == Op::Jsr) {
            // The address comes first for two reasons: its operand bytes must be consumed before
            // PC is a valid return address, and an address based on S must use S before the push
            // moves it.
            u16 address = effective_address<M>(m);
            push16(m, r.s, r.pc);
            r.pc = address;
        } else if constexpr (O == Op::Branch) {
            branch<Page, M, row.cond>(m);
        } else if constexpr (O == Op::Bsr) {
            // After this fetch PC is both the return address to push and the base for the offset.
            u16 offset = branch_offset<M>(m);
            push16(m, r.s, r.pc);
            r.pc = static_cast<u16>(r.pc + offset);
        } else if constexpr (O == Op::Rts) {
            r.pc = pull16(m, r.s);
        } else if constexpr (O == Op::Rti) {
            return_from_interrupt(m);
        } else if constexpr (O == Op::Swi) {
            software_interrupt(m, kVectorSwi, true);
        } else if constexpr (O == Op::Swi2) {
            software_interrupt(m, kVectorSwi2, false);
        } else if constexpr (O == Op::Swi3) {
            software_interrupt(m, kVectorSwi3, false);
        } else if constexpr (O == Op::Cwai || O == Op::Sync) {
            refuse_wait(m, row.mnemonic);
        } else if constexpr (O == Op::Nop) {
        } else if constexpr (O == Op::Daa) {
            r.a = alu::daa(r.cc, r.a);
        } else if constexpr (O == Op::Orcc) {
            r.cc |= m.fetch8();
        } else if constexpr (O == Op::Andcc) {
            r.cc &= m.fetch8();
        } else if constexpr (O == Op::Sex) {
            r.set_d(alu::sex(r.cc, r.b));
        } else if constexpr (O == Op::Exg || O == Op::Tfr) {
            transfer(m, O == Op::Exg);
        } else if constexpr (O == Op::Lea) {
            // The address itself is the result; nothing is read from it. It is written last and so
            // replaces any step made to the same register while it was computed.
            u16 address = indexed_address(m);
            set16<R>(r, address);
            // LEAX and LEAY set Z; LEAS and LEAU leave CC alone.
            if constexpr (R == Reg::X || R == Reg::Y)
                r.cc = alu::with(r.cc, flag::Z, address == 0 ? flag::Z : 0);
        } else if constexpr (O == Op::Push) {
            push_registers<R>(m);
        } else if constexpr (O == Op::Pull) {
            pull_registers<R>(m);
        } else if constexpr (O == Op::Abx) {
            // B counts as unsigned and no flag changes: X = $1000 with B = $FF gives $10FF.
            r.x = static_cast<u16>(r.x + r.b);
        } else if constexpr (O == Op::Mul) {
            r.set_d(alu::mul(r.cc, r.a, r.b));
        } else {
            // Illegal was handled at the top, so this condition is false for any op that gets here
            // and the build stops. That is why even NOP has a branch, though an empty one.
            static_assert(O == Op::Illegal, "every operation of the table has a case");
        }
    }
}

// These macros write out the 256 case labels of a page. The labels are sums such as 192 + 48 + 12
// + 3 = 255, and each one is also the template argument of execute(), so it must stay a constant
// expression.
#define KSIM_CASE(page, code) \
    case code:                \
        return execute<page, code>(m);
#define KSIM_CASES4(page, code) \
    KSIM_CASE(page, code)       \
    KSIM_CASE(page, code + 1) KSIM_CASE(page, code + 2) KSIM_CASE(page, code + 3)
#define KSIM_CASES16(page, code) \
    KSIM_CASES4(page, code)      \
    KSIM_CASES4(page, code + 4) KSIM_CASES4(page, code + 8) KSIM_CASES4(page, code + 12)
#define KSIM_CASES64(page, code) \
    KSIM_CASES16(page, code)     \
    KSIM_CASES16(page, code + 16) KSIM_CASES16(page, code + 32) KSIM_CASES16(page, code + 48)
#define KSIM_CASES256(page) \
    KSIM_CASES64(page, 0) KSIM_CASES64(page, 64) KSIM_CASES64(page, 128) KSIM_CASES64(page, 192)

// A u8 has 256 values and each has a case, so no default is needed.
KSIM_HOT void execute_page1(Machine& m, u8 code) {
    switch (code) { KSIM_CASES256(0) }
}
void execute_page2(Machine& m, u8 code) {
    switch (code) { KSIM_CASES256(1) }
}
void execute_page3(Machine& m, u8 code) {
    switch (code) { KSIM_CASES256(2) }
}

#undef KSIM_CASES256
#undef KSIM_CASES64
#undef KSIM_CASES16
#undef KSIM_CASES4
#undef KSIM_CASE

// The start address and the cycle count are saved before the fetch changes them: halt() reports
// the address, and run() goes back to the count after a refusal. The instruction is counted up
// front, and refuse() takes that back.
KSIM_HOT void step_inline(Machine& m) {
    m.instruction_pc = m.reg.pc;
    m.cycles_before = m.cycles;
    ++m.instructions;
    execute_page1(m, m.fetch8());
}

}  // namespace

// Looks at neither the budget nor an earlier stop, and leaves the cycles of a refused instruction
// in place; run() takes care of these.
void step(Machine& machine) {
    step_inline(machine);
}

// Memory is left alone, so an image may be loaded before the reset. Clearing the stop matters
// because halt() keeps the first stop it finds and would ignore later ones.
void reset(Machine& machine, std::uint16_t start) {
    machine.reg = Registers{};
    machine.reg.pc = start;
    machine.cycles = 0;
    machine.instructions = 0;
    machine.stop = Stop{};
}

void run(Machine& machine, std::uint64_t cycle_limit, Observer* observer) {
    // halt() sets the budget to 0, so the single comparison in the loops below ends the run for a
    // stop and for the limit alike. It is made between instructions, so one that starts at cycle 9
    // of 10 still runs in full.
    machine.budget = cycle_limit == 0 ? UINT64_MAX : cycle_limit;
    if (observer) {
        while (machine.cycles < machine.budget) {
            observer->before(machine);
            step_inline(machine);
            // Also called for the instruction that stopped the run, before the cycles of a refused
            // one are taken back below.
            observer->after(machine);
        }
    } else {
        while (machine.cycles < machine.budget)
            step_inline(machine);
    }
    switch (machine.stop.reason) {
        case StopReason::None:
            // The limit falls between two instructions, so the stop is reported at the one that
            // would have run next.
            machine.instruction_pc = machine.reg.pc;
            machine.halt(StopReason::CycleLimit);
            break;
        case StopReason::IllegalOpcode:
        case StopReason::IllegalPostbyte:
        case StopReason::Wait:
            machine.cycles = machine.cycles_before;  // the refused instruction takes no time
            break;
        default:
            break;
    }
}

}  // namespace ksim
