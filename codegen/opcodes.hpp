// The opcodes kgen writes (instructions, directives, pseudo instructions) with their sizes per
// addressing mode and the registers they change; the run-time routine names; branch tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kgen {

enum class Opc : std::uint8_t {
    GLOBAL,
    EXTERN,
    PSCT,
    DSCT,
    PSCT_RO,
    EQU,
    BSZ,
    FCC,
    FCB,
    FDB,
    FLC,
    FFC,
    FDC,
    LBRA,
    LEAS,
    ADDD,
    LDD,
    SUBD,
    LDB,
    ANDB,
    ORB,
    EORB,
    ADDB,
    SUBB,
    LDU,
    LEAU,
    LDX,
    LDY,
    STB,
    STD,
    STX,
    STU,
    STY,
    TFR,
    PSHS,
    PULS,
    LBSR,
    JSR,
    CLRA,
    SEX,
    ROLA,
    COMA,
    ASRA,
    LSRA,
    ASLB,
    NEGB,
    COMB,
    RORB,
    CLRB,
    LSRB,
    ASRB,
    ANDA,
    ORA,
    EORA,
    SBCA,
    LDA,
    SUBA,
    LBLT,
    LBGE,
    LBGT,
    LBLE,
    LBEQ,
    LBNE,
    LBLO,
    LBHS,
    LBHI,
    LBLS,
    LBMI,
    LBPL,
    BLT,
    BGT,
    BLE,
    BGE,
    BEQ,
    BNE,
    BLO,
    BHI,
    BLS,
    BHS,
    BMI,
    BPL,
    CMPD,
    CLRD,
    BRA,
    JMP,
    INC,
    DEC,
    CLR,
    LEAX,
    CMPB,
    TSTB,
    TSTA,
    Count
};

// Addressing modes of a line record.
enum class Mode : std::uint8_t {
    None = 0,
    Inherent = 1,
    Immediate = 2,
    Register = 3,
    Extended = 4,
    Indexed = 5,
    AccOffset = 6,
    AutoInc = 7,
    AutoDec = 8
};

// Registers a change of which the register-contents tracking must hear about.
struct Changes {
    bool d = false, u = false, s = false, b = false, a = false, x = false;
};

inline constexpr int kNo = -1;  // addressing mode not allowed

struct OpcodeInfo {
    Opc opc;
    std::string_view mnemonic;
    int inherent, immediate, extended, indexed;  // sizes in bytes, kNo when not allowed
    bool jump;                                   // unconditional transfer
    bool cond;                                   // conditional branch
    Changes changes;
};

const OpcodeInfo& opcode_info(Opc opc);
bool is_transfer(Opc opc);  // jump or conditional branch

// Run-time routines of the library that generated code calls or jumps into.
enum class Rt : std::uint8_t {
    IMUL,
    UMUL,
    LMUL,
    DMUL,
    IDIV,
    UDIV,
    LDIV,
    DDIV,
    IMOD,
    UMOD,
    LMOD,
    ISHL,
    USHL,
    LSHL,
    ISHR,
    USHR,
    LSHR,
    LADD,
    LSUB,
    DADD,
    DSUB,
    LAND,
    LOR,
    LEOR,
    LMIN,
    LCOM,
    DMIN,
    LCMP,
    DCMP,
    CTOL,
    CTOF,
    CTOD,
    STOL,
    STOF,
    STOD,
    ITOL,
    ITOF,
    ITOD,
    UTOL,
    UTOF,
    UTOD,
    PTOL,
    LTOC,
    LTOS,
    LTOI,
    LTOU,
    LTOP,
    LTOF,
    LTOD,
    FTOC,
    FTOS,
    FTOI,
    FTOU,
    FTOL,
    FTOD,
    DTOC,
    DTOS,
    DTOI,
    DTOU,
    DTOL,
    DTOF,
    LD1,
    LD2,
    ST1nr,
    ST2nr,
    ST1,
    ST2,
    LPRInr,
    FPRInr,
    DPRInr,
    LPRDnr,
    FPRDnr,
    DPRDnr,
    LPSInr,
    FPSInr,
    DPSInr,
    LPSDnr,
    FPSDnr,
    DPSDnr,
    LPRI,
    FPRI,
    DPRI,
    LPRD,
    FPRD,
    DPRD,
    LPSI,
    FPSI,
    DPSI,
    LPSD,
    FPSD,
    DPSD,
    LINK,
    SWTCH,
    RET1,
    RET2,
    RET4,
    RET8,
    Count
};

std::string_view routine_name(Rt rt);

// A call followed by a stack release of at least `bytes` may call `merged` instead
// (the buffer's merge_call_with_stack_release rule).
struct RoutineMerge {
    Rt call;
    Rt merged;
    int bytes;
};
std::optional<RoutineMerge> routine_merge(Rt rt);

// The registers (a register mask) a routine takes its input from: a register it reads is not
// dead when the routine is called.
std::uint16_t routine_reads(Rt rt);
// Routines that leave U as it was (the hold mode of the buffer may look past a JSR to them).
bool routine_keeps_u(Rt rt);

// Branch tables: the short form of a long branch, the long inverse of a conditional branch.
std::optional<Opc> short_branch(Opc opc);
std::optional<Opc> inverse_branch(Opc opc);

}  // namespace kgen
