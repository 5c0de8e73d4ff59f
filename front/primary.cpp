// Primary expressions: identifiers (and the labels among them), constants, strings, parentheses.
#include <cstdio>

#include "front/compiler.hpp"
#include "front/guards.hpp"
#include "front/messages.hpp"
#include "icode/icode.hpp"

namespace kfront {

using icode::Op;

NodePtr Compiler::string_literal() {
    // A copy, since the bytes are still needed after consume() has given up the current token.
    Token t = cur();
    consume();
    auto s = create_symbol();
    char spelled[16];
    // Cut to six digits, the number gives a name of eight characters, such as $S000042 for 42.
    // read_name() does not accept "$", so no identifier read from the source can match it.
    std::snprintf(spelled, sizeof spelled, "$S%06d", function_.new_label() % 1000000);
    s->name = make_name(spelled);
    s->storage = kStatic;
    s->type = basic(kChar);
    {
        OutsidePool outside(types_);
        derive(kArray, s.get());
    }
    s->type->dimension = static_cast<std::uint16_t>(t.bytes.size());
    s->type->size = static_cast<std::uint16_t>(t.bytes.size());
    // Taken before the symbol is moved into the table, which leaves s empty.
    Symbol* sym = s.get();
    insert_symbol(std::move(s));
    // The string is written in the middle of other output, so the section open now is noted and
    // selected again afterwards, unless it is End.
    icode::Record section = emit.current_section();
    emit.section(icode::Record::RomSect);
    emit.declare_symbol(sym);
    emit.define_symbol(sym, 0);
    emit.string(t.bytes);
    if (section != icode::Record::End)
        emit.section(section);
    NodePtr n = make_leaf(sym);
    n->lvalue = false;
    return n;
}

NodePtr Compiler::identifier() {
    bool allow = labels_allowed_;
    Name name = cur().ident;
    consume();
    // A name before a colon is a label only while the flag is set. In a ? b : c, reading a clears
    // the flag, so b is not taken for a label.
    if (allow && tok() == kTokColon) {
        label_definition(name);
        return primary_expression();
    }
    labels_allowed_ = false;
    Symbol* s = findsym(name, kOrdinary);
    // An unknown name gets a symbol at level 0, so that later lookups find it. Before a "(" it
    // becomes an implicit external function returning int, without an error; otherwise it gets the
    // error type and is reported.
    if (!s) {
        auto fresh = create_symbol();
        fresh->name = name;
        fresh->level = 0;
        fresh->storage = kExtern;
        fresh->type = basic(kInt);
        bool called = tok() == kTokLParen;
        if (called) {
            OutsidePool outside(types_);
            derive(kFunction, fresh.get());
            fresh->defined = false;
            fresh->storage = kImplicitExtern;
        } else {
            fresh->type = basic(kErrorType);
        }
        s = fresh.get();
        insert_symbol(std::move(fresh));
        emit.declare_symbol(s);
        if (!called)
            diag.name_error_at(name, msg::kUndefinedSymbol);
    }
    return make_leaf(s);
}

// primary: identifier | constant | string | "(" expression ")"
NodePtr Compiler::primary_expression() {
    int t = tok();
    if (t != kTokIdent)
        labels_allowed_ = false;
    switch (t) {
        case kTokIdent:
            return identifier();
        case kTokConstant: {
            // A reference to the current token, so its fields are copied before consume().
            const Token& k = cur();
            auto n = std::make_unique<Node>();
            n->cls = NodeClass::Constant;
            if (k.const_kind == ConstKind::Int) {
                n->type = basic(kInt);
                n->value = k.value;
            } else if (k.const_kind == ConstKind::Long) {
                n->type = basic(kLong);
                n->value = k.value;
            } else {
                n->type = basic(kDouble);
                n->text = k.double_text;
            }
            consume();
            return n;
        }
        case kTokString:
            return string_literal();
        case kTokLParen: {
            consume();
            NodePtr n = missing_operand(raw_expression());
            require_rparen();
            return n;
        }
        // No primary starts here: the token is left unread, and null tells the caller so.
        default:
            return nullptr;
    }
}

}  // namespace kfront
