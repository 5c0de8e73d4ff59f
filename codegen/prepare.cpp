// Tree preparation: compare forms for boolean operands, constants and leaves to the right,
// arithmetic in 8 or 16 bits where the result is the same, long and floating constants moved
// into memory.
#include <algorithm>
#include <utility>

#include "codegen/emit.hpp"
#include "codegen/expr.hpp"
#include "codegen/messages.hpp"

namespace kgen {
namespace {

using icode::Op;

constexpr std::uint8_t op_byte(Op o) {
    return static_cast<std::uint8_t>(o);
}

template <class F>
void walk_down(Node*& n, F&& f) {
    if (!n)
        return;
    f(n);
    walk_down(n->left, f);
    walk_down(n->right, f);
}

template <class F>
void walk_up(Node*& n, F&& f) {
    if (!n)
        return;
    walk_up(n->left, f);
    walk_up(n->right, f);
    f(n);
}

// A node replaced by one of its operands: a variable uncovered this way takes the type of the
// value it now stands for (a SYMREF leaf carries no type of its own, and at the root or under
// a COMMA its type chooses the register it is loaded into).
Node* uncovered(const Node* replaced, Node* operand) {
    if (operand->is_symref() && operand->type == 0)
        operand->type = replaced->type;
    return operand;
}

bool is_boolean_form(const Node* n) {
    return n->is_comparison() || n->is_logical();
}

bool is_convert_from(const Node* n, std::uint8_t from) {
    return n->is_convert() && n->op == from;
}
bool is_convert_from_8bit(const Node* n) {
    return n->is_convert() && ty::is_8bit(n->op);
}
bool is_convert_from_int16(const Node* n) {
    return n->is_convert() && ty::is_int16(n->op);
}

bool is_commutative(const Node* n) {
    if (n->kind != NodeKind::Op)
        return false;
    switch (static_cast<Op>(n->op)) {
        case Op::Mul:
        case Op::Add:
        case Op::And:
        case Op::Or:
        case Op::Eor:
        case Op::Eq:
        case Op::Ne:
        case Op::Lt:
        case Op::Gt:
        case Op::Le:
        case Op::Ge:
            return true;
        default:
            return false;
    }
}

std::uint8_t mirrored(std::uint8_t op) {
    switch (static_cast<Op>(op)) {
        case Op::Lt:
            return op_byte(Op::Gt);
        case Op::Gt:
            return op_byte(Op::Lt);
        case Op::Le:
            return op_byte(Op::Ge);
        case Op::Ge:
            return op_byte(Op::Le);
        default:
            return op;
    }
}

bool is_int_number(const Node* n) {
    return n->is_number() && ty::is_int16(n->type);
}
std::uint16_t as_unsigned(const Node* n) {
    return static_cast<std::uint16_t>(n->value);
}

// Leaves go to the right of commutative operators, constants to the right of variables.
void move_leaves_right(Node*& root) {
    walk_down(root, [](Node*& n) {
        if (!is_commutative(n))
            return;
        const bool leaf_before_op = n->left->is_leaf() && !n->right->is_leaf();
        const bool number_before_symbol = n->left->is_number() && n->right->is_symref();
        if (!leaf_before_op && !number_before_symbol)
            return;
        std::swap(n->left, n->right);
        n->op = mirrored(n->op);
    });
}

// ANDAND and OROR operands are compared with zero unless they are already comparisons.
void compare_logical_operands(Context& ctx, Tree& tree, Node*& root) {
    walk_down(root, [&](Node*& n) {
        if (n->is_logical()) {
            if (!is_boolean_form(n->left))
                n->left = fix_node(ctx, tree, n->left, static_cast<std::uint8_t>(n->aux));
            if (!is_boolean_form(n->right))
                n->right = fix_node(ctx, tree, n->right, n->type);
            n->type = ty::Int;
        }
    });
}

// The condition of a QUEST is compared with zero; COMMA leaves take the operand types.
void compare_conditions_and_type_comma_leaves(Context& ctx, Tree& tree, Node*& root) {
    walk_down(root, [&](Node*& n) {
        if (n->is_op(Op::Quest)) {
            if (!is_boolean_form(n->left))
                n->left = fix_node(ctx, tree, n->left, static_cast<std::uint8_t>(n->aux));
        } else if (n->is_op(Op::Comma)) {
            if (n->left->is_leaf())
                n->left->type = static_cast<std::uint8_t>(n->aux);
            if (n->right->is_leaf())
                n->right->type = n->type;
        }
    });
}

// The operand of a NOT is compared with zero unless it is already a comparison.
void compare_not_operands(Context& ctx, Tree& tree, Node*& root) {
    walk_down(root, [&](Node*& n) {
        if (n->is_op(Op::Not)) {
            if (!is_boolean_form(n->left))
                n->left = fix_node(ctx, tree, n->left, n->type);
            n->type = ty::Int;
        }
    });
}

// Long operations whose result is cut to 16 bits are done in 16 bits.
void narrow_truncated_long_arithmetic(Tree& tree, Node*& root) {
    walk_down(root, [&](Node*& n) {
        for (;;) {
            if (!is_convert_from(n, ty::Long) || !ty::is_int16(n->type))
                return;
            Node* m = n->left;
            if (is_convert_from_int16(m) && m->type == ty::Long) {
                n = uncovered(n, m->left);
                continue;
            }
            if (m->is_op(Op::Add) || m->is_op(Op::Sub) || m->is_op(Op::And) || m->is_op(Op::Or) ||
                m->is_op(Op::Eor)) {
                m->left = tree.make_convert(ty::Long, n->type, m->left);
                m->right = tree.make_convert(ty::Long, n->type, m->right);
                m->type = n->type;
                n = m;
            }
            return;
        }
    });
}

// A long constant cut to 16 bits becomes a 16-bit constant.
void fold_truncated_long_constants(Node*& root) {
    walk_down(root, [&](Node*& n) {
        if (is_convert_from(n, ty::Long) && ty::is_int16(n->type) && n->left->is_number()) {
            Node* k = n->left;
            k->type = n->type;
            k->value = n->type == ty::Int ? static_cast<std::int16_t>(k->value)
                                          : static_cast<std::uint16_t>(k->value);
            n = k;
        }
    });
}

// A long comparison of a widened 16-bit value with a constant that fits it, or with another
// value widened from the same type, is done in 16 bits.
void narrow_long_comparisons(Node*& root) {
    walk_down(root, [&](Node*& n) {
        if (!n->is_comparison() || n->type != ty::Long)
            return;
        Node* l = n->left;
        Node* r = n->right;
        if (!is_convert_from_int16(l) || l->type != ty::Long)
            return;
        const std::uint8_t from = l->op;
        if (r->is_number() && r->type == ty::Long) {
            const bool fits = from == ty::Int ? (r->value >= -32768 && r->value <= 32767)
                                              : (r->value >= 0 && r->value <= 65535);
            if (!fits)
                return;
            r->type = from;
            n->type = from;
            n->left = l->left;
        } else if (is_convert_from(r, from) && r->type == ty::Long) {
            n->type = from;
            n->left = l->left;
            n->right = r->left;
        }
    });
}

void switch_section_back(Context& ctx) {
    switch (ctx.section) {
        case ')':
            emit_directive(ctx, Opc::PSCT);
            break;
        case '*':
            emit_directive(ctx, Opc::DSCT);
            break;
        case '+':
            emit_directive(ctx, Opc::PSCT_RO);
            break;
        default:
            break;
    }
}

// Long, float and double constants become labelled data in the read-only section.
void move_wide_constants_to_memory(Context& ctx, const std::shared_ptr<Tree>& tree, Node*& root) {
    walk_down(root, [&](Node*& n) {
        if (!n->is_number())
            return;
        if (n->type != ty::Long && n->type != ty::Float && n->type != ty::Double)
            return;
        Node* copy = tree->make();
        *copy = *n;
        copy->parent = copy->left = copy->right = nullptr;
        const std::uint16_t k = ctx.take_k_label();
        emit_directive(ctx, Opc::PSCT_RO);
        define_label(ctx, k_label(k));
        queue_data(ctx, n->type, copy, tree);
        switch_section_back(ctx);
        n->kind = NodeKind::MemConst;
        n->value = k;
    });
}

bool moves_conversion_down(const Node* m) {
    return m->is_op(Op::Add) || m->is_op(Op::Sub) || m->is_op(Op::And) || m->is_op(Op::Or) ||
           m->is_op(Op::Eor) || m->is_op(Op::Neg) || m->is_op(Op::Compl) ||
           (m->is_op(Op::Shl) && m->right->is_number());
}

// Results cut to 8 bits are computed in 8 bits; an AND with a constant below 256 is typed char.
void narrow_truncated_arithmetic_to_8bit(Tree& tree, Node*& root) {
    walk_down(root, [&](Node*& n) {
        for (;;) {
            if (n->is_convert() && ty::is_int16(n->op) && ty::is_8bit(n->type)) {
                Node* m = n->left;
                const std::uint8_t from = n->op;
                const std::uint8_t to = n->type;
                if (moves_conversion_down(m)) {
                    m->left = tree.make_convert(from, to, m->left);
                    if (m->right && !m->is_op(Op::Shl))
                        m->right = tree.make_convert(from, to, m->right);
                    m->type = to;
                    n = m;
                    return;
                }
                if (m->is_op(Op::Shr) && m->right->is_number() && is_convert_from_8bit(m->left)) {
                    const std::int64_t count = m->right->value;
                    if (from == ty::Unsigned && (count < 0 || count > 8))
                        return;
                    m->type = m->left->op;
                    m->left = m->left->left;
                    n = m;
                    return;
                }
                if (is_convert_from_8bit(m) && m->type == from) {
                    n = uncovered(n, m->left);
                    continue;
                }
                return;
            }
            if (n->is_op(Op::And) && ty::is_int16(n->type) && is_int_number(n->right) &&
                as_unsigned(n->right) < 256) {
                // The left operand has the AND's type (a SYMREF leaf carries no type of its own).
                const std::uint8_t old = n->type;
                n->left = tree.make_convert(old, ty::Char, n->left);
                n->type = ty::Char;
                n = tree.make_convert(ty::Char, old, n);
            }
            return;
        }
    });
}

// *&x is x.
void drop_indirection_of_address(Node*& root) {
    walk_up(root, [](Node*& n) {
        if (n->is_op(Op::Indir) && n->left->is_op(Op::Addr))
            n = uncovered(n, n->left->left);
    });
}

// AND, OR and EOR of widened 8-bit values are done in 8 bits.
void narrow_bitwise_to_8bit(Tree& tree, Node*& root) {
    walk_up(root, [&](Node*& n) {
        if (n->is_convert() && ty::is_int16(n->op) && ty::is_8bit(n->type) &&
            is_convert_from_8bit(n->left)) {
            n = uncovered(n, n->left->left);
            return;
        }
        const bool is_and = n->is_op(Op::And), is_or = n->is_op(Op::Or), is_eor = n->is_op(Op::Eor);
        if (!(is_and || is_or || is_eor) || !ty::is_int16(n->type))
            return;
        Node*& l = n->left;
        Node*& r = n->right;
        const std::uint8_t old = n->type;
        if (is_convert_from_8bit(l) && is_convert_from_8bit(r)) {
            const std::uint8_t a = l->op, b = r->op;
            std::uint8_t narrow = 0;
            if (is_and)
                narrow = (a == ty::Short && b == ty::Short) ? ty::Short : ty::Char;
            if ((is_or || is_eor) && a == b)
                narrow = a;
            if (narrow == 0)
                return;
            l = l->left;
            r = r->left;
            n->type = narrow;
            n = tree.make_convert(narrow, old, n);
            return;
        }
        for (int side = 0; side < 2; ++side) {
            Node*& conv = side == 0 ? l : r;
            Node* other = side == 0 ? r : l;
            if (!is_convert_from_8bit(conv) || !is_int_number(other))
                continue;
            const bool small = as_unsigned(other) < 256;
            const bool fits =
                is_and ? (conv->op == ty::Char || small) : (is_or && conv->op == ty::Char && small);
            if (!fits)
                continue;
            conv = conv->left;
            n->type = ty::Char;
            n = tree.make_convert(ty::Char, old, n);
            return;
        }
    });
}

// A comparison of a widened 8-bit value with a small constant or another one is done in 8 bits.
void narrow_comparisons_to_8bit(Node*& root) {
    walk_down(root, [](Node*& n) {
        if (!n->is_comparison() || !ty::is_int16(n->type) || !is_convert_from_8bit(n->left))
            return;
        const std::uint8_t from = n->left->op;
        // A negative short converted to unsigned lies above every positive one: an ordered
        // unsigned comparison is no signed 8-bit one (equality means the same either way).
        if (from == ty::Short && n->type == ty::Unsigned && !n->is_op(Op::Eq) && !n->is_op(Op::Ne))
            return;
        Node* r = n->right;
        if (is_int_number(r)) {
            const unsigned limit = from == ty::Char ? 255 : 127;
            if (as_unsigned(r) > limit)
                return;
            n->type = from;
            n->left = n->left->left;
        } else if (is_convert_from(r, from)) {
            n->type = from;
            n->left = n->left->left;
            n->right = r->left;
        }
    });
}

// A constant widened from int or unsigned to long, float or double.
bool is_widened_constant(const Node* n) {
    return n->is_convert() && ty::is_int16(n->op) && ty::stack_bytes(n->type) != 0 &&
           n->left->is_number();
}

// The value of a CONVERT to char or short of a widened constant, converted as C converts it at
// each step: to long and then to the low byte; to float or double exactly (a 16-bit value
// fits), then truncated to the target's range as the run-time routines do.
std::int64_t narrowed_constant(const Node* narrow) {
    const Node* widen = narrow->left;
    const std::int64_t raw = widen->left->value;
    const std::int64_t k = widen->op == ty::Int ? std::int64_t{static_cast<std::int16_t>(raw)}
                                                : std::int64_t{static_cast<std::uint16_t>(raw)};
    const bool to_char = narrow->type == ty::Char;
    if (widen->type == ty::Long)
        return to_char ? (k & 0xFF) : std::int64_t{static_cast<std::int8_t>(k & 0xFF)};
    return to_char ? std::clamp<std::int64_t>(k, 0, 255) : std::clamp<std::int64_t>(k, -128, 127);
}

// Constants in 8-bit nodes need no conversion.
void fold_constant_conversions(Tree& tree, Node*& root) {
    walk_down(root, [&](Node*& n) {
        if (n->kind != NodeKind::Op || !ty::is_8bit(n->type))
            return;
        // Dropping the widening alone would leave a 16-bit constant where the long, float or
        // double operand of the narrowing is expected: the whole chain becomes one constant.
        if (n->is_convert() && n->op == n->left->type && is_widened_constant(n->left)) {
            n = tree.make_number(n->type, narrowed_constant(n));
            return;
        }
        for (Node** side : {&n->left, &n->right}) {
            Node* c = *side;
            if (c && c->is_convert() && ty::is_int16(c->op) && c->left->is_number())
                *side = c->left;
        }
    });
}

// x * 1 is x.
void drop_multiply_by_one(Node*& root) {
    walk_up(root, [](Node*& n) {
        if (n->is_op(Op::Mul) && n->type == ty::Int && n->right->is_number() &&
            n->right->type == ty::Int && n->right->value == 1)
            n = uncovered(n, n->left);
    });
}

}  // namespace

Node* fix_node(Context& ctx, Tree& tree, Node* n, std::uint8_t type) {
    Node* left = n;
    Node* zero = nullptr;
    std::uint8_t ne_type = type;
    switch (type) {
        case ty::Char:
        case ty::Short:
            left = tree.make_convert(type, ty::Int, n);
            zero = tree.make_number(ty::Int, 0);
            ne_type = ty::Int;
            break;
        case ty::Int:
            zero = tree.make_number(ty::Int, 0);
            break;
        case ty::Unsigned:
            zero = tree.make_number(ty::Unsigned, 0);
            break;
        case ty::Pointer:
            left = tree.make_convert(ty::Pointer, ty::Unsigned, n);
            zero = tree.make_number(ty::Unsigned, 0);
            ne_type = ty::Unsigned;
            break;
        case ty::Long:
            zero = tree.make_number(ty::Long, 0);
            break;
        case ty::Float:
        case ty::Double:
            if (type == ty::Float)
                left = tree.make_convert(ty::Float, ty::Double, n);
            zero = tree.make_number(ty::Double, 0);
            zero->text = ".0";
            ne_type = ty::Double;
            break;
        default:
            fatal(ctx, msg::kIllegalLeafType);
    }
    return tree.make_op(op_byte(Op::Ne), ne_type, left, zero);
}

Node* prepare(Context& ctx, const std::shared_ptr<Tree>& tree, Node* root) {
    compare_logical_operands(ctx, *tree, root);
    compare_conditions_and_type_comma_leaves(ctx, *tree, root);
    compare_not_operands(ctx, *tree, root);
    move_leaves_right(root);
    narrow_truncated_long_arithmetic(*tree, root);
    fold_truncated_long_constants(root);
    narrow_long_comparisons(root);
    move_wide_constants_to_memory(ctx, tree, root);
    // Narrowing uncovers leaves and constants: they go to the right once more.
    move_leaves_right(root);
    narrow_truncated_arithmetic_to_8bit(*tree, root);
    drop_indirection_of_address(root);
    narrow_bitwise_to_8bit(*tree, root);
    narrow_comparisons_to_8bit(root);
    fold_constant_conversions(*tree, root);
    drop_multiply_by_one(root);
    link_parents(root);
    return root;
}

}  // namespace kgen
