/*
 * Turns symbols, label references and initialiser trees into the text the assembler reads. For a
 * data item, write_data_item picks the directive from the item's type, and value_text walks the
 * tree, passing numbers to number_text and names to spell_name. Instruction operands go through
 * ref_text, which shares spell_name, so a symbol is spelt alike in both places. valid_initializer
 * accepts just the trees that value_text can write in full, so the two must change together;
 * write_data_item itself checks nothing.
 */
#include "codegen/names.hpp"

#include <string_view>

#include "codegen/context.hpp"
#include "codegen/tree.hpp"

namespace kgen {
namespace {

// Names the assembler reads as registers.
constexpr std::string_view kRegisterWords[] = {
    "A", "a", "B",  "b",  "X",   "x",   "CC", "cc", "D", "d", "DP", "dp",
    "P", "p", "PC", "pc", "PCR", "pcr", "S",  "s",  "U", "u", "Y",  "y",
};

// Ties a type code to its directive. With low_byte set, the value is written behind a "<", so a
// Char item of 65 becomes FCB <65.
struct DataDirective {
    std::uint8_t type;
    const char* directive;
    bool low_byte;
};

constexpr DataDirective kDataDirectives[] = {
    {ty::Char, "FCB", true},      {ty::Short, "FCB", true},    {ty::Int, "FDB", false},
    {ty::Unsigned, "FDB", false}, {ty::Long, "FLC", false},    {ty::Float, "FFC", false},
    {ty::Double, "FDC", false},   {ty::Pointer, "FDB", false}, {ty::LabelAddr, "FDB", false},
};

const DataDirective* data_directive(std::uint8_t type) {
    for (const auto& d : kDataDirectives)
        if (d.type == type)
            return &d;
    // A null result means the type has no directive: valid_data_type reports it as invalid, while
    // write_data_item falls back to FDB.
    return nullptr;
}

// The node's own type decides how the stored value is read, not the type of the data item. A
// stored 65535 prints as 65535 for Unsigned but as -1 for Int, and floating types reuse the text
// kept in the node.
std::string number_text(const Node* n) {
    switch (n->type) {
        case ty::Unsigned:
        case ty::Pointer:
            return std::to_string(static_cast<std::uint16_t>(n->value));
        case ty::Long:
            return std::to_string(static_cast<std::int32_t>(n->value));
        case ty::Float:
        case ty::Double:
            return n->text;
        case ty::LabelAddr:
            return ".L" + std::to_string(static_cast<std::uint16_t>(n->value));
        case ty::Int:
            return std::to_string(static_cast<std::int16_t>(n->value));
        default:
            return std::to_string(n->value);
    }
}

std::string value_text(Context& ctx, const Node* n) {
    if (n == nullptr)
        return "0";
    switch (n->kind) {
        case NodeKind::Number:
            return number_text(n);
        case NodeKind::SymRef: {
            const Symbol* sym = ctx.lookup(n->aux);
            // A numbered static is written by its symbol number, so its name is not used: number
            // 12 gives .T12.
            if (sym && sym->cls == SymClass::NumberedStatic)
                return ".T" + std::to_string(n->aux);
            return sym ? spell_name(sym->name) : std::string();
        }
        case NodeKind::Op:
            // Both sides are written in order without parentheses: a symbol tab plus the number 4
            // gives tab+4.
            if (n->is_op(icode::Op::Add) || n->is_op(icode::Op::Sub))
                return value_text(ctx, n->left) + (n->is_op(icode::Op::Add) ? "+" : "-") +
                       value_text(ctx, n->right);
            // Address-of and conversions add nothing to the text, so the operand below them stands
            // for the whole.
            return value_text(ctx, n->left);
        default:
            return "0";
    }
}

}  // namespace

std::string spell_name(const std::string& name) {
    // Without a space, find returns npos and the limit of 8 wins: "counter_one" becomes
    // "counter_".
    std::string text = name.substr(0, std::min(name.find(' '), std::size_t{8}));
    // The comparison follows the cut and is case-sensitive, so "pc" becomes ".pc" while "Pc"
    // stays. The dot can make a name of at most four characters here.
    for (std::string_view word : kRegisterWords)
        if (text == word)
            return "." + text;
    return text;
}

std::string ref_text(Context& ctx, const Ref& ref) {
    switch (ref.kind) {
        case RefKind::Symbol: {
            const Symbol* sym = ctx.lookup(static_cast<std::uint16_t>(ref.value));
            return sym ? spell_name(sym->name) : std::string();
        }
        case RefKind::Static:
            return ".T" + std::to_string(ref.value);
        case RefKind::IcLabel:
            return ".L" + std::to_string(ref.value);
        case RefKind::KLabel:
            return ".K" + std::to_string(ref.value);
        case RefKind::Routine:
            return std::string(routine_name(static_cast<Rt>(ref.value)));
        case RefKind::None:
            break;
    }
    return std::string();
}

void write_data_item(Context& ctx, std::uint8_t type, const Node* value) {
    const DataDirective* d = data_directive(type);
    ctx.asm_file << '\t' << (d ? d->directive : "FDB") << '\t' << (d && d->low_byte ? "<" : "")
                 << value_text(ctx, value) << '\n';
}

bool valid_initializer(Context& ctx, const Node* n) {
    // An absent value is refused here, although value_text would write it as 0.
    if (n == nullptr)
        return false;
    switch (n->kind) {
        case NodeKind::Number:
            return true;
        case NodeKind::SymRef:
            return ctx.lookup(n->aux) != nullptr;
        case NodeKind::Op:
            if (n->is_op(icode::Op::Add) || n->is_op(icode::Op::Sub))
                return valid_initializer(ctx, n->left) && valid_initializer(ctx, n->right);
            if (n->is_op(icode::Op::Addr) || n->is_convert())
                return valid_initializer(ctx, n->left);
            return false;
        default:
            return false;
    }
}

bool valid_data_type(std::uint8_t type) {
    return data_directive(type) != nullptr;
}

}  // namespace kgen
