// Building typed expression nodes: leaves, conversions, decay, the usual arithmetic
// conversions, pointer arithmetic, the binary operators' checks and the assignment rules.
#include "front/compiler.hpp"
#include "front/messages.hpp"
#include "icode/icode.hpp"

namespace kfront {

using icode::Op;

// The value is cut to 16 signed bits, so 32767 stays and 40000 becomes -25536. Sizes passed in
// here are cut in the same way.
NodePtr Compiler::make_int(std::int32_t v) {
    auto n = std::make_unique<Node>();
    n->cls = NodeClass::Constant;
    n->type = basic(kInt);
    n->value = static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    return n;
}

NodePtr Compiler::make_leaf(Symbol* s) {
    auto n = std::make_unique<Node>();
    n->cls = NodeClass::Symbol;
    n->symbol = s;
    // A symbol without a type counts as int, so the leaf's type is never null. A label names a
    // place in the code, so it cannot be assigned to.
    n->type = s->type ? s->type : basic(kInt);
    n->lvalue = s->storage != kLabel;
    return n;
}

// Folds int constant operands in 16-bit signed arithmetic. Division and remainder by 0, the
// overflowing -32768 / -1 and shift counts outside 0 to 15 are left to the generated code.
static bool fold_ints(std::uint8_t o, std::int32_t a, std::int32_t b, std::int32_t& r) {
    // Keeps the low 16 bits and reads them as signed: 32767 + 1 gives -32768. Sums and products
    // are formed in 64 bits, so they cannot overflow before this cut.
    auto s16 = [](std::int64_t v) {
        return static_cast<std::int32_t>(static_cast<std::int16_t>(static_cast<std::uint16_t>(v)));
    };
    switch (static_cast<Op>(o)) {
        case Op::Mul:
            r = s16(static_cast<std::int64_t>(a) * b);
            return true;
        case Op::Div:
            // -32768 / -1 would be 32768, which 16 signed bits cannot hold. Returning false keeps
            // the operator node.
            if (b == 0 || (a == -32768 && b == -1))
                return false;
            r = s16(a / b);
            return true;
        case Op::Mod:
            if (b == 0 || (a == -32768 && b == -1))
                return false;
            r = s16(a % b);
            return true;
        case Op::Add:
            r = s16(static_cast<std::int64_t>(a) + b);
            return true;
        case Op::Sub:
            r = s16(static_cast<std::int64_t>(a) - b);
            return true;
        case Op::Shl:
            if (b < 0 || b > 15)
                return false;
            // The left operand is made unsigned first, so that no negative value is shifted. For
            // -1 << 1 this is 65535 * 2 = 131070, whose low 16 bits read as -2.
            r = s16(static_cast<std::int64_t>(static_cast<std::uint16_t>(a)) << b);
            return true;
        case Op::Shr:
            if (b < 0 || b > 15)
                return false;
            r = s16(a >> b);  // arithmetic: the sign propagates
            return true;
        case Op::And:
            r = s16(a & b);
            return true;
        case Op::Or:
            r = s16(a | b);
            return true;
        case Op::Eor:
            r = s16(a ^ b);
            return true;
        case Op::Lt:
            r = a < b;
            return true;
        case Op::Gt:
            r = a > b;
            return true;
        case Op::Le:
            r = a <= b;
            return true;
        case Op::Ge:
            r = a >= b;
            return true;
        case Op::Eq:
            r = a == b;
            return true;
        case Op::Ne:
            r = a != b;
            return true;
        default:
            return false;
    }
}

// Two int constants that fold_ints() can combine give a new constant, and both operands are freed.
// Otherwise the result is an operator node with the left operand's type. Callers that need another
// type must set it afterwards, and must expect either kind of node back.
NodePtr Compiler::make_node(std::uint8_t o, NodePtr l, NodePtr r) {
    std::int32_t folded;
    if (is_int_constant(l.get()) && is_int_constant(r.get()) &&
        fold_ints(o, l->value, r->value, folded))
        return make_int(folded);
    auto n = std::make_unique<Node>();
    n->op = o;
    n->type = l ? l->type : basic(kInt);
    n->left = std::move(l);
    n->right = std::move(r);
    track(n.get());
    return n;
}

// An operator's depth is one more than that of its deeper operand, so operands must be attached
// before the call. The limit also bounds the recursive walks over a tree, such as clone() and
// Emitter::items().
Node* Compiler::track(Node* n) {
    int depth = 0;
    if (n->left)
        depth = n->left->depth;
    if (n->right && n->right->depth > depth)
        depth = n->right->depth;
    n->depth = depth + 1;
    if (n->depth > kExpressionDepthMax)
        diag.fatal(msg::kExpressionTooComplex, false);
    return n;
}

NodePtr Compiler::make_unary(std::uint8_t o, NodePtr l, Type* t) {
    // Constants are changed in place and keep their own type; t is used only when a new node is
    // built.
    if (l->cls == NodeClass::Constant) {
        if (o == op(Op::Neg) && l->type->kind == kInt) {
            // The cut to 16 bits makes the negation of -32768 come out as -32768 again.
            l->value = static_cast<std::int16_t>(static_cast<std::uint16_t>(-l->value));
            return l;
        }
        if (o == op(Op::Compl) && l->type->kind == kInt) {
            l->value = static_cast<std::int16_t>(~l->value);
            return l;
        }
        if (o == op(Op::Neg) && l->type->kind == kLong) {
            // Subtracting in unsigned arithmetic wraps for the lowest 32-bit value, where a signed
            // negation would overflow.
            l->value = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(l->value));
            return l;
        }
        if (o == op(Op::Neg) && l->type->kind == kDouble && !l->text.empty()) {
            // The first character of the text is the sign position: it switches between a minus
            // and a blank, so the length does not change.
            l->text[0] = l->text[0] == '-' ? ' ' : '-';
            return l;
        }
    }
    auto n = std::make_unique<Node>();
    n->op = o;
    n->type = t;
    n->left = std::move(l);
    track(n.get());
    return n;
}

