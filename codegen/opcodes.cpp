/*
 * Holds the fixed tables about opcodes and run-time routines and answers lookups in them. Opcode
 * facts are written as rows, checked at compile time and copied into kInfos; opcode_info and the
 * routine queries then index their tables directly with the enumeration value. That works only
 * while each table has one row per enumerator in the same order, which the static assertions
 * enforce. Merges and branch pairs cover just some values, so they are searched linearly and yield
 * an empty optional when there is no entry. Nothing here changes at run time, so calls need no set
 * order.
 */
#include "codegen/opcodes.hpp"

#include <array>
#include <cstddef>

#include "codegen/line.hpp"

namespace kgen {
namespace {

// All flags stay false. The row still exists for such opcodes because the table is indexed by
// opcode.
constexpr Changes kNone{};
// The designators in these constants must keep the order in which Changes declares its fields (d,
// u, s, b, a, x), or the code does not compile.
constexpr Changes kS{.s = true};
// D is the pair of A, its high byte, and B, its low byte. An instruction that loads all 16 bits
// therefore has to flag all three names, or a tracker would go on trusting an old A or B.
constexpr Changes kDBA{.d = true, .b = true, .a = true};
// Changing B alone also changes D, but leaves A valid. LDB is such a case: what is known about A
// survives it.
constexpr Changes kDB{.d = true, .b = true};
// The mirror case, for instructions that touch the high byte only. SEX belongs here because it
// fills A with the sign of B and leaves B alone.
constexpr Changes kDA{.d = true, .a = true};
constexpr Changes kU{.u = true};
constexpr Changes kX{.x = true};
// A called routine may overwrite the accumulators and U, so knowledge of them ends at the call. Of
// the fields in Changes, x is the one not set here.
constexpr Changes kCall{.d = true, .u = true, .s = true, .b = true, .a = true};

// The short form in which the table is typed. It has the same fields in the same order as
// OpcodeInfo, which make_infos relies on.
struct Row {
    Opc opc;
    std::string_view mnemonic;
    // Sizes in bytes per addressing mode. A 0 means allowed but without a fixed size to count, as
    // for directives, while kNo means not allowed, so test against kNo and not for zero. LDD
    // immediate is 3, one opcode byte and two of data; CMPD is 4 because its opcode takes two
    // bytes. Indexed sizes cover the opcode and one postbyte, not further offset bytes.
    int inh, imm, ext, idx;
    // At most one of the two is set. LBSR and JSR have neither, since control comes back to the
    // next instruction after them.
    bool jump, cond;
    // Fixed per opcode, so it cannot tell what depends on the operand: the target of TFR and the
    // registers pulled by PULS do not appear in their rows.
    Changes changes;
};

// One row per opcode, in the order of the Opc enumeration.
constexpr Row kRows[] = {
    {Opc::GLOBAL, "GLOBAL", kNo, kNo, 0, kNo, false, false, kNone},
    {Opc::EXTERN, "EXTERN", kNo, kNo, 0, kNo, false, false, kNone},
    {Opc::PSCT, "PSCT", 0, kNo, kNo, kNo, false, false, kNone},
    {Opc::DSCT, "DSCT", 0, kNo, kNo, kNo, false, false, kNone},
    {Opc::PSCT_RO, "PSCT", 0, kNo, kNo, kNo, false, false, kNone},
    {Opc::EQU, "EQU", 0, kNo, 0, kNo, false, false, kNone},
    {Opc::BSZ, "BSZ", 0, kNo, 0, kNo, false, false, kNone},
    {Opc::FCC, "FCC", 0, 0, 0, 0, false, false, kNone},
    {Opc::FCB, "FCB", 0, 0, 0, 0, false, false, kNone},
    {Opc::FDB, "FDB", 0, 0, 0, 0, false, false, kNone},
    {Opc::FLC, "FLC", 0, 0, 0, 0, false, false, kNone},
    {Opc::FFC, "FFC", 0, 0, 0, 0, false, false, kNone},
    {Opc::FDC, "FDC", 0, 0, 0, 0, false, false, kNone},
    {Opc::LBRA, "LBRA", kNo, kNo, 3, kNo, true, false, kNone},
    {Opc::LEAS, "LEAS", kNo, kNo, kNo, 2, false, false, kS},
    {Opc::ADDD, "ADDD", kNo, 3, 3, 2, false, false, kDBA},
    {Opc::LDD, "LDD", kNo, 3, 3, 2, false, false, kDBA},
    {Opc::SUBD, "SUBD", kNo, 3, 3, 2, false, false, kDBA},
    {Opc::LDB, "LDB", kNo, 2, 3, 2, false, false, kDB},
    {Opc::ANDB, "ANDB", kNo, 2, 3, 2, false, false, kDB},
    {Opc::ORB, "ORB", kNo, 2, 3, 2, false, false, kDB},
    {Opc::EORB, "EORB", kNo, 2, 3, 2, false, false, kDB},
    {Opc::ADDB, "ADDB", kNo, 2, 3, 2, false, false, kDB},
    {Opc::SUBB, "SUBB", kNo, 2, 3, 2, false, false, kDB},
    {Opc::LDU, "LDU", kNo, 3, 3, 2, false, false, kU},
    {Opc::LEAU, "LEAU", kNo, kNo, kNo, 2, false, false, kU},
    {Opc::LDX, "LDX", kNo, 3, 3, 2, false, false, kX},
    {Opc::LDY, "LDY", kNo, 4, 4, 3, false, false, kNone},
    {Opc::STB, "STB", kNo, kNo, 3, 2, false, false, kNone},
    {Opc::STD, "STD", kNo, kNo, 3, 2, false, false, kNone},
    {Opc::STX, "STX", kNo, kNo, 3, 2, false, false, kNone},
    {Opc::STU, "STU", kNo, kNo, 3, 2, false, false, kNone},
    {Opc::STY, "STY", kNo, kNo, 4, 3, false, false, kNone},
    {Opc::TFR, "TFR", kNo, 2, kNo, kNo, false, false, kNone},
    {Opc::PSHS, "PSHS", kNo, 2, kNo, kNo, false, false, kS},
    {Opc::PULS, "PULS", kNo, 2, kNo, kNo, false, false, kS},
    {Opc::LBSR, "LBSR", kNo, kNo, 3, kNo, false, false, kCall},
    {Opc::JSR, "JSR", kNo, kNo, 3, 2, false, false, kCall},
    {Opc::CLRA, "CLRA", 1, kNo, kNo, kNo, false, false, kDA},
    {Opc::SEX, "SEX", 1, kNo, kNo, kNo, false, false, kDA},
    {Opc::ROLA, "ROLA", 1, kNo, kNo, kNo, false, false, kDA},
    {Opc::COMA, "COMA", 1, kNo, kNo, kNo, false, false, kDA},
    {Opc::ASRA, "ASRA", 1, kNo, kNo, kNo, false, false, kDA},
    {Opc::LSRA, "LSRA", 1, kNo, kNo, kNo, false, false, kDA},
    {Opc::ASLB, "ASLB", 1, kNo, kNo, kNo, false, false, kDB},
    {Opc::NEGB, "NEGB", 1, kNo, kNo, kNo, false, false, kDB},
    {Opc::COMB, "COMB", 1, kNo, kNo, kNo, false, false, kDB},
    {Opc::RORB, "RORB", 1, kNo, kNo, kNo, false, false, kDB},
    {Opc::CLRB, "CLRB", 1, kNo, kNo, kNo, false, false, kDB},
    {Opc::LSRB, "LSRB", 1, kNo, kNo, kNo, false, false, kDB},
    {Opc::ASRB, "ASRB", 1, kNo, kNo, kNo, false, false, kDB},
    {Opc::ANDA, "ANDA", kNo, 2, 3, 2, false, false, kDA},
    {Opc::ORA, "ORA", kNo, 2, 3, 2, false, false, kDA},
    {Opc::EORA, "EORA", kNo, 2, 3, 2, false, false, kDA},
    {Opc::SBCA, "SBCA", kNo, 2, 3, 2, false, false, kDA},
    {Opc::LDA, "LDA", kNo, 2, 3, 2, false, false, kDA},
    {Opc::SUBA, "SUBA", kNo, 2, 3, 2, false, false, kDA},
    {Opc::LBLT, "LBLT", kNo, kNo, 4, kNo, false, true, kNone},
    {Opc::LBGE, "LBGE", kNo, kNo, 4, kNo, false, true, kNone},
    {Opc::LBGT, "LBGT", kNo, kNo, 4, kNo, false, true, kNone},
    {Opc::LBLE, "LBLE", kNo, kNo, 4, kNo, false, true, kNone},
    {Opc::LBEQ, "LBEQ", kNo, kNo, 4, kNo, false, true, kNone},
    {Opc::LBNE, "LBNE", kNo, kNo, 4, kNo, false, true, kNone},
    {Opc::LBLO, "LBLO", kNo, kNo, 4, kNo, false, true, kNone},
    {Opc::LBHS, "LBHS", kNo, kNo, 4, kNo, false, true, kNone},
    {Opc::LBHI, "LBHI", kNo, kNo, 4, kNo, false, true, kNone},
    {Opc::LBLS, "LBLS", kNo, kNo, 4, kNo, false, true, kNone},
    {Opc::LBMI, "LBMI", kNo, kNo, 4, kNo, false, true, kNone},
    {Opc::LBPL, "LBPL", kNo, kNo, 4, kNo, false, true, kNone},
    {Opc::BLT, "BLT", kNo, kNo, 2, kNo, false, true, kNone},
    {Opc::BGT, "BGT", kNo, kNo, 2, kNo, false, true, kNone},
    {Opc::BLE, "BLE", kNo, kNo, 2, kNo, false, true, kNone},
    {Opc::BGE, "BGE", kNo, kNo, 2, kNo, false, true, kNone},
    {Opc::BEQ, "BEQ", kNo, kNo, 2, kNo, false, true, kNone},
    {Opc::BNE, "BNE", kNo, kNo, 2, kNo, false, true, kNone},
    {Opc::BLO, "BLO", kNo, kNo, 2, kNo, false, true, kNone},
    {Opc::BHI, "BHI", kNo, kNo, 2, kNo, false, true, kNone},
    {Opc::BLS, "BLS", kNo, kNo, 2, kNo, false, true, kNone},
    {Opc::BHS, "BHS", kNo, kNo, 2, kNo, false, true, kNone},
    {Opc::BMI, "BMI", kNo, kNo, 2, kNo, false, true, kNone},
    {Opc::BPL, "BPL", kNo, kNo, 2, kNo, false, true, kNone},
    {Opc::CMPD, "CMPD", kNo, 4, 4, 3, false, false, kNone},
    {Opc::CLRD, "CLRD", 2, kNo, kNo, kNo, false, false, kDBA},
    {Opc::BRA, "BRA", kNo, kNo, 2, kNo, true, false, kNone},
    {Opc::JMP, "JMP", kNo, kNo, 3, 2, true, false, kNone},
    {Opc::INC, "INC", kNo, kNo, 3, 2, false, false, kNone},
    {Opc::DEC, "DEC", kNo, kNo, 3, 2, false, false, kNone},
    {Opc::CLR, "CLR", kNo, kNo, 3, 2, false, false, kNone},
    {Opc::LEAX, "LEAX", kNo, kNo, kNo, 2, false, false, kNone},
    {Opc::CMPB, "CMPB", kNo, 2, 3, 2, false, false, kNone},
    {Opc::TSTB, "TSTB", 1, kNo, kNo, kNo, false, false, kNone},
    {Opc::TSTA, "TSTA", 1, kNo, kNo, kNo, false, false, kNone},
};
// Catches an enumerator added without a row, or the reverse. Count has to stay the last enumerator
// for this to hold.
static_assert(std::size(kRows) == static_cast<std::size_t>(Opc::Count), "one row per opcode");

// The size check alone would miss two swapped rows: with LDD and SUBD exchanged the count still
// fits, but each lookup would return the other's data. Comparing every row's opcode with its index
// rules that out.
constexpr bool rows_in_order() {
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (static_cast<std::size_t>(kRows[i].opc) != i)
            return false;
    return true;
}
static_assert(rows_in_order(), "kRows follows the Opc enumeration");

// Runs at compile time, so kInfos needs no start-up code and can be used during the initialisation
// of other static objects.
constexpr auto make_infos() {
    std::array<OpcodeInfo, std::size(kRows)> infos{};
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& r = kRows[i];
        // The fields are matched by position. The four sizes are all int, so reordering them in
        // Row or OpcodeInfo alone would still compile and silently mix up the addressing modes.
        infos[i] = {r.opc, r.mnemonic, r.inh, r.imm, r.ext, r.idx, r.jump, r.cond, r.changes};
    }
    return infos;
}
constexpr auto kInfos = make_infos();

// Registers a routine reads its data from (besides the stack), as register masks.
constexpr std::uint16_t kReadsNone = 0;
constexpr std::uint16_t kReadsA = reg::A, kReadsB = reg::B, kReadsD = reg::D, kReadsU = reg::U;
constexpr std::uint16_t kReadsDU = reg::D | reg::U;
// The function exits: X addresses the return address, U the first byte above the arguments.
constexpr std::uint16_t kReadsReturn = reg::X | reg::U;

// Describes a routine from the caller's side: which registers must be loaded before the call and
// whether U can be relied on after it.
struct RoutineRow {
    Rt rt;
    std::string_view name;
    // A register left out here counts as dead at the call, so the instruction that loads it could
    // be dropped. When a routine starts to read another register, its mask has to grow with it.
    std::uint16_t reads;  // registers holding the routine's input
    bool keeps_u;         // U is unchanged afterwards
};

// One row per routine, in the order of the Rt enumeration. What each routine reads is what
// the library's code reads before writing; the hold mode of the buffer relies on it.
constexpr RoutineRow kRoutines[] = {
    {Rt::IMUL, ".IMUL", kReadsD, true},
    {Rt::UMUL, ".UMUL", kReadsD, true},
    {Rt::LMUL, ".LMUL", kReadsNone, false},
    {Rt::DMUL, ".DMUL", kReadsNone, false},
    {Rt::IDIV, ".IDIV", kReadsD, true},
    {Rt::UDIV, ".UDIV", kReadsD, true},
    {Rt::LDIV, ".LDIV", kReadsNone, false},
    {Rt::DDIV, ".DDIV", kReadsNone, false},
    {Rt::IMOD, ".IMOD", kReadsD, true},
    {Rt::UMOD, ".UMOD", kReadsD, true},
    {Rt::LMOD, ".LMOD", kReadsNone, false},
    {Rt::ISHL, ".ISHL", kReadsD, true},
    {Rt::USHL, ".USHL", kReadsD, true},
    {Rt::LSHL, ".LSHL", kReadsD, false},
    {Rt::ISHR, ".ISHR", kReadsD, true},
    {Rt::USHR, ".USHR", kReadsD, true},
    {Rt::LSHR, ".LSHR", kReadsD, false},
    {Rt::LADD, ".LADD", kReadsNone, false},
    {Rt::LSUB, ".LSUB", kReadsNone, false},
    {Rt::DADD, ".DADD", kReadsNone, false},
    {Rt::DSUB, ".DSUB", kReadsNone, false},
    {Rt::LAND, ".LAND", kReadsNone, false},
    {Rt::LOR, ".LOR", kReadsNone, false},
    {Rt::LEOR, ".LEOR", kReadsNone, false},
    {Rt::LMIN, ".LMIN", kReadsNone, false},
    {Rt::LCOM, ".LCOM", kReadsNone, false},
    {Rt::DMIN, ".DMIN", kReadsNone, false},
    {Rt::LCMP, ".LCMP", kReadsNone, false},
    {Rt::DCMP, ".DCMP", kReadsNone, false},
    {Rt::CTOL, ".CTOL", kReadsB, false},
    {Rt::CTOF, ".CTOF", kReadsB, false},
    {Rt::CTOD, ".CTOD", kReadsB, false},
    {Rt::STOL, ".STOL", kReadsB, false},
    {Rt::STOF, ".STOF", kReadsB, false},
    {Rt::STOD, ".STOD", kReadsB, false},
    {Rt::ITOL, ".ITOL", kReadsD, false},
    {Rt::ITOF, ".ITOF", kReadsD, false},
    {Rt::ITOD, ".ITOD", kReadsD, false},
    {Rt::UTOL, ".UTOL", kReadsD, false},
    {Rt::UTOF, ".UTOF", kReadsD, false},
    {Rt::UTOD, ".UTOD", kReadsD, false},
    {Rt::PTOL, ".PTOL", kReadsD, false},
    {Rt::LTOC, ".LTOC", kReadsNone, false},
    {Rt::LTOS, ".LTOS", kReadsNone, false},
    {Rt::LTOI, ".LTOI", kReadsNone, false},
    {Rt::LTOU, ".LTOU", kReadsNone, false},
    {Rt::LTOP, ".LTOP", kReadsNone, false},
    {Rt::LTOF, ".LTOF", kReadsNone, false},
    {Rt::LTOD, ".LTOD", kReadsNone, false},
    {Rt::FTOC, ".FTOC", kReadsNone, false},
    {Rt::FTOS, ".FTOS", kReadsNone, false},
    {Rt::FTOI, ".FTOI", kReadsNone, false},
    {Rt::FTOU, ".FTOU", kReadsNone, false},
    {Rt::FTOL, ".FTOL", kReadsNone, false},
    {Rt::FTOD, ".FTOD", kReadsNone, false},
    {Rt::DTOC, ".DTOC", kReadsNone, false},
    {Rt::DTOS, ".DTOS", kReadsNone, false},
    {Rt::DTOI, ".DTOI", kReadsNone, false},
    {Rt::DTOU, ".DTOU", kReadsNone, false},
    {Rt::DTOL, ".DTOL", kReadsNone, false},
    {Rt::DTOF, ".DTOF", kReadsNone, false},
    {Rt::LD1, ".LD1", kReadsU, false},
    {Rt::LD2, ".LD2", kReadsU, false},
    {Rt::ST1nr, ".ST1nr", kReadsU, false},
    {Rt::ST2nr, ".ST2nr", kReadsU, false},
    {Rt::ST1, ".ST1", kReadsU, false},
    {Rt::ST2, ".ST2", kReadsU, false},
    {Rt::LPRInr, ".LPRInr", kReadsU, false},
    {Rt::FPRInr, ".FPRInr", kReadsU, false},
    {Rt::DPRInr, ".DPRInr", kReadsU, false},
    {Rt::LPRDnr, ".LPRDnr", kReadsU, false},
    {Rt::FPRDnr, ".FPRDnr", kReadsU, false},
    {Rt::DPRDnr, ".DPRDnr", kReadsU, false},
    {Rt::LPSInr, ".LPSInr", kReadsU, false},
    {Rt::FPSInr, ".FPSInr", kReadsU, false},
    {Rt::DPSInr, ".DPSInr", kReadsU, false},
    {Rt::LPSDnr, ".LPSDnr", kReadsU, false},
    {Rt::FPSDnr, ".FPSDnr", kReadsU, false},
    {Rt::DPSDnr, ".DPSDnr", kReadsU, false},
    {Rt::LPRI, ".LPRI", kReadsU, false},
    {Rt::FPRI, ".FPRI", kReadsU, false},
    {Rt::DPRI, ".DPRI", kReadsU, false},
    {Rt::LPRD, ".LPRD", kReadsU, false},
    {Rt::FPRD, ".FPRD", kReadsU, false},
    {Rt::DPRD, ".DPRD", kReadsU, false},
    {Rt::LPSI, ".LPSI", kReadsU, false},
    {Rt::FPSI, ".FPSI", kReadsU, false},
    {Rt::DPSI, ".DPSI", kReadsU, false},
    {Rt::LPSD, ".LPSD", kReadsU, false},
    {Rt::FPSD, ".FPSD", kReadsU, false},
    {Rt::DPSD, ".DPSD", kReadsU, false},
    {Rt::LINK, ".LINK", kReadsA, false},
    {Rt::SWTCH, ".SWTCH", kReadsDU, false},
    {Rt::RET1, ".RET1", kReadsReturn | reg::B, false},
    {Rt::RET2, ".RET2", kReadsReturn | reg::D, false},
    {Rt::RET4, ".RET4", kReadsReturn, false},
    {Rt::RET8, ".RET8", kReadsReturn, false},
};
// Also covers the routine queries below, which index without a range check.
static_assert(std::size(kRoutines) == static_cast<std::size_t>(Rt::Count), "one name per routine");

// Same test as rows_in_order, on the routine table: a swapped pair would give a call the wrong
// name and the wrong input registers.
constexpr bool routines_in_order() {
    for (std::size_t i = 0; i < std::size(kRoutines); ++i)
        if (static_cast<std::size_t>(kRoutines[i].rt) != i)
            return false;
    return true;
}
static_assert(routines_in_order(), "kRoutines follows the Rt enumeration");

// The byte count is the smallest stack release that allows the merge: 4 for most pairs, 8 for ST2
// and the D forms. After .ST1nr a release of 6 qualifies for .ST1, a release of 2 does not. Each
// unmerged routine occurs once, so the first match is the only one.
constexpr RoutineMerge kMerges[] = {
    {Rt::ST1nr, Rt::ST1, 4},   {Rt::ST2nr, Rt::ST2, 8},   {Rt::LPRInr, Rt::LPRI, 4},
    {Rt::FPRInr, Rt::FPRI, 4}, {Rt::DPRInr, Rt::DPRI, 8}, {Rt::LPRDnr, Rt::LPRD, 4},
    {Rt::FPRDnr, Rt::FPRD, 4}, {Rt::DPRDnr, Rt::DPRD, 8}, {Rt::LPSInr, Rt::LPSI, 4},
    {Rt::FPSInr, Rt::FPSI, 4}, {Rt::DPSInr, Rt::DPSI, 8}, {Rt::LPSDnr, Rt::LPSD, 4},
    {Rt::FPSDnr, Rt::FPSD, 4}, {Rt::DPSDnr, Rt::DPSD, 8},
};

// One directed mapping. The reverse direction does not follow from it and needs its own entry.
struct BranchPair {
    Opc from, to;
};

// Maps long forms only; a branch that is already short has no entry. LBRA is included although it
// is unconditional, and goes from 3 bytes to 2, while the conditional ones go from 4 to 2.
constexpr BranchPair kLongToShort[] = {
    {Opc::LBLT, Opc::BLT}, {Opc::LBGE, Opc::BGE}, {Opc::LBGT, Opc::BGT}, {Opc::LBLE, Opc::BLE},
    {Opc::LBEQ, Opc::BEQ}, {Opc::LBNE, Opc::BNE}, {Opc::LBLO, Opc::BLO}, {Opc::LBHS, Opc::BHS},
    {Opc::LBHI, Opc::BHI}, {Opc::LBLS, Opc::BLS}, {Opc::LBRA, Opc::BRA}, {Opc::LBMI, Opc::BMI},
    {Opc::LBPL, Opc::BPL},
};

// Both the short and the long form lead to a long branch, because the inverted branch may get a
// target out of short range; short_branch can shorten it later. Signed conditions pair with signed
// ones (LT with GE) and unsigned with unsigned (LO with HS). Inverting BLT twice gives LBLT, not
// BLT. LBRA, BRA and the MI and PL branches have no entry.
constexpr BranchPair kInverse[] = {
    {Opc::LBLT, Opc::LBGE}, {Opc::BLT, Opc::LBGE}, {Opc::LBGE, Opc::LBLT}, {Opc::BGE, Opc::LBLT},
    {Opc::LBGT, Opc::LBLE}, {Opc::BGT, Opc::LBLE}, {Opc::LBLE, Opc::LBGT}, {Opc::BLE, Opc::LBGT},
    {Opc::LBEQ, Opc::LBNE}, {Opc::BEQ, Opc::LBNE}, {Opc::LBNE, Opc::LBEQ}, {Opc::BNE, Opc::LBEQ},
    {Opc::LBLO, Opc::LBHS}, {Opc::BLO, Opc::LBHS}, {Opc::LBHS, Opc::LBLO}, {Opc::BHS, Opc::LBLO},
    {Opc::LBHI, Opc::LBLS}, {Opc::BHI, Opc::LBLS}, {Opc::LBLS, Opc::LBHI}, {Opc::BLS, Opc::LBHI},
};

// Takes the table as a template parameter, so the array keeps its length and the range loop works
// for both tables.
std::optional<Opc> find_pair(const auto& table, Opc opc) {
    for (const BranchPair& p : table)
        if (p.from == opc)
            return p.to;
    return std::nullopt;
}

}  // namespace

