// Postfix operators: calls, subscripts, member access, and "++" and "--" after an operand.
#include "front/compiler.hpp"
#include "front/guards.hpp"
#include "front/messages.hpp"
#include "icode/icode.hpp"

namespace kfront {

using icode::Op;

// postfix: primary ( "(" args ")" | "[" expression "]" | "." name | "->" name | "++" | "--" )*
NodePtr Compiler::postfix_expression() {
    // A missing operand is handed back as null for the caller to deal with. Past this test the
    // loop and its helpers use n->type without checking n.
    NodePtr n = primary_expression();
    if (!n)
        return n;
    // True only for the operator directly after the primary. member() needs it: in a.b.c the first
    // "." has to take the address of a, while the second already gets an address from element().
    bool first = true;
    for (;;) {
        switch (tok()) {
            case kTokLParen:
                n = call(std::move(n));
                break;
            case kTokLBracket:
                n = subscript(std::move(n));
                break;
            case kTokDot:
                n = member(std::move(n), false, first);
                break;
            case kTokArrow:
                n = member(std::move(n), true, first);
                break;
            case kTokInc:
            case kTokDec: {
                // Kept because consume() moves on, and tok() would no longer tell "++" from "--".
                int t = tok();
                consume();
                n = decay(std::move(n));
                require_lvalue(n.get(), true);
                // A pointer moves by the size of what it points to, so with a 4-byte base type p++
                // adds 4; other operands change by 1. Worked out in its own statement, since n is
                // moved away in the next one.
                NodePtr amount =
                    n->type->kind == kPointer ? make_int(size_of(n->type->base)) : make_int(1);
                n = make_node(t == kTokInc ? op(Op::PostInc) : op(Op::PostDec), std::move(n),
                              std::move(amount));
                break;
            }
            default:
                return n;
        }
        first = false;
    }
}

NodePtr Compiler::call(NodePtr function) {
    consume();  // "("
    if (function->type->kind != kFunction) {
        diag.error_at(msg::kCallNonFunction);
        skip_to(kTokRParen);
        if (tok() == kTokRParen)
            consume();
        function->type = basic(kErrorType);
        function->lvalue = false;
        return function;
    }
    NodePtr list;
    while (tok() != kTokRParen && !at_end()) {
        // Must look before assignment_expression() consumes the name. Only the first token is
        // tested, so an argument that merely starts with a label is refused too.
        bool label_arg = tok() == kTokIdent && [&] {
            Symbol* s = findsym(cur().ident, kOrdinary);
            return s && s->storage == kLabel;
        }();
        NodePtr a = assignment_expression();
        if (a) {
            if (label_arg)
                diag.error_at(msg::kIllegalParamType);
            a = promote(decay(std::move(a)));
            Type* t = a->type;
            NodePtr arg = make_unary(op(Op::Arg), std::move(a), t);
            if (!list) {
                list = std::move(arg);
            } else {
                // The list leans to the left: f(a, b, c) becomes Comma(Comma(Arg a, Arg b), Arg
                // c). Each Comma takes the type of its last argument, and a single argument has no
                // Comma.
                list = make_node(op(Op::Comma), std::move(list), std::move(arg));
                list->type = t;
            }
        }
        if (tok() == kTokComma) {
            consume();
        } else if (tok() != kTokRParen) {
            diag.error_at(msg::kMissingComma);
        }
    }
    // A call without arguments gets a Nil node, so Call has a right operand in either case.
    if (!list) {
        list = std::make_unique<Node>();
        list->op = op(Op::Nil);
        list->type = basic(kInt);
    }
    // Read before function is moved into the node. A function type with no base type counts as
    // returning int.
    Type* result = function->type->base ? function->type->base : basic(kInt);
    NodePtr n = make_node(op(Op::Call), std::move(function), std::move(list));
    n->type = result;
    require_rparen();
    return n;
}

// After "[", "." and "->": a scalar element is an lvalue through INDIR; an aggregate stays in
// address form, and an array decays.
static NodePtr element(Compiler& c, NodePtr address, Type* element_type) {
    if (is_scalar(element_type)) {
        NodePtr n =
            c.make_unary(static_cast<std::uint8_t>(Op::Indir), std::move(address), element_type);
        n->lvalue = true;
        return n;
    }
    // The node still computes an address but bears the aggregate's type; no INDIR is put on it.
    // member() recognises this form by its Add operator.
    address->type = element_type;
    address->lvalue = false;
    return c.decay(std::move(address));
}

NodePtr Compiler::subscript(NodePtr array) {
    consume();  // "["
    array = decay(std::move(array));
    bool ok = is_pointer_like(array->type);
    if (!ok)
        diag.error_at(msg::kBadSubscript);
    NodePtr index = decay(missing_operand(raw_expression()));
    if (!is_integral(index->type))
        diag.error_at(msg::kIntegralSubscript);
    // Also taken before the move: array is empty once the sum has been built.
    Type* element_type = array->type->kind == kPointer ? array->type->base : basic(kErrorType);
    NodePtr sum;
    if (ok && array->type->kind == kPointer && is_integral(index->type)) {
        sum = pointer_arithmetic(op(Op::Add), std::move(array), std::move(index));
    } else {
        // Bad operands still make an Add node, with the error type, so the bracket is consumed and
        // the caller gets a usable tree.
        sum = make_node(op(Op::Add), std::move(array), std::move(index));
        sum->type = basic(kErrorType);
        element_type = basic(kErrorType);
    }
    if (tok() == kTokRBracket)
        consume();
    else
        diag.error_at(msg::kMissingRBracket);
    return element(*this, std::move(sum), element_type ? element_type : basic(kErrorType));
}

NodePtr Compiler::member(NodePtr left, bool arrow, bool first_postfix) {
    consume();  // "." or "->"
    Type* aggregate = nullptr;
    if (arrow) {
        left = decay(std::move(left));
        if (left->type->kind == kPointer && left->type->base && is_aggregate(left->type->base)) {
            aggregate = left->type->base;
        } else if (left->type->kind != kErrorType) {
            diag.error_at(msg::kStructPointerRequired);
            skip_to(kTokSemi);
            left->type = basic(kErrorType);
            return left;
        }
    } else {
        if (left->type->kind != kErrorType && !is_aggregate(left->type)) {
            diag.error_at(msg::kNotStruct);
            skip_to(kTokSemi);
            left->type = basic(kErrorType);
            return left;
        }
        aggregate = left->type->kind == kErrorType ? nullptr : left->type;
        // An aggregate that element() left as an Add is an address already. Taking Addr of it
        // would be one level too many, even where "." is the first operator after the operand.
        bool address_form =
            left->cls == NodeClass::Operator && left->op == op(Op::Add) && is_aggregate(left->type);
        if (first_postfix && !address_form) {
            if (!require_lvalue(left.get(), true)) {
                left->type = basic(kErrorType);
                return left;
            }
            Type* p = pointer_to(left->type);
            left = make_unary(op(Op::Addr), std::move(left), p);
        }
    }
    if (tok() != kTokIdent) {
        diag.error_at(msg::kIdentifierRequired);
        left->type = basic(kErrorType);
        return left;
    }
    // Copied, since consume() replaces the current token.
    Name name = cur().ident;
    consume();
    // The owner must match, so two structures can each have a member x with its own offset and
    // type.
    Symbol* found = symbols_.newest_if(name, kTagsAndMembers, [&](const Symbol& s) {
        return s.is_member && s.owner == aggregate;
    });
    Symbol* other = nullptr;
    if (!found)
        other =
            symbols_.newest_if(name, kTagsAndMembers, [](const Symbol& s) { return s.is_member; });
    // aggregate is null when the left side already has the error type. Then neither message is
    // given and the error type just passes on.
    if (!found && other && aggregate) {
        diag.name_warning_at(name, msg::kNotMemberWarning);
        found = other;
    }
    if (!found) {
        if (aggregate)
            diag.name_error_at(name, msg::kNotMember);
        left->type = basic(kErrorType);
        return left;
    }
    // The offset is added as it stands, without the pointer_arithmetic() call that subscript()
    // makes: a member with number 4 lies 4 past the start of the structure.
    NodePtr sum = make_node(op(Op::Add), std::move(left), make_int(found->number));
    return element(*this, std::move(sum), found->type);
}

}  // namespace kfront