// Returns the node untouched if it already has the kind. Otherwise the new node keeps the source
// type code in op and the target in type, the pair that Emitter::items() writes. Constants are not
// folded here, and is_converted_zero() relies on finding the int 0 under the conversion.
NodePtr Compiler::convert(Kind k, NodePtr n) {
    if (n->type->kind == k)
        return n;
    auto c = std::make_unique<Node>();
    c->is_convert = true;
    c->op = type_code(n->type);
    // For a pointer target the base comes from the operand's type. An integer has no pointed-to
    // type to offer, so casts and assignments put their own pointer type in afterwards.
    c->type = k == kPointer ? pointer_to(n->type->base) : basic(k);
    c->left = std::move(n);
    track(c.get());
    return c;
}

// Arrays, and functions not being called, become pointers to their element or to themselves.
NodePtr Compiler::decay(NodePtr n) {
    if (!n)
        return n;
    Kind k = n->type->kind;
    if (k != kArray && k != kFunction)
        return n;
    // Kept in undecayed, from which sizeof later gets the size of the whole array.
    Type* original = n->type;
    if (n->cls == NodeClass::Operator && !n->is_convert && n->op == op(Op::Indir) && n->left) {
        // *p for a pointer to an array or a function designates the object at p: its address
        // is p itself, not the word stored there.
        NodePtr address = std::move(n->left);
        n = std::move(address);
    } else if (n->cls == NodeClass::Symbol) {
        // A symbol's storage is reached through an explicit Addr node. Other nodes of array or
        // function type, apart from the dereference above, are only given the new type.
        auto a = std::make_unique<Node>();
        a->op = op(Op::Addr);
        a->type = n->type;
        a->left = std::move(n);
        track(a.get());
        n = std::move(a);
    }
    n->lvalue = false;
    // An array of char becomes a pointer to char, whereas a function becomes a pointer to the
    // whole function type.
    n->type = pointer_to(k == kArray ? original->base : original);
    n->undecayed = original;
    return n;
}

