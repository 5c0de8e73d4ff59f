// Expression trees in memory: nodes read from an EXPR record, rewritten by preparation and
// given register classes before code is generated.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "icode/icode.hpp"

namespace kgen {

enum class NodeKind : std::uint8_t { Op, SymRef, Number, MemConst, Nil };

struct Node {
    NodeKind kind = NodeKind::Op;
    std::uint8_t type = 0;   // for NOT and comparisons the operand type; for ANDAND, OROR,
                             // COMMA and QUEST the right operand's type
    std::uint16_t aux = 0;   // SYMREF: symbol number; ANDAND, OROR, COMMA, QUEST: left type
    std::int64_t value = 0;  // NUMBER value; memory constant: its .K label number
    std::string text;        // float and double NUMBER: the constant as text
    std::uint8_t op = 0;     // operator nodes: the item byte (1 to 11 for CONVERT)
    std::uint16_t reg = 0;   // register class
    Node* parent = nullptr;
    Node* left = nullptr;
    Node* right = nullptr;
    // INDIR inside OPASSIGN whose address is already in U (or in a stack slot).
    bool address_taken_over = false;
    std::uint16_t saved_address_symbol = 0;  // the stack slot of the saved address, 0: in U
    // The root's value is wanted (RETURN, SWITCH), not only its side effects.
    bool value_used_at_root = false;

    bool is_leaf() const { return kind != NodeKind::Op; }
    bool is_op(icode::Op o) const {
        return kind == NodeKind::Op && op == static_cast<std::uint8_t>(o);
    }
    bool is_convert() const { return kind == NodeKind::Op && icode::is_convert_item(op); }
    // A CONVERT's source type is its item byte; its type is the result type.
    std::uint8_t convert_from() const { return op; }
    bool is_comparison() const {
        return kind == NodeKind::Op && op >= static_cast<std::uint8_t>(icode::Op::Lt) &&
               op <= static_cast<std::uint8_t>(icode::Op::Ne);
    }
    bool is_logical() const { return is_op(icode::Op::AndAnd) || is_op(icode::Op::OrOr); }
    bool is_number() const { return kind == NodeKind::Number; }
    bool is_symref() const { return kind == NodeKind::SymRef; }
};

// Owns the nodes of one expression; nodes stay where they are while the tree is rewritten.
struct Tree {
    std::deque<Node> nodes;
    Node* root = nullptr;
    std::uint8_t type = 0;  // the EXPR record's type byte

    Node* make() { return &nodes.emplace_back(); }
    Node* make_number(std::uint8_t type_code, std::int64_t value) {
        Node* n = make();
        n->kind = NodeKind::Number;
        n->type = type_code;
        n->value = value;
        return n;
    }
    Node* make_op(std::uint8_t op, std::uint8_t type_code, Node* left, Node* right = nullptr) {
        Node* n = make();
        n->op = op;
        n->type = type_code;
        n->left = left;
        n->right = right;
        return n;
    }
    Node* make_convert(std::uint8_t from, std::uint8_t to, Node* operand) {
        return make_op(from, to, operand);
    }
};

// Type helpers over icode's type codes, as the bytes that node fields hold.
namespace ty {
constexpr std::uint8_t code(icode::Type t) {
    return static_cast<std::uint8_t>(t);
}
inline constexpr std::uint8_t Char = code(icode::Type::Char), Short = code(icode::Type::Short),
                              Int = code(icode::Type::Int), Unsigned = code(icode::Type::Unsigned),
                              Long = code(icode::Type::Long), Float = code(icode::Type::Float),
                              Double = code(icode::Type::Double),
                              Pointer = code(icode::Type::Pointer),
                              LabelAddr = code(icode::Type::LabelAddr);
inline bool is_8bit(std::uint8_t t) {
    return t == Char || t == Short;
}
inline bool is_int16(std::uint8_t t) {
    return t == Int || t == Unsigned;
}
inline bool is_16bit(std::uint8_t t) {
    return t == Int || t == Unsigned || t == Pointer;
}
inline int size_of(std::uint8_t t) {
    const icode::TypeInfo* info = icode::type_info(t);
    return info ? info->size : 0;
}
// A code that names the type of a value (char to pointer; a label address is no value type).
inline bool is_value(std::uint8_t t) {
    return t != LabelAddr && icode::type_info(t) != nullptr;
}
// Bytes a value of the type occupies on the stack when it is kept there (4- and 8-byte values).
inline int stack_bytes(std::uint8_t t) {
    return (t == Long || t == Float || t == Double) ? size_of(t) : 0;
}
}  // namespace ty

// Sets every node's parent link below `root` (the root's parent becomes null).
void link_parents(Node* root);

}  // namespace kgen
