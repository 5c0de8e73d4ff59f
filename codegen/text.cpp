// Line text: the exact characters written for each line record, and instruction sizes.
#include <cstdio>
#include <string>

#include "codegen/context.hpp"
#include "codegen/listing.hpp"
#include "codegen/messages.hpp"
#include "codegen/names.hpp"
#include "codegen/tree.hpp"

namespace kgen {
namespace {

// Writes line records as assembler source text and works out how many bytes each instruction
// takes. write_line picks a writer by the record's item; an instruction's operand comes from
// operand_text, which formats it by addressing mode. instruction_size never looks at that text: it
// derives the size from the opcode table, the mode and the offset, so the two switches over the
// mode have to agree. ContextLineSink passes lines to both paths and keeps the running byte total
// in the context.
constexpr struct {
    std::uint16_t mask;
    const char* name;
} kRegisterNames[] = {
    {reg::X, "X"}, {reg::Y, "Y"}, {REGU, "U"}, {reg::S, "S"},   {reg::PC, "PC"},
    {reg::A, "A"}, {REGB, "B"},   {REGD, "D"}, {reg::DP, "DP"}, {reg::CC, "CC"},
};

// Names come out in table order, not bit order, so a mask of A and X gives "X,A". A row matches on
// any shared bit, and a zero mask gives an empty string.
std::string register_list(std::uint16_t mask) {
    std::string text;
    for (const auto& r : kRegisterNames) {
        if ((mask & r.mask) == 0)
            continue;
        if (!text.empty())
            text += ',';
        text += r.name;
    }
    return text;
}

// The offset after a symbol: always written, with "+" before a non-negative one.
std::string signed_offset(bool has_symbol, std::int32_t offset) {
    // to_string already supplies the minus sign: with a symbol, 0 gives "+0" and -3 gives "-3";
    // without one, 5 stays "5".
    std::string text = std::to_string(offset);
    return (has_symbol && offset >= 0) ? "+" + text : text;
}

std::string operand_text(Context& ctx, const Line& line) {
    const bool has_symbol = static_cast<bool>(line.operand);
    const std::string symbol = has_symbol ? ref_text(ctx, line.operand) : std::string();
    std::string text;
    switch (line.mode) {
        case Mode::Immediate:
            text = "#";
            // For an immediate operand reg holds a byte selector, not a register to print.
            if (line.reg == kLowByte)
                text += '<';
            if (line.reg == kHighByte)
                text += '>';
            text += symbol + signed_offset(has_symbol, line.offset);
            break;
        case Mode::Register:
            // Here operand.value is a register mask. Returning directly skips the bracket step at
            // the end.
            text = register_list(static_cast<std::uint16_t>(line.operand.value));
            // TFR names two registers in a fixed order: the first from the operand, the second
            // from reg. One combined mask would lose that order.
            if (line.opc == Opc::TFR)
                text += "," + register_list(line.reg);
            return text;
        case Mode::Extended:
            // Unlike the indexed form, a zero offset is dropped after a symbol: "sym", "sym+4",
            // "sym-2".
            if (!has_symbol)
                text = std::to_string(line.offset);
            else if (line.offset == 0)
                text = symbol;
            else
                text = symbol + (line.offset > 0 ? "+" : "") + std::to_string(line.offset);
            break;
        case Mode::Indexed:
            text = symbol + signed_offset(has_symbol, line.offset) + "," + register_list(line.reg);
            break;
        case Mode::AccOffset:
            text = register_list(static_cast<std::uint16_t>(line.operand.value)) + "," +
                   register_list(line.reg);
            break;
        case Mode::AutoInc:
            // offset carries the step, not a displacement: 2 gives "0,X++", any other value
            // "0,X+".
            text = "0," + register_list(line.reg) + (line.offset == 2 ? "++" : "+");
            break;
        case Mode::AutoDec:
            text = std::string("0,") + (line.offset == 2 ? "--" : "-") + register_list(line.reg);
            break;
        default:
            return text;
    }
    return line.indirect ? "[" + text + "]" : text;
}

void write_instruction(Context& ctx, const Line& line) {
    std::string text;
    // EQU binds the label to the current location, "*". Symbol and static labels also get the
    // symbol's name as trailing text, left empty when the lookup finds nothing.
    if (line.opc == Opc::EQU) {
        text = ref_text(ctx, line.label) + "\tEQU\t*";
        if (line.label.kind == RefKind::Symbol || line.label.kind == RefKind::Static) {
            const Symbol* sym = ctx.lookup(static_cast<std::uint16_t>(line.label.value));
            text += "\t\t" + (sym ? sym->name : std::string());
        }
        text += "\t\n";
    } else {
        // The section name takes the label column, so a label on such a line is not written.
        if (line.opc == Opc::PSCT_RO)
            text = "romdata";
        else if (line.has_label())
            text = ref_text(ctx, line.label);
        text += "\t";
        text += opcode_info(line.opc).mnemonic;
        // Depends on the enumerator order of Mode: modes that sort before Immediate are written
        // without an operand.
        if (line.mode >= Mode::Immediate)
            text += "\t" + operand_text(ctx, line);
        text += "\n";
    }
    ctx.asm_file << text;
}

// Code 39, the apostrophe, is left out because it delimits the FCC string. Codes from 123 up are
// also written as numbers.
bool printable(std::uint8_t c) {
    return (c >= 32 && c <= 38) || (c >= 40 && c <= 122);
}

void write_string(Context& ctx, const std::vector<std::uint8_t>& bytes) {
    // The empty check keeps size() - 1 from wrapping around. An empty vector still produces the
    // closing zero byte.
    const std::size_t body = bytes.empty() ? 0 : bytes.size() - 1;  // without the NUL
    std::size_t i = 0;
    while (i < body) {
        if (printable(bytes[i])) {
            std::string run;
            // Runs stop at 20 characters, so 45 printable bytes become FCC lines of 20, 20 and 5.
            while (i < body && printable(bytes[i]) && run.size() < 20)
                run += static_cast<char>(bytes[i++]);
            ctx.asm_file << "\tFCC\t'" << run << "'\n";
        } else {
            // The byte is printed as a signed number: 200 appears as -56.
            ctx.asm_file << "\tFCB\t" << static_cast<int>(static_cast<std::int8_t>(bytes[i++]))
                         << "\n";
        }
    }
    ctx.asm_file << "\tFCB\t0\n";
}

}  // namespace

int instruction_size(Context& ctx, const Line& line) {
    const OpcodeInfo& info = opcode_info(line.opc);
    // kNo marks a mode the opcode does not have. Starting from it means a mode that selects no
    // column is rejected as well.
    int column = kNo;
    int extra = 0;
    switch (line.mode) {
        case Mode::None:
        case Mode::Inherent:
            column = info.inherent;
            break;
        case Mode::Immediate:
        case Mode::Register:
            column = info.immediate;
            break;
        case Mode::Extended:
            // An indirect extended operand is encoded as an indexed one, followed by a two-byte
            // address.
            if (line.indirect) {
                column = info.indexed;
                extra = 2;
            } else {
                column = info.extended;
            }
            break;
        case Mode::Indexed: {
            column = info.indexed;
            const std::int32_t off = line.offset;
            const bool has_symbol = static_cast<bool>(line.operand);
            // Offsets from -16 to 15 fit in the postbyte itself, but the indirect form has no such
            // short encoding. So 15 adds 0 bytes, or 1 when indirect; 16 adds 1 and 128 adds 2. A
            // symbol's value is not known here, so it takes the full two bytes.
            if (!has_symbol && !line.indirect && off >= -16 && off <= 15)
                extra = 0;
            else if (!has_symbol && off >= -128 && off <= 127)
                extra = 1;
            else
                extra = 2;
            break;
        }
        case Mode::AccOffset:
        case Mode::AutoInc:
        case Mode::AutoDec:
            column = info.indexed;
            break;
    }
    if (column == kNo) {
        ctx.out << msg::kOperationField << static_cast<int>(line.opc) << msg::kModeField
                << static_cast<int>(line.mode) << msg::kIndirectField << (line.indirect ? 10 : 9)
                << "\n";
        fatal_unflushed(ctx, msg::kIllegalAddressingMode);
    }
    // A zero column means the line occupies no bytes, so extra is ignored too.
    return column == 0 ? 0 : column + extra;
}

void write_line(Context& ctx, const Line& line) {
    switch (line.item) {
        case Item::Instr:
            write_instruction(ctx, line);
            break;
        case Item::StringItem:
            write_string(ctx, line.bytes);
            break;
        case Item::DataItem:
            write_data_item(ctx, line.data_type, line.data_value);
            break;
        case Item::FileMark:
            write_file_marker(ctx, line.file);
            break;
        case Item::EndFileMark:
            write_endfile_marker(ctx, line.file);
            break;
        case Item::LineMark:
            write_line_marker(ctx, line.file, line.line_number);
            break;
    }
}

int ContextLineSink::size_of(const Line& line) {
    return instruction_size(ctx_, line);
}

void ContextLineSink::write(const Line& line) {
    write_line(ctx_, line);
    // Uses the size stored in the record, without recomputing it. The total is 16 bits wide and
    // wraps: 65535 plus 2 gives 1.
    ctx_.byte_total = static_cast<std::uint16_t>(ctx_.byte_total + line.size);
}

void ContextLineSink::fail(std::string_view message) {
    fatal_unflushed(ctx_, message);
}

}  // namespace kgen