// Only char, short and float are widened; int, unsigned, long, double, pointers and the error type
// come back unchanged.
NodePtr Compiler::promote(NodePtr n) {
    Kind k = n->type->kind;
    if (k == kChar || k == kShort)
        return convert(kInt, std::move(n));
    if (k == kFloat)
        return convert(kDouble, std::move(n));
    return n;
}

void Compiler::usual_conversions(NodePtr& l, NodePtr& r) {
    l = promote(std::move(l));
    r = promote(std::move(r));
    Kind a = l->type->kind, b = r->type->kind;
    // After promotion many pairs already agree. Otherwise the first match of double, long,
    // unsigned decides: char with unsigned gives unsigned, and unsigned with long gives long. A
    // pair in which none of the three occurs is left alone.
    if (a == b)
        return;
    Kind target;
    if (a == kDouble || b == kDouble)
        target = kDouble;
    else if (a == kLong || b == kLong)
        target = kLong;
    else if (a == kUnsigned || b == kUnsigned)
        target = kUnsigned;
    else
        return;
    // An operand with the error type has already been reported, so neither side is converted.
    if (a != kErrorType && b != kErrorType) {
        l = convert(target, std::move(l));
        r = convert(target, std::move(r));
    }
}

// The integral operand is scaled by the size of the pointed-to type; the result has the
// pointer's type and the operands stay in source order.
NodePtr Compiler::pointer_arithmetic(std::uint8_t o, NodePtr l, NodePtr r) {
    bool left_is_pointer = is_pointer_like(l->type) && l->type->kind == kPointer;
    // p and i are references to the parameters, so the moves below empty l and r. The pointer's
    // type is therefore saved before p is moved.
    NodePtr& p = left_is_pointer ? l : r;
    NodePtr& i = left_is_pointer ? r : l;
    Type* pointer_type = p->type;
    NodePtr size = make_int(size_of(pointer_type->base));
    // The size is brought to the same type as the index, so a long index is multiplied in long.
    // For p + 3 with 4-byte elements, 3 * 4 folds to 12 and the node is p + 12.
    usual_conversions(i, size);
    NodePtr scaled = make_node(op(Op::Mul), std::move(i), std::move(size));
    if (scaled->type->kind == kLong)
        scaled = convert(kPointer, std::move(scaled));
    NodePtr n = left_is_pointer ? make_node(o, std::move(p), std::move(scaled))
                                : make_node(o, std::move(scaled), std::move(p));
    // Needed above all when the pointer is on the right, since make_node() then took the type of
    // the scaled integer.
    n->type = pointer_type;
    return n;
}

// Marks a tree whose operands were rejected. The tree is still returned, so the parser can carry
// on with a node that has a type.
static NodePtr error_typed(NodePtr n, Type* error) {
    n->type = error;
    return n;
}