// The opcode must be a real one: Count would index past the end, and no check is made. The
// reference points into a constant table and stays valid for the whole run.
const OpcodeInfo& opcode_info(Opc opc) {
    return kInfos[static_cast<std::size_t>(opc)];
}

// Calls do not count as transfers here, since LBSR and JSR set neither flag.
bool is_transfer(Opc opc) {
    const OpcodeInfo& info = opcode_info(opc);
    return info.jump || info.cond;
}

// The view refers to a string literal, so callers may keep it; ref_text copies it into its own
// string. As with opcode_info, Rt::Count is not a valid argument.
std::string_view routine_name(Rt rt) {
    return kRoutines[static_cast<std::size_t>(rt)].name;
}

// Empty for routines without a merged form, including the merged ones themselves, so a call is
// replaced at most once. The caller still has to compare the actual stack release with the bytes
// field.
std::optional<RoutineMerge> routine_merge(Rt rt) {
    for (const RoutineMerge& m : kMerges)
        if (m.call == rt)
            return m;
    return std::nullopt;
}

std::uint16_t routine_reads(Rt rt) {
    return kRoutines[static_cast<std::size_t>(rt)].reads;
}

bool routine_keeps_u(Rt rt) {
    return kRoutines[static_cast<std::size_t>(rt)].keeps_u;
}

// Tells only whether a short form exists. A short branch reaches from -128 to +127 bytes, and the
// caller has to establish that the target lies within that distance.
std::optional<Opc> short_branch(Opc opc) {
    return find_pair(kLongToShort, opc);
}
// An empty result means the condition cannot be turned round with this table, so the caller has to
// leave the branch as it is.
std::optional<Opc> inverse_branch(Opc opc) {
    return find_pair(kInverse, opc);
}

}  // namespace kgen
