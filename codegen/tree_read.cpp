// Reading an expression's postfix items into a tree.
#include <vector>

#include "codegen/expr.hpp"
#include "codegen/messages.hpp"

namespace kgen {
namespace {

// Rebuilds an expression tree from its postfix items. read_expression pushes leaves on a stack of
// node pointers, and each operator replaces its operands there, so a well-formed expression leaves
// just the root. The nodes live in the tree's deque, which keeps those pointers valid as it grows.
// Parent links are set by link_parents once the shape is final, and input that ends too soon stops
// the run through need.
[[noreturn]] void early_eof(Context& ctx) {
    fatal(ctx, msg::kEarlyEof);
}

template <class T>
T need(Context& ctx, std::optional<T> v) {
    if (!v)
        early_eof(ctx);
    return *v;
}

// Equal types give false, so a conversion from a type to itself does not count as a pair.
bool is_16bit_pair(std::uint8_t from, std::uint8_t to) {
    return from != to && ty::is_16bit(from) && ty::is_16bit(to);
}

}  // namespace

void link_parents(Node* root) {
    if (root == nullptr)
        return;
    // An explicit work list replaces recursion, so a deep tree does not use up the call stack.
    std::vector<Node*> todo{root};
    root->parent = nullptr;
    while (!todo.empty()) {
        Node* n = todo.back();
        todo.pop_back();
        for (Node* child : {n->left, n->right}) {
            if (!child)
                continue;
            child->parent = n;
            todo.push_back(child);
        }
    }
}

std::shared_ptr<Tree> read_expression(Context& ctx, icode::Reader& in, std::uint8_t type,
                                      std::uint8_t& next_kind) {
    auto tree = std::make_shared<Tree>();
    tree->type = type;
    std::vector<Node*> stack;
    for (;;) {
        // Checked before every item, even one that would shrink the stack or end the expression.
        if (stack.size() >= kExprStackMax)
            fatal(ctx, msg::kExpressionTooComplex);
        const std::uint8_t item = need(ctx, in.kind());
        if (!icode::starts_item(item)) {
            // The item that ends the expression has already been consumed, so the caller must
            // continue from next_kind.
            next_kind = item;
            break;
        }
        if (tree->nodes.size() >= kExprNodesMax)
            fatal(ctx, msg::kTreeTooLarge);
        Node* n = tree->make();
        if (item == static_cast<std::uint8_t>(icode::Op::SymRef)) {
            n->kind = NodeKind::SymRef;
            n->aux = need(ctx, in.word());
            stack.push_back(n);
            continue;
        }
        if (item == static_cast<std::uint8_t>(icode::Op::Number)) {
            n->kind = NodeKind::Number;
            n->type = need(ctx, in.byte());
            const icode::TypeInfo* info = icode::type_info(n->type);
            // The type decides how the value is read, so reading cannot go on without it.
            if (!info)
                fatal(ctx, msg::kUnknownNumberType);
            icode::NumberValue v = need(ctx, in.number_value(*info));
            n->value = v.integer;
            n->text = std::move(v.text);
            stack.push_back(n);
            continue;
        }
        if (item == static_cast<std::uint8_t>(icode::Op::Nil)) {
            n->kind = NodeKind::Nil;
            n->type = need(ctx, in.byte());
            stack.push_back(n);
            continue;
        }
        n->op = item;
        // These operators carry a second type byte, stored in aux. The test needs their item codes
        // to stay contiguous.
        const bool two_types = item >= static_cast<std::uint8_t>(icode::Op::AndAnd) &&
                               item <= static_cast<std::uint8_t>(icode::Op::Quest);
        n->type = need(ctx, in.byte());
        if (two_types)
            n->aux = need(ctx, in.byte());
        if (item == static_cast<std::uint8_t>(icode::Op::Not))
            n->aux = n->type;
        const bool unary =
            icode::is_convert_item(item) || item <= static_cast<std::uint8_t>(icode::Op::Arg);
        // A conversion between two different 16-bit types, such as Int to Pointer, is dropped: the
        // operand stays on the stack with its own type. The type byte has been read by now, so the
        // input stays in step; the unlinked node still counts towards kExprNodesMax.
        if (icode::is_convert_item(item) && is_16bit_pair(item, n->type))
            continue;
        if (unary) {
            if (stack.empty())
                fatal(ctx, msg::kMalformedTree);
            n->left = stack.back();
            stack.back() = n;
            continue;
        }
        if (stack.size() < 2)
            fatal(ctx, msg::kMalformedTree);
        // The right operand was pushed last, so it comes off first: items a, b, Sub give a on the
        // left and b on the right.
        n->right = stack.back();
        stack.pop_back();
        n->left = stack.back();
        stack.back() = n;
        // A Nil argument becomes a null right link, so code that walks calls must accept a missing
        // right child.
        if (n->is_op(icode::Op::Call) && n->right->kind == NodeKind::Nil)
            n->right = nullptr;
    }
    // Rejects an empty expression as well as operands that no operator took.
    if (stack.size() != 1)
        fatal(ctx, msg::kMalformedTree);
    tree->root = stack.back();
    link_parents(tree->root);
    return tree;
}

}  // namespace kgen