// The binary operators of the levels "|" to "*", shared with the compound assignments.
NodePtr Compiler::build_binary(int token, NodePtr l, NodePtr r) {
    // Operands may arrive as arrays or functions but must not be null. Decaying an operand twice
    // does no harm, as the result is a pointer and passes through.
    l = decay(std::move(l));
    r = decay(std::move(r));
    Type* err = basic(kErrorType);
    switch (token) {
        case kTokBar:
        case kTokCaret:
        case kTokAmp: {
            std::uint8_t o = token == kTokBar     ? op(Op::Or)
                             : token == kTokCaret ? op(Op::Eor)
                                                  : op(Op::And);
            if (!is_integral(l->type) || !is_integral(r->type)) {
                diag.error_at(msg::kBadBitwise);
                return error_typed(make_node(o, std::move(l), std::move(r)), err);
            }
            usual_conversions(l, r);
            return make_node(o, std::move(l), std::move(r));
        }
        case kTokShl:
        case kTokShr: {
            std::uint8_t o = token == kTokShl ? op(Op::Shl) : op(Op::Shr);
            if (!is_integral(l->type) || !is_integral(r->type)) {
                diag.error_at(msg::kBadShift);
                return error_typed(make_node(o, std::move(l), std::move(r)), err);
            }
            // The operands of a shift are not brought to a common type. The count becomes int on
            // its own, and the result has the promoted left type, so a long shifted by an int
            // stays long.
            l = promote(std::move(l));
            r = convert(kInt, std::move(r));
            return make_node(o, std::move(l), std::move(r));
        }
        case kTokPlus:
        case kTokMinus: {
            std::uint8_t o = token == kTokPlus ? op(Op::Add) : op(Op::Sub);
            bool lp = l->type->kind == kPointer, rp = r->type->kind == kPointer;
            if (is_arithmetic(l->type) && is_arithmetic(r->type)) {
                usual_conversions(l, r);
                return make_node(o, std::move(l), std::move(r));
            }
            // Addition takes the pointer on either side, but subtraction only on the left: an
            // integer minus a pointer ends in the error below.
            if (token == kTokPlus && ((lp && is_integral(r->type)) || (rp && is_integral(l->type))))
                return pointer_arithmetic(o, std::move(l), std::move(r));
            if (token == kTokMinus && lp && is_integral(r->type))
                return pointer_arithmetic(o, std::move(l), std::move(r));
            if (token == kTokMinus && lp && rp && same_type(l->type, r->type)) {
                // The size is read before the operands are moved away. The difference is in bytes
                // and is divided by it: two pointers to 4-byte elements that lie 12 bytes apart
                // give 3.
                int size = size_of(l->type->base);
                NodePtr diff = make_node(o, std::move(l), std::move(r));
                // make_node() gave the difference the left operand's pointer type; it must be int
                // before it is divided.
                diff->type = basic(kInt);
                NodePtr n = make_node(op(Op::Div), std::move(diff), make_int(size));
                n->type = basic(kInt);
                return n;
            }
            diag.error_at(msg::kBadAddSub);
            return error_typed(make_node(o, std::move(l), std::move(r)), err);
        }
        case kTokStar:
        case kTokSlash:
        case kTokPercent: {
            std::uint8_t o = token == kTokStar    ? op(Op::Mul)
                             : token == kTokSlash ? op(Op::Div)
                                                  : op(Op::Mod);
            if (!is_arithmetic(l->type) || !is_arithmetic(r->type)) {
                diag.error_at(msg::kArithmeticRequired);
                return error_typed(make_node(o, std::move(l), std::move(r)), err);
            }
            // Reached only by arithmetic operands, so a double operand of % gets this message and
            // a pointer gets the one above.
            if (token == kTokPercent && (!is_integral(l->type) || !is_integral(r->type))) {
                diag.error_at(msg::kIntegralRequired);
                return error_typed(make_node(o, std::move(l), std::move(r)), err);
            }
            usual_conversions(l, r);
            return make_node(o, std::move(l), std::move(r));
        }
        // The levels of the parser pass only comparison tokens beyond those handled above.
        default:
            return build_comparison(token, std::move(l), std::move(r));
    }
}

// Recognises what usual_conversions() makes of an int 0 compared with an unsigned operand: a
// conversion to unsigned with the constant 0 beneath it. A zero that is unsigned without a
// conversion does not match.
static bool is_converted_zero(const Node* n) {
    return n->is_convert && n->type->kind == kUnsigned && is_int_constant(n->left.get()) &&
           n->left->value == 0;
}

