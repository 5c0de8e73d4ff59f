// kgen's instruction sizes against kasm: branch shortening counts on kgen knowing how many
// bytes each line it writes becomes. Every instruction of kgen's opcode table, in each
// addressing mode the table gives it a size for, is written by kgen's own line writer and
// assembled by kasm; the byte count must be the size kgen computes for that line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "assembled.hpp"
#include "codegen/context.hpp"
#include "codegen/opcodes.hpp"
#include "tests/unit/support/scratch_directory.hpp"

namespace {

using kgen::Line;
using kgen::Mode;
using kgen::Opc;

// The operands the lines name, defined for kasm: a static with a 16-bit address, and for
// each transfer a label of its own just after it.
constexpr std::uint16_t kStatic = 5;
const std::string kStaticDefinition = ".T" + std::to_string(kStatic) + "\tEQU\t$1234\n";

constexpr std::uint16_t kIndexRegisters[] = {kgen::reg::X, kgen::reg::Y, kgen::REGU, kgen::reg::S};

Line line_of(Opc opc, Mode mode) {
    Line line;
    line.opc = opc;
    line.mode = mode;
    return line;
}

kgen::Ref static_ref() { return {kgen::RefKind::Static, kStatic}; }

std::vector<Line> inherent_forms(Opc opc) { return {line_of(opc, Mode::Inherent)}; }

std::vector<Line> immediate_forms(Opc opc, int size) {
    std::vector<Line> lines;
    if (opc == Opc::TFR || opc == Opc::PSHS || opc == Opc::PULS) {
        const bool pair = opc == Opc::TFR;
        const std::uint16_t firsts[] = {kgen::reg::A, kgen::REGD};
        const std::uint16_t seconds[] = {kgen::REGB, kgen::reg::X};
        for (int i = 0; i < 2; ++i) {
            Line line = line_of(opc, Mode::Register);
            line.operand.value = pair ? firsts[i] : firsts[i] | seconds[i] | kgen::REGU;
            line.reg = pair ? seconds[i] : 0;
            lines.push_back(line);
        }
        return lines;
    }
    // A 16-bit operand takes the whole symbol; an 8-bit one takes one of its bytes.
    const bool wide = size > 2;
    for (std::int32_t value : {5, -1}) {
        Line line = line_of(opc, Mode::Immediate);
        line.offset = value;
        line.reg = kgen::kWhole;
        lines.push_back(line);
    }
    for (std::uint8_t part : wide ? std::vector<std::uint8_t>{kgen::kWhole}
                                  : std::vector<std::uint8_t>{kgen::kLowByte, kgen::kHighByte}) {
        Line line = line_of(opc, Mode::Immediate);
        line.operand = static_ref();
        line.reg = part;
        lines.push_back(line);
    }
    return lines;
}

std::vector<Line> extended_forms(Opc opc, bool indexed_allowed) {
    std::vector<Line> lines;
    const kgen::OpcodeInfo& info = kgen::opcode_info(opc);
    if (info.jump || info.cond || opc == Opc::LBSR) {
        Line line = line_of(opc, Mode::Extended);
        line.operand = {kgen::RefKind::IcLabel, 0};  // numbered when the piece is made
        lines.push_back(line);
        if (opc != Opc::JMP) return lines;
    }
    // A symbol with an offset, and plain addresses (in and out of the direct page).
    const std::pair<bool, std::int32_t> operands[] = {{true, 0}, {true, 2}, {false, 0x10}, {false, 0xFF00}};
    for (const auto& [named, offset] : operands) {
        Line line = line_of(opc, Mode::Extended);
        if (named) line.operand = static_ref();
        line.offset = offset;
        lines.push_back(line);
        // Indirect through the address: sized as indexed.
        if (indexed_allowed) {
            line.indirect = true;
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<Line> indexed_forms(Opc opc) {
    std::vector<Line> lines;
    for (std::uint16_t index : kIndexRegisters) {
        // Offsets at the edges of the 5-, 8- and 16-bit forms; the size does not depend on
        // the register, so the other registers take one offset of each size.
        const std::vector<std::int32_t> offsets =
            index == kgen::reg::X ? std::vector<std::int32_t>{0, 1, 15, -16, 16, -17, 127, -128, 128, -129, 1000, -1000}
                                  : std::vector<std::int32_t>{0, 5, 100, 1000};
        for (std::int32_t offset : offsets) {
            Line line = line_of(opc, Mode::Indexed);
            line.reg = index;
            line.offset = offset;
            lines.push_back(line);
            line.indirect = true;
            lines.push_back(line);
        }
        Line with_symbol = line_of(opc, Mode::Indexed);
        with_symbol.reg = index;
        with_symbol.operand = static_ref();
        lines.push_back(with_symbol);
        for (std::uint16_t accumulator : {kgen::reg::A, kgen::REGB, kgen::REGD}) {
            Line line = line_of(opc, Mode::AccOffset);
            line.operand.value = accumulator;
            line.reg = index;
            lines.push_back(line);
        }
        for (Mode mode : {Mode::AutoInc, Mode::AutoDec}) {
            for (int step : {1, 2}) {
                Line line = line_of(opc, mode);
                line.reg = index;
                line.offset = step;
                lines.push_back(line);
            }
        }
    }
    return lines;
}

// Every line form of `opc` that kgen gives a size (a size of 0 marks a directive).
std::vector<Line> sized_forms(Opc opc) {
    const kgen::OpcodeInfo& info = kgen::opcode_info(opc);
    std::vector<Line> lines;
    auto add = [&lines](std::vector<Line> more) { lines.insert(lines.end(), more.begin(), more.end()); };
    if (info.inherent > 0) add(inherent_forms(opc));
    if (info.immediate > 0) add(immediate_forms(opc, info.immediate));
    if (info.extended > 0) add(extended_forms(opc, info.indexed > 0));
    if (info.indexed > 0) add(indexed_forms(opc));
    return lines;
}

// Forms for which kgen counts one byte more than kasm writes. They are kept as they are: an
// overcount can only leave a long branch that might have been short, never a short branch
// that cannot reach, and changing kgen's count would change the code it writes. Listing them
// here keeps every other form exact and makes either program's change to them visible.
int known_overcount(const Line& line) {
    // [0,R]: kgen counts an 8-bit offset; kasm uses the postbyte without an offset.
    if (line.mode == Mode::Indexed && line.indirect && !line.operand && line.offset == 0) return 1;
    // A plain address below $100: kgen counts an extended address; kasm uses the direct page.
    if (line.mode == Mode::Extended && !line.indirect && !line.operand && line.offset >= 0 &&
        line.offset <= 0xFF)
        return 1;
    return 0;
}

// kgen's context, writing its lines to a scratch file.
class KgenLines {
public:
    KgenLines() : ctx_(out_, err_) {}

    int size_of(const Line& line) { return kgen::instruction_size(ctx_, line); }

    // The text kgen writes for the line.
    std::string text_of(const Line& line) {
        ctx_.asm_file.open(path_);
        kgen::write_line(ctx_, line);
        ctx_.asm_file.close();
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    const ktest::ScratchDirectory scratch_{"isa-sizes"};
    const std::string path_ = scratch_.path() + "/lines.asm";
    std::ostringstream out_, err_;
    kgen::Context ctx_;
};

// The source piece of one line: kgen's text, then the label a transfer goes to.
std::string piece_of(KgenLines& kgen_lines, Line& line, std::uint32_t label) {
    if (line.operand.kind != kgen::RefKind::IcLabel) return kgen_lines.text_of(line);
    line.operand.value = label;
    return kgen_lines.text_of(line) + ".L" + std::to_string(label) + "\tEQU\t*\n";
}

std::string shown(const std::string& piece) {
    std::string text = piece.substr(0, piece.find('\n'));
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

TEST(Sizes, EveryKgenSizeIsWhatKasmAssembles) {
    KgenLines kgen_lines;
    int forms_checked = 0;
    for (int i = 0; i < static_cast<int>(Opc::Count); ++i) {
        std::vector<Line> lines = sized_forms(static_cast<Opc>(i));
        std::vector<std::string> pieces;
        for (std::size_t k = 0; k < lines.size(); ++k)
            pieces.push_back(piece_of(kgen_lines, lines[k], static_cast<std::uint32_t>(k + 1)));
        const std::vector<isa_test::Assembled> assembled = isa_test::assemble_pieces(kStaticDefinition, pieces);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            SCOPED_TRACE("instruction" + shown(pieces[k]));
            ASSERT_TRUE(assembled[k].clean) << assembled[k].complaint;
            EXPECT_EQ(kgen_lines.size_of(lines[k]),
                      static_cast<int>(assembled[k].bytes.size()) + known_overcount(lines[k]))
                << "kasm wrote " << isa_test::hex_text(assembled[k].bytes);
            ++forms_checked;
        }
    }
    EXPECT_GT(forms_checked, 0);
}

}  // namespace
