// Expression tree nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "front/types.hpp"
#include "icode/icode.hpp"

namespace kfront {

enum class NodeClass : std::uint8_t { Constant = 17, Symbol = 19, Operator = 21 };

struct Node {
    Type* type = nullptr;
    bool lvalue = false;
    NodeClass cls = NodeClass::Operator;
    Symbol* symbol = nullptr;
    std::int32_t value = 0;  // int (16-bit, sign-extended) or long constant
    std::string text;        // double constant: its text
    std::uint8_t op = 0;     // operator code, or for CONVERT the operand's type code
    bool is_convert = false;
    int depth = 1;
    Type* undecayed = nullptr;  // an array that decay turned into a pointer (for sizeof)
    std::unique_ptr<Node> left, right;
};

using NodePtr = std::unique_ptr<Node>;

inline std::uint8_t op(icode::Op o) {
    return static_cast<std::uint8_t>(o);
}

inline bool is_int_constant(const Node* n) {
    return n && n->cls == NodeClass::Constant && n->type->kind == kInt;
}

}  // namespace kfront