NodePtr Compiler::build_comparison(int token, NodePtr l, NodePtr r) {
    l = decay(std::move(l));
    r = decay(std::move(r));
    bool equality = token == kTokEq || token == kTokNe;
    std::uint8_t o;
    switch (token) {
        case kTokEq:
            o = op(Op::Eq);
            break;
        case kTokNe:
            o = op(Op::Ne);
            break;
        case kTokLt:
            o = op(Op::Lt);
            break;
        case kTokGt:
            o = op(Op::Gt);
            break;
        case kTokLe:
            o = op(Op::Le);
            break;
        default:
            o = op(Op::Ge);
            break;
    }
    bool lp = l->type->kind == kPointer, rp = r->type->kind == kPointer;
    // An integer compared with a pointer takes the pointer's kind, so p == 0 compares two
    // pointers. Types that cannot be compared are reported, and the node is still built below.
    if (lp && is_integral(r->type) && r->type->kind != kErrorType) {
        r = convert(kPointer, std::move(r));
    } else if (rp && is_integral(l->type) && l->type->kind != kErrorType) {
        l = convert(kPointer, std::move(l));
    } else if ((lp && is_floating(r->type) && r->type->kind != kErrorType) ||
               (rp && is_floating(l->type) && l->type->kind != kErrorType)) {
        diag.error_at(msg::kIllegalTypeCombination);
    } else if (is_scalar(l->type) && is_scalar(r->type)) {
        usual_conversions(l, r);
    } else {
        diag.error_at(equality ? msg::kBadEquality : msg::kBadRelational);
    }
    // Unsigned values are never below zero, so an ordering test against 0 is either settled in
    // advance or a plain test for zero. Equality tests are meaningful and skip this part.
    if (!equality && l->type->kind == kUnsigned &&
        (is_converted_zero(l.get()) || is_converted_zero(r.get()))) {
        diag.warning_at(msg::kDegenerateUnsigned);
        bool zero_left = is_converted_zero(l.get());
        // The operands are sorted into the tested value and the zero, because either may stand on
        // the left in the source.
        NodePtr u = zero_left ? std::move(r) : std::move(l);
        NodePtr zero = zero_left ? std::move(l) : std::move(r);
        // 0 < u and u > 0 test u != 0; u <= 0 and 0 >= u test u == 0; u < 0 is always false
        // and u >= 0 always true.
        bool never = (!zero_left && token == kTokLt) || (zero_left && token == kTokGt);
        bool always = (!zero_left && token == kTokGe) || (zero_left && token == kTokLe);
        bool nonzero = (zero_left && token == kTokLt) || (!zero_left && token == kTokGt);
        NodePtr n;
        if (never || always) {
            // The comma keeps the evaluation of u, with its side effects, and then yields the
            // fixed answer: f() < 0 becomes f(), 0.
            n = make_node(op(Op::Comma), std::move(u), make_int(always ? 1 : 0));
        } else {
            // The zero ends up on the right whichever way the source had it: 0 < u becomes u != 0.
            n = make_node(nonzero ? op(Op::Ne) : op(Op::Eq), std::move(u), std::move(zero));
        }
        n->type = basic(kInt);
        return n;
    }
    NodePtr n = make_node(o, std::move(l), std::move(r));
    // The operand type came from make_node(). The result is an int, while Emitter::items() still
    // finds the compared type on the left operand.
    n->type = basic(kInt);
    return n;
}

// The value is converted to the target; ASSIGN(value, target) has the value's type.
NodePtr Compiler::build_assign(NodePtr target, NodePtr value) {
    value = decay(std::move(value));
    Type* t = target->type;
    Type* v = value->type;
    // The target's type decides the conversion. Integers go into pointers and pointers into
    // integers without a message, and two pointers of any types are accepted with the value
    // unchanged.
    if ((is_arithmetic(t) && is_arithmetic(v)) || (is_integral(t) && v->kind == kPointer)) {
        // A target with the error type has been reported before, so the value is converted to its
        // own kind, which leaves it as it is.
        value = convert(t->kind == kErrorType ? v->kind : t->kind, std::move(value));
    } else if (t->kind == kPointer && is_integral(v)) {
        value = convert(kPointer, std::move(value));
        value->type = t;
    } else if (t->kind == kPointer && v->kind == kPointer) {
    } else {
        diag.error_at(msg::kBadAssignType);
    }
    // Built directly, with the value on the left, so the post-order walk writes the value before
    // the target. After a type error the node is still made, and the caller gets a usable tree.
    auto n = std::make_unique<Node>();
    n->op = op(Op::Assign);
    n->type = value->type;
    n->left = std::move(value);
    n->right = std::move(target);
    track(n.get());
    return n;
}

}  // namespace kfront
