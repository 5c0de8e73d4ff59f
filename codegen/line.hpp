// The line record: the unit that passes through the instruction buffer on its way to the
// assembly file (an instruction, label definition or directive, or a queued item).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codegen/opcodes.hpp"

namespace kgen {

struct Node;
struct Tree;
struct SourceFile;

// What a label or an operand names.
enum class RefKind : std::uint8_t {
    None = 0,
    Symbol = 1,   // a symbol written by its name
    Static = 2,   // a numbered static: .T<symbol number>
    IcLabel = 3,  // a label of the intermediate code: .L<n>
    KLabel = 4,   // a label of the code generator: .K<n>
    Routine = 6,  // a run-time routine (operands only)
};

struct Ref {
    RefKind kind = RefKind::None;
    std::uint32_t value = 0;
    bool operator==(const Ref&) const = default;
    explicit operator bool() const { return kind != RefKind::None; }
};

inline Ref ic_label(std::uint32_t n) {
    return {RefKind::IcLabel, n};
}
inline Ref k_label(std::uint32_t n) {
    return {RefKind::KLabel, n};
}
inline Ref routine(Rt rt) {
    return {RefKind::Routine, static_cast<std::uint32_t>(rt)};
}

// Register masks, as in the operands of PSHS, PULS and TFR; also the register classes.
namespace reg {
inline constexpr std::uint16_t X = 1, Y = 2, U = 4, S = 8, PC = 16, A = 32, B = 64, D = 128,
                               DP = 256, CC = 512, STACK4 = 1024, STACK8 = 2048;
}

// The register classes of expression nodes (the same encoding as the masks).
inline constexpr std::uint16_t REGU = reg::U, REGB = reg::B, REGD = reg::D, STACK4 = reg::STACK4,
                               STACK8 = reg::STACK8;

// Which part of a value an immediate or memory operand takes.
inline constexpr std::uint8_t kHighByte = 0, kLowByte = 1, kWhole = 3;

enum class Item : std::uint8_t { Instr, FileMark, EndFileMark, LineMark, StringItem, DataItem };

struct Line {
    Item item = Item::Instr;
    int size = 0;
    Ref label;  // the label this line defines
    Opc opc = Opc::EQU;
    Mode mode = Mode::None;
    Ref operand;              // register mode: operand.value is the first register mask
    std::int32_t offset = 0;  // added to the operand; the immediate value; the index offset
    std::uint16_t reg = 0;    // index register, TFR destination, or the immediate's part
    bool indirect = false;

    // Queued items.
    std::shared_ptr<SourceFile> file;  // FILE, ENDFILE and LINE markers
    std::uint16_t line_number = 0;
    std::vector<std::uint8_t> bytes;  // STRING
    std::uint8_t data_type = 0;       // DATA
    std::shared_ptr<Tree> tree;       // DATA: keeps the value's nodes alive
    const Node* data_value = nullptr;

    bool is_instruction() const { return item == Item::Instr; }
    bool has_label() const { return static_cast<bool>(label); }
};

}  // namespace kgen
