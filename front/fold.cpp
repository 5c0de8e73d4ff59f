// Folding of a finished expression: address forms collapse and constant offsets combine.
#include "front/compiler.hpp"
#include "icode/icode.hpp"

namespace kfront {

using icode::Op;

namespace {

bool is_op(const Node* n, Op o) {
    return n && n->cls == NodeClass::Operator && !n->is_convert &&
           n->op == static_cast<std::uint8_t>(o);
}

}  // namespace

NodePtr Compiler::fold_tree(NodePtr n) {
    if (!n || n->cls != NodeClass::Operator)
        return n;
    n->left = fold_tree(std::move(n->left));
    n->right = fold_tree(std::move(n->right));
    // ADDR of an operator node, as the left operand, is that node with the ADDR's type.
    if (is_op(n->left.get(), Op::Addr) && n->left->left &&
        n->left->left->cls == NodeClass::Operator && !is_op(n->left->left.get(), Op::Indir)) {
        Type* t = n->left->type;
        NodePtr inner = std::move(n->left->left);
        inner->type = t;
        n->left = std::move(inner);
    }
    // ADDR(INDIR(x)) is x.
    if (is_op(n.get(), Op::Addr) && is_op(n->left.get(), Op::Indir) && n->left->left) {
        Type* t = n->type;
        NodePtr x = std::move(n->left->left);
        x->type = t;
        return x;
    }
    if (is_op(n.get(), Op::Add)) {
        // ADD(ADD(x, c1), c2) is ADD(x, c1 + c2).
        if (is_int_constant(n->right.get()) && is_op(n->left.get(), Op::Add) &&
            is_int_constant(n->left->right.get())) {
            std::int32_t sum = n->left->right->value + n->right->value;
            NodePtr x = std::move(n->left->left);
            n->left = std::move(x);
            n->right = make_int(sum);
        }
        // ADD(x, 0) is x.
        if (is_int_constant(n->right.get()) && n->right->value == 0 && n->left) {
            Type* t = n->type;
            NodePtr x = std::move(n->left);
            x->type = t;
            return x;
        }
    }
    return n;
}

}  // namespace kfront
