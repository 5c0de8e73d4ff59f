// The expression parser: one function per precedence level, from the comma operator down to
// primary expressions.
#include "front/compiler.hpp"
#include "front/guards.hpp"
#include "front/messages.hpp"
#include "icode/icode.hpp"

namespace kfront {

using icode::Op;

namespace {

// Unused slots hold -1. binary_level() compares the current token with all four, so an operator
// token must not have that value.
struct BinaryLevel {
    std::array<int, 4> tokens;
};

// "|", "^", "&", equality, relational, shift, additive, multiplicative.
constexpr BinaryLevel kLevels[] = {
    {{kTokBar, -1, -1, -1}},
    {{kTokCaret, -1, -1, -1}},
    {{kTokAmp, -1, -1, -1}},
    {{kTokEq, kTokNe, -1, -1}},
    {{kTokLt, kTokGt, kTokLe, kTokGe}},
    {{kTokShl, kTokShr, -1, -1}},
    {{kTokPlus, kTokMinus, -1, -1}},
    {{kTokStar, kTokSlash, kTokPercent, -1}},
};
// The levels run from the loosest binding to the tightest; binary_level() goes one index deeper
// for its operands and reaches unary_expression() at this count.
constexpr int kLevelCount = static_cast<int>(std::size(kLevels));

// Maps an assigning operator to the plain operator token that build_binary() expects, so x += 2
// gets the same type checks as x + 2.
struct CompoundAssign {
    int token;
    int binary;
};

constexpr CompoundAssign kCompound[] = {
    {kTokPlusAssign, kTokPlus},   {kTokMinusAssign, kTokMinus},     {kTokStarAssign, kTokStar},
    {kTokSlashAssign, kTokSlash}, {kTokPercentAssign, kTokPercent}, {kTokShlAssign, kTokShl},
    {kTokShrAssign, kTokShr},     {kTokAndAssign, kTokAmp},         {kTokEorAssign, kTokCaret},
    {kTokOrAssign, kTokBar},
};

// Deep copy of a tree, sharing only the symbols and types it points to. A field added to Node must
// be copied here too, or compound assignments lose it on the operand side.
NodePtr clone(const Node* n) {
    if (!n)
        return nullptr;
    auto c = std::make_unique<Node>();
    c->type = n->type;
    c->lvalue = n->lvalue;
    c->cls = n->cls;
    c->symbol = n->symbol;
    c->value = n->value;
    c->text = n->text;
    c->op = n->op;
    c->is_convert = n->is_convert;
    c->undecayed = n->undecayed;
    c->depth = n->depth;
    c->left = clone(n->left.get());
    c->right = clone(n->right.get());
    return c;
}

}  // namespace

// Stops in front of the token without consuming it, and gives up at the end of the input.
void Compiler::skip_to(int token) {
    while (tok() != token && !at_end())
        consume();
}

// A null node means that no operand was found. The constant 1 takes its place, so callers can use
// the result without a null test. The fixed site makes all callers count as one, so nested levels
// that miss an operand at the same token report it once.
NodePtr Compiler::missing_operand(NodePtr n) {
    if (n)
        return n;
    diag.error_at(msg::kMissingExpr, Site{"missing operand", 1});
    return make_int(1);
}

// Reports and returns false, but leaves the node usable, so callers may go on building. With skip
// set, the rest of the statement is passed over up to the semicolon.
bool Compiler::require_lvalue(const Node* n, bool skip) {
    if (n->lvalue)
        return true;
    diag.error_at(msg::kLvalueRequired, Site{"lvalue", 1});
    if (skip)
        skip_to(kTokSemi);
    return false;
}

// Decay comes first, so that folding sees pointers in place of arrays and functions. Null, for an
// absent expression, passes through.
NodePtr Compiler::finish_expression(NodePtr n) {
    if (!n)
        return n;
    return fold_tree(decay(std::move(n)));
}

NodePtr Compiler::expression() {
    ExpressionScope scope(types_);
    return finish_expression(raw_expression());
}

// comma: assignment ("," assignment)*
NodePtr Compiler::raw_expression() {
    ExpressionScope scope(types_);
    NodePtr n = assignment_expression();
    if (!n)
        return n;
    while (tok() == kTokComma) {
        consume();
        NodePtr next = assignment_expression();
        // A comma with nothing after it is accepted without a message: the value so far is kept
        // and the loop looks for another comma.
        if (!next)
            continue;
        next = decay(std::move(next));
        n = decay(std::move(n));
        // The type is read before next is moved into the node. It has to be set by hand because
        // make_node() takes the left operand's type, while a comma expression has the type of its
        // right one.
        Type* t = next->type;
        n = make_node(op(Op::Comma), std::move(n), std::move(next));
        n->type = t;
    }
    return n;
}

// assignment: conditional (assign-op assignment)?
NodePtr Compiler::assignment_expression() {
    ExpressionScope scope(types_);
    NodePtr left = conditional_expression();
    if (!left)
        return left;
    int t = tok();
    const CompoundAssign* compound = nullptr;
    for (const CompoundAssign& c : kCompound)
        if (c.token == t)
            compound = &c;
    if (t != kTokAssign && !compound)
        return left;
    consume();
    // An array turns into a pointer that is no lvalue here, so assigning to an array is reported
    // by the next line.
    left = decay(std::move(left));
    require_lvalue(left.get(), false);
    // The recursion makes assignment group to the right: in a = b = 3 the right side is the whole
    // of b = 3.
    NodePtr right = missing_operand(assignment_expression());
    if (!compound)
        return build_assign(std::move(left), std::move(right));
    // The target is needed twice, as an operand and as the destination, and a node has one owner,
    // hence the copy. x += 2 becomes OpAssign with the value x + 2 on the left and x on the right.
    NodePtr copy = clone(left.get());
    NodePtr value = build_binary(compound->binary, std::move(copy), std::move(right));
    NodePtr assign = build_assign(std::move(left), std::move(value));
    assign->op = op(Op::OpAssign);
    return assign;
}

// conditional: logical-or ("?" logical-or ":" conditional)?
NodePtr Compiler::conditional_expression() {
    NodePtr cond = logical_or();
    if (!cond || tok() != kTokQuestion)
        return cond;
    consume();
    cond = decay(std::move(cond));
    NodePtr a = decay(missing_operand(logical_or()));
    if (tok() == kTokColon)
        consume();
    else
        diag.error_at(msg::kMissingColonCond);
    NodePtr b = decay(missing_operand(conditional_expression()));
    // The result type is settled in this order: arithmetic operands are brought to a common type,
    // two pointers must have the same type, and a pointer pairs with the int constant 0. Anything
    // else is an error, and the result gets the error type so that parsing goes on.
    Type* result;
    if (is_arithmetic(a->type) && is_arithmetic(b->type)) {
        usual_conversions(a, b);
        result = a->type;
    } else if (a->type->kind == kPointer && b->type->kind == kPointer &&
               same_type(a->type, b->type)) {
        result = a->type;
    } else if (a->type->kind == kPointer && is_int_constant(b.get()) && b->value == 0) {
        result = a->type;
    } else if (b->type->kind == kPointer && is_int_constant(a.get()) && a->value == 0) {
        result = b->type;
    } else {
        diag.error_at(msg::kIllegalOperandType);
        result = basic(kErrorType);
    }
    // With a constant condition only the chosen alternative is kept, and the other is dropped
    // after its types have been checked. For 0 ? a : b the result is b.
    if (is_int_constant(cond.get())) {
        // The selected alternative takes the result type (so 0 ? p : 0 is a pointer constant).
        NodePtr selected = cond->value != 0 ? std::move(a) : std::move(b);
        selected->type = result;
        return selected;
    }
    // Quest has three operands but a node has two, so the alternatives hang under a Colon node.
    // fold_ints() handles neither operator, so constant alternatives stay as they are.
    NodePtr colon = make_node(op(Op::Colon), std::move(a), std::move(b));
    colon->type = result;
    NodePtr quest = make_node(op(Op::Quest), std::move(cond), std::move(colon));
    quest->type = result;
    return quest;
}

// logical-or: logical-and ("||" logical-and)*
NodePtr Compiler::logical_or() {
    NodePtr n = logical_and();
    if (!n)
        return n;
    while (tok() == kTokOrOr) {
        consume();
        n = decay(std::move(n));
        NodePtr r = decay(missing_operand(logical_and()));
        if (!is_scalar(n->type) || !is_scalar(r->type))
            diag.error_at(msg::kBadOrOr);
        n = make_node(op(Op::OrOr), std::move(n), std::move(r));
        // make_node() copied the left operand's type, which may be a pointer or a double; the
        // truth value is an int.
        n->type = basic(kInt);
    }
    return n;
}

// logical-and: bitwise-or ("&&" bitwise-or)*
NodePtr Compiler::logical_and() {
    NodePtr n = binary_level(0);
    if (!n)
        return n;
    // Same scheme as logical_or(), one level tighter: a || b && c puts the AndAnd node under the
    // OrOr node.
    while (tok() == kTokAndAnd) {
        consume();
        n = decay(std::move(n));
        NodePtr r = decay(missing_operand(binary_level(0)));
        if (!is_scalar(n->type) || !is_scalar(r->type))
            diag.error_at(msg::kBadAndAnd);
        n = make_node(op(Op::AndAnd), std::move(n), std::move(r));
        n->type = basic(kInt);
    }
    return n;
}

// binary levels from "|" to "*": operand (operator operand)*
NodePtr Compiler::binary_level(int level) {
    if (level >= kLevelCount)
        return unary_expression();
    NodePtr n = binary_level(level + 1);
    if (!n)
        return n;
    for (;;) {
        int t = tok();
        bool found = false;
        for (int candidate : kLevels[level].tokens)
            if (candidate == t)
                found = true;
        if (!found)
            return n;
        consume();
        NodePtr r = missing_operand(binary_level(level + 1));
        n = build_binary(t, std::move(n), std::move(r));
    }
}

// unary: ("*" | "&" | "-" | "!" | "~" | "++" | "--") unary | cast | sizeof | postfix
NodePtr Compiler::unary_expression() {
    // Prefix operators, casts and sizeof all recurse through this function, so the guard here sees
    // each nested level.
    NestingGuard guard(*this);
    int t = tok();
    // An operand that starts with anything but an identifier withdraws the permission; an
    // identifier leaves the flag as it was.
    if (t != kTokIdent)
        labels_allowed_ = false;
    switch (t) {
        case kTokStar:
        case kTokAmp:
        case kTokMinus:
        case kTokNot:
        case kTokTilde:
        case kTokInc:
        case kTokDec:
            break;
        case kTokCastOpen:
            return cast_expression();
        case kTokSizeof:
            return sizeof_expression();
        default:
            return postfix_expression();
    }
    consume();
    // The decay turns an array into a pointer to its first element, so * needs no case of its own
    // for arrays.
    NodePtr n = decay(missing_operand(unary_expression()));
    switch (t) {
        case kTokStar: {
            if (!is_pointer_like(n->type))
                diag.error_at(msg::kBadUnaryType);
            // Only a pointer or an already erroneous type may supply the base. After the error
            // above, or without a base, the result gets the error type, so its type is never null.
            Type* base = n->type->kind == kPointer || n->type->kind == kErrorType
                             ? n->type->base
                             : basic(kErrorType);
            NodePtr r = make_unary(op(Op::Indir), std::move(n), base ? base : basic(kErrorType));
            r->lvalue = true;
            return r;
        }
        case kTokAmp: {
            // The address of a struct-like object is built as Addr plus 0, with the pointer type
            // set on both nodes. No lvalue test is made on this path.
            if (is_aggregate(n->type)) {
                Type* p = pointer_to(n->type);
                NodePtr a = make_unary(op(Op::Addr), std::move(n), p);
                NodePtr r = make_node(op(Op::Add), std::move(a), make_int(0));
                r->type = p;
                return r;
            }
            require_lvalue(n.get(), false);
            Type* p = pointer_to(n->type);
            return make_unary(op(Op::Addr), std::move(n), p);
        }
        case kTokMinus:
        case kTokNot:
        case kTokTilde: {
            bool ok = t == kTokTilde ? is_integral(n->type) : is_scalar(n->type);
            if (!ok)
                diag.error_at(msg::kBadUnaryType);
            // The operand is widened before the operator is applied, so negating a char gives an
            // int.
            n = promote(std::move(n));
            if (t == kTokNot)
                return make_unary(op(Op::Not), std::move(n), basic(kInt));
            Type* type = n->type;
            return make_unary(t == kTokMinus ? op(Op::Neg) : op(Op::Compl), std::move(n), type);
        }
        default: {
            require_lvalue(n.get(), true);
            // The step is counted in bytes: for a pointer to a 6-byte object ++ adds 6, for other
            // operands 1. The size is read before n is moved into the node.
            NodePtr amount =
                n->type->kind == kPointer ? make_int(size_of(n->type->base)) : make_int(1);
            NodePtr r = make_node(t == kTokInc ? op(Op::PreInc) : op(Op::PreDec), std::move(n),
                                  std::move(amount));
            return r;
        }
    }
}

// cast: cast-opener type-name ")" unary
NodePtr Compiler::cast_expression() {
    consume();
    std::unique_ptr<Symbol> name = type_name();
    require_rparen();
    Type* target = name->type;
    NodePtr n = decay(missing_operand(unary_expression()));
    Type* v = n->type;
    if ((is_arithmetic(target) && is_arithmetic(v)) ||
        (is_integral(target) && v->kind == kPointer)) {
        n = convert(target->kind, std::move(n));
    } else if (target->kind == kPointer && is_integral(v)) {
        n = convert(kPointer, std::move(n));
        // convert() derives its pointer type from the operand, so the type named in the cast
        // replaces it.
        n->type = target;
    } else if (target->kind == kPointer && v->kind == kPointer) {
        // Between pointers no conversion node is needed; only the type on the operand changes.
        n->type = target;
    } else {
        diag.error_at(msg::kBadConversion);
    }
    // The node may still be the operand itself, when the kinds already agree, so its lvalue mark
    // has to be cleared.
    n->lvalue = false;
    return n;
}

// sizeof: "sizeof" cast-opener type-name ")" | "sizeof" unary
NodePtr Compiler::sizeof_expression() {
    consume();
    if (tok() == kTokCastOpen) {
        consume();
        std::unique_ptr<Symbol> name = type_name();
        require_rparen();
        return make_int(size_of(name->type));
    }
    // The operand is parsed only for its type; its tree is freed on return and no code comes from
    // it.
    NodePtr n = missing_operand(unary_expression());
    // undecayed holds the type from before decay(), so a 10-byte array still gives 10 and not the
    // size of a pointer.
    Type* t = n->undecayed ? n->undecayed : n->type;
    if (n->cls == NodeClass::Operator && n->op == op(Op::Add) && n->left &&
        n->left->type->kind == kPointer && n->left->type->base &&
        n->left->type->base->kind == kArray)
        t = n->left->type->base;
    return make_int(size_of(t));
}

int Compiler::integer_constant_expression() {
    // The label state belongs to the surrounding statement. Both flags are saved, the constant is
    // parsed with labels off, and the state is put back before the result is looked at.
    bool allowed = labels_allowed_, seen = label_seen_;
    labels_allowed_ = false;
    NodePtr n = expression();
    labels_allowed_ = allowed;
    label_seen_ = seen;
    // An absent expression gives 0 without a message, while one that is not an int constant is
    // reported and gives 1.
    if (!n)
        return 0;
    if (!is_int_constant(n.get())) {
        diag.error_at(msg::kIntegerValueRequired);
        return 1;
    }
    return n->value;
}

}  // namespace kfront
