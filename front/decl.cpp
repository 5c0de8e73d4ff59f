// Declarations: the translation unit, external declarations, type specifiers, struct and union
// bodies, declarators and function definitions.
#include "front/compiler.hpp"
#include "front/guards.hpp"
#include "front/messages.hpp"

namespace kfront {

namespace {

// One step from a type to a type built on it. dimension matters only for kArray, where 0 stands
// for empty brackets; pointers and functions carry a 1 that is not read when the steps are
// applied.
struct Derivation {
    Kind kind;
    int dimension;
};

// What parse_declarator hands back. found is false when no name was reached; complete_declarator
// then gives up before it looks at the other fields.
struct DeclaratorParse {
    bool found = false;
    Name name{};
    std::vector<Derivation> derivations;  // applied in this order, innermost type first
};

}  // namespace

// Parses one declarator into its name and derivations.
static bool parse_declarator(Compiler& c, DeclaratorParse& d);

// suffixes: "(" identifier-list? ")" ("[" dimension? "]")* | ("[" dimension? "]")*
static std::vector<Derivation> parse_suffixes(Compiler& c, bool direct_identifier) {
    std::vector<Derivation> in_order;
    // kTokCastOpen also opens a parameter list and leaves its ")" as a separate token, but no
    // names are gathered after it.
    if (c.tok() == kTokLParen || c.tok() == kTokCastOpen) {
        bool cast_open = c.tok() == kTokCastOpen;
        c.consume();
        // Names are taken only for a plain identifier at file level with no list already pending.
        // Elsewhere, as in `(*f)(a)`, something between the parentheses falls to the error branch
        // below.
        if (direct_identifier && c.wants_parameter_names() && !cast_open) {
            std::vector<ParamName> names;
            while (c.tok() == kTokIdent) {
                ParamName p;
                p.name = c.cur().ident;
                names.push_back(p);
                c.consume();
                if (c.tok() != kTokComma)
                    break;
                c.consume();
            }
            if (!names.empty())
                c.keep_parameter_names(std::move(names));  // an empty list is none
        } else if (c.tok() != kTokRParen) {
            c.diag.error_at(msg::kBadFormalList);
            // Skips the bad list up to its ")", but stops at ";", "{" or the end of the readable
            // tokens, so that one missing parenthesis does not swallow the rest of the source.
            while (c.tok() != kTokRParen && !c.at_end() && c.tok() != kTokSemi &&
                   c.tok() != kTokLBrace)
                c.consume();
        }
        c.require_rparen();
        in_order.push_back({kFunction, 1});
    }
    while (c.tok() == kTokLBracket) {
        c.consume();
        // Empty brackets give dimension 0. Whether that is allowed is settled later, in
        // complete_declarator or after the initializer has been read.
        int dimension = c.tok() == kTokRBracket ? 0 : c.integer_constant_expression();
        if (c.tok() == kTokRBracket)
            c.consume();
        else
            c.diag.error_at(msg::kMissingRBracket);
        in_order.push_back({kArray, dimension});
    }
    // Suffixes are read outermost first but types are built from the inside out, hence the
    // reversal: `a[2][3]` is read as 2, 3 and returned as 3, 2, which makes an array of 3 first
    // and then an array of 2 of those.
    return {in_order.rbegin(), in_order.rend()};
}

// declarator: "*" declarator | identifier suffixes | "(" declarator ")" suffixes
static bool parse_declarator(Compiler& c, DeclaratorParse& d) {
    // Both "*" and "(" recurse, so each level is counted against the parser's nesting limit.
    NestingGuard guard(c);
    if (c.tok() == kTokStar) {
        c.consume();
        DeclaratorParse inner;
        if (!parse_declarator(c, inner)) {
            c.diag.error_at(msg::kMissingIdentifier);
            // Drops the token that should have begun the declarator, so that parsing moves on
            // after the error.
            c.consume();
            return false;
        }
        d.found = true;
        d.name = inner.name;
        // The pointer goes before the inner steps because suffixes bind tighter than "*": `*a[3]`
        // gives pointer, array 3, so a is an array of 3 pointers.
        d.derivations.push_back({kPointer, 1});
        d.derivations.insert(d.derivations.end(), inner.derivations.begin(),
                             inner.derivations.end());
        return true;
    }
    if (c.tok() == kTokIdent) {
        d.found = true;
        d.name = c.cur().ident;
        c.consume();
        d.derivations = parse_suffixes(c, true);
        return true;
    }
    if (c.tok() == kTokLParen) {
        c.consume();
        DeclaratorParse inner;
        bool found = parse_declarator(c, inner);
        if (!found) {
            c.diag.error_at(msg::kMissingIdentifier);
            c.consume();
        }
        c.require_rparen();
        // Suffixes after the parentheses apply before the steps within them. `(*f)()` gives
        // function, then pointer: f points to a function.
        d.derivations = parse_suffixes(c, false);
        d.derivations.insert(d.derivations.end(), inner.derivations.begin(),
                             inner.derivations.end());
        d.name = inner.name;
        d.found = found;
        return found;
    }
    // Nothing was consumed or reported here; the caller decides whether a missing declarator is an
    // error.
    return false;
}

// Each derive() wraps s->type in a further type and leaves the result there, so the dimension must
// be stored right after the call, before the next step hides the array.
void Compiler::apply_derivations(Symbol* s, const std::vector<std::pair<Kind, int>>& derivs) {
    for (const auto& [kind, dimension] : derivs) {
        derive(kind, s);
        if (kind == kArray)
            s->type->dimension = static_cast<std::uint16_t>(dimension);
    }
}

bool Compiler::type_specifier(Specifier& specifier) {
    const Token& t = cur();
    if (t.cls == TokClass::Keyword && is_type_keyword(t.code)) {
        // The code is copied because t refers to the token layer's current token, which consume()
        // replaces.
        int code = t.code;
        consume();
        // The cast relies on the type keywords' token codes being equal to the matching Kind
        // values; the two enumerations must change together.
        Kind kind = static_cast<Kind>(code);
        // Joins `short int`, `unsigned int` and `long int` into the first word's type, and `long
        // float` into double. A second type word in another pairing is left unread.
        if ((code == kTokShort || code == kTokUnsigned || code == kTokLong) && tok() == kTokInt)
            consume();
        else if (code == kTokLong && tok() == kTokFloat) {
            consume();
            kind = kDouble;
        }
        specifier.type = basic(kind);
        return true;
    }
    if (t.code == kTokStruct || t.code == kTokUnion) {
        struct_specifier(specifier);
        return true;
    }
    // An identifier counts as a type only if it is found as a typedef; otherwise it stays unread,
    // to be taken as the declarator's name. borrowed marks the type as coming from the typedef's
    // symbol.
    if (t.cls == TokClass::Ident) {
        Symbol* s = findsym(t.ident, kOrdinary);
        if (s && s->storage == kTypedef) {
            specifier.type = s->type;
            specifier.borrowed = true;
            consume();
            return true;
        }
    }
    return false;
}

// Makes the symbol of one declarator, enters it and writes its NAME and DEFINE records.
// Returns the symbol the name stands for (an earlier one when the declarations merge).
Symbol* Compiler::complete_declarator(Specifier& specifier, bool in_struct, bool* failed) {
    auto s = create_symbol();
    s->storage = specifier.storage;
    s->type = specifier.type ? specifier.type : basic(kInt);
    s->borrowed = specifier.borrowed;
    // Parameter names may stay pending only while the parameters themselves are being declared. In
    // `int f(a), g;` the list of f is still pending when g starts, and is reported and dropped
    // here.
    if (blocks_.kind() != kParamBlock && blocks_.has_params()) {
        diag.error_at(msg::kUnusedParamList);
        blocks_.drop_params();
    }
    DeclaratorParse d;
    if (!parse_declarator(*this, d)) {
        *failed = true;
        return nullptr;
    }
    s->name = d.name;
    s->space = in_struct ? kTagsAndMembers : kOrdinary;
    for (const Derivation& dv : d.derivations) {
        derive(dv.kind, s.get());
        if (dv.kind == kArray)
            s->type->dimension = static_cast<std::uint16_t>(dv.dimension);
    }
    int next = tok();
    // The token after the declarator tells a mere declaration from a definition: `int f();` clears
    // defined, while `int f() {` leaves it as create_symbol set it.
    bool declaration_follows = next == kTokSemi || next == kTokComma;
    // A function belongs to file level even when declared within a block, so its level is 0
    // whatever block is open.
    if (s->type->kind == kFunction) {
        s->level = 0;
        if (s->storage == kAuto)
            s->storage = kImplicitExtern;
        if (declaration_follows) {
            s->defined = false;
            if (blocks_.level() > 0 && s->storage != kStatic && s->storage != kExtern)
                s->storage = kImplicitExtern;
        }
    }
    // Parameters take the type they are passed with: float becomes double, and `char s[]` becomes
    // a pointer to char. This must come before the size is taken, or `s[]` would be reported for
    // its missing dimension.
    if (s->storage == kParameter) {
        Kind k = s->type->kind;
        if (k == kFloat) {
            s->type = basic(kDouble);
        } else if (k == kArray) {
            s->type = types_.make(kPointer, s->type->base, s.get());
        } else if (k == kStruct || k == kUnion || k == kFunction) {
            diag.error_at(msg::kIllegalParamType);
        }
    }
    int size = 0;
    bool initializer_follows = next == kTokAssign;
    // With an initializer to come, a static or global object may still get its dimension from it,
    // as in `int a[] = {1, 2}`, so the size stays 0 and the caller checks afterwards. An automatic
    // or register object needs its size now, for its stack slot.
    if (!(initializer_follows && s->storage != kAuto && s->storage != kRegister)) {
        size = size_of(s->type);
        if (size == 0 && s->storage != kExtern && s->type->kind != kFunction)
            diag.name_error_at(s->name, msg::kMissingDimension);
    }
    // A member goes to the list being collected, not to the symbol table, and gets no stack space,
    // redeclaration check or records.
    if (in_struct) {
        Symbol* raw = s.get();
        if (member_out_)
            member_out_->push_back(std::move(s));
        return raw;
    }
    // The bytes count twice: for the innermost block and for the stack of the whole function.
    if (s->storage == kAuto || s->storage == kRegister || s->storage == kParameter) {
        blocks_.add_local(size);
        function_.grow_stack(size);
    }
    if (s->storage == kExtern)
        s->level = 0;
    Symbol* existing = findsym(s->name, kOrdinary);
    // A symbol from an outer block has a lower level and is simply hidden: level 1 against a new
    // level 2 is no conflict.
    if (existing && existing->level >= s->level) {
        bool functions =
            existing->type && existing->type->kind == kFunction && s->type->kind == kFunction;
        // Only functions can merge: same type, at most one of them defined, and equal storage
        // classes unless one is kImplicitExtern, which gives way to the other.
        bool agree = functions && same_type(existing->type, s->type) &&
                     !(existing->defined && s->defined) &&
                     (existing->storage == s->storage || existing->storage == kImplicitExtern ||
                      s->storage == kImplicitExtern);
        if (agree) {
            if (existing->storage == kImplicitExtern)
                existing->storage = s->storage;
            if (s->defined)
                existing->defined = true;
            // The new symbol is discarded and no further records are written; callers go on with
            // the earlier one.
            return existing;
        }
        diag.name_error_at(s->name, msg::kRedeclared);
    }
    // insert_symbol takes ownership, so the plain pointer must be fetched before the move.
    Symbol* raw = s.get();
    bool is_function = raw->type->kind == kFunction;
    insert_symbol(std::move(s));
    emit.declare_symbol(raw);
    // An initialized global or static gets its size from the data records that follow; an
    // automatic or register object has its slot however it is initialized.
    bool automatic = raw->storage == kAuto || raw->storage == kRegister;
    if (!is_function && raw->storage != kParameter)
        emit.define_symbol(raw, initializer_follows && !automatic ? 0 : size);
    return raw;
}

// Declarators separated by ","; with allow_init each may have an initializer.
void Compiler::declarator_list(Specifier& specifier, bool allow_init, bool* any) {
    for (;;) {
        bool failed = false;
        Symbol* s = complete_declarator(specifier, false, &failed);
        // No declarator was found, or it was already reported. `any` is only ever set here, so the
        // caller must start it as false and judge an empty list itself.
        if (!s)
            return;
        *any = true;
        if (allow_init && tok() == kTokAssign) {
            // The size is checked after the initializer because that may have supplied the
            // dimension.
            initializer(s);
            if (s->storage != kAuto && s->storage != kRegister && s->storage != kExtern &&
                s->type->kind != kFunction && size_of(s->type) == 0)
                diag.name_error_at(s->name, msg::kMissingDimension);
        }
        if (tok() != kTokComma)
            return;
        consume();
    }
}

// external-declaration: storage-class? type-specifier? declarator-list ";" | function-definition
void Compiler::external_declaration() {
    emit.line();
    types_.reset_pool();
    Specifier specifier;
    specifier.storage = kGlobal;
    switch (tok()) {
        case kTokExtern:
            specifier.storage = kExtern;
            consume();
            break;
        case kTokTypedef:
            specifier.storage = kTypedef;
            consume();
            break;
        case kTokStatic:
            specifier.storage = kStatic;
            consume();
            break;
        default:
            break;
    }
    if (!type_specifier(specifier))
        specifier.type = basic(kInt);
    // extern and typedef take neither initializers nor a function body: an "=" or "{" after the
    // declarators is left for require_semicolon to meet.
    if (specifier.storage == kExtern || specifier.storage == kTypedef) {
        bool any = false;
        declarator_list(specifier, false, &any);
        // `extern struct s {...};` is complete without a declarator, but a typedef must name
        // something.
        if (!any && !(specifier.storage == kExtern && specifier.struct_or_union)) {
            diag.error_at(msg::kMissingIdentifier);
            consume();
            return;
        }
        require_semicolon();
        return;
    }
    bool failed = false;
    // The first declarator is read by itself, since only the token after it shows whether a
    // function definition begins.
    Symbol* first = complete_declarator(specifier, false, &failed);
    if (!first && !specifier.struct_or_union) {
        diag.error_at(msg::kMissingIdentifier);
        consume();
        return;
    }
    int t = tok();
    if (t == kTokSemi || t == kTokAssign || t == kTokComma) {
        if (first && t == kTokAssign) {
            initializer(first);
            // The storage class began as global or static here, so the class tests made in
            // declarator_list are not needed.
            if (first->type->kind != kFunction && size_of(first->type) == 0)
                diag.name_error_at(first->name, msg::kMissingDimension);
        }
        if (tok() == kTokComma) {
            consume();
            bool any = false;
            declarator_list(specifier, true, &any);
        }
        require_semicolon();
        return;
    }
    // Neither ";", "=" nor "," follows, so a function declarator starts a definition. Names
    // gathered by parse_suffixes are still pending in blocks_ at this point.
    if (first && first->type->kind == kFunction) {
        function_definition(first);
        return;
    }
    diag.error_at(msg::kMissingSemiOrBrace);
}

// type-name: type-specifier abstract-declarator
std::unique_ptr<Symbol> Compiler::type_name() {
    Specifier specifier;
    if (!type_specifier(specifier))
        specifier.type = basic(kInt);
    // derive() works on a symbol, so a nameless one carries the type while it is built; the caller
    // owns it.
    auto s = create_symbol();
    s->type = specifier.type;
    std::vector<std::pair<Kind, int>> derivs;
    abstract_declarator(derivs);
    apply_derivations(s.get(), derivs);
    size_of(s->type);
    return s;
}

// abstract-declarator: "*" abstract-declarator | dimensions | "(" ")" |
//                      "(" abstract-declarator ")" ("(" ")" | dimensions)? | nothing
bool Compiler::abstract_declarator(std::vector<std::pair<Kind, int>>& derivs) {
    NestingGuard guard(*this);
    auto dimensions = [&](std::vector<std::pair<Kind, int>>& out) {
        std::vector<std::pair<Kind, int>> in_order;
        while (tok() == kTokLBracket) {
            consume();
            int dimension = tok() == kTokRBracket ? 0 : integer_constant_expression();
            if (tok() == kTokRBracket)
                consume();
            else
                diag.error_at(msg::kMissingRBracket);
            in_order.push_back({kArray, dimension});
        }
        // Reversed as in parse_suffixes, and appended after the steps already in out.
        out.insert(out.end(), in_order.rbegin(), in_order.rend());
    };
    if (tok() == kTokStar) {
        consume();
        derivs.push_back({kPointer, 1});
        // The result is ignored because nothing need follow the "*": `char *` is complete, and
        // `char *[3]` adds the array after the pointer.
        abstract_declarator(derivs);
        return true;
    }
    if (tok() == kTokLBracket) {
        dimensions(derivs);
        return true;
    }
    if (tok() == kTokLParen) {
        consume();
        // Parentheses with nothing inside mean a function, not an empty grouping.
        if (tok() == kTokRParen) {
            consume();
            derivs.push_back({kFunction, 1});
            return true;
        }
        std::vector<std::pair<Kind, int>> inner;
        abstract_declarator(inner);
        require_rparen();
        // The suffix is pushed before the inner steps: `(*)()` gives function, then pointer. For
        // `(*)` alone dimensions() finds no bracket and adds nothing.
        if (tok() == kTokLParen || tok() == kTokCastOpen) {
            consume();
            require_rparen();
            derivs.push_back({kFunction, 1});
        } else {
            dimensions(derivs);
        }
        derivs.insert(derivs.end(), inner.begin(), inner.end());
        return true;
    }
    // An empty declarator is valid, as in the type name `int`; derivs stays as it was and
    // type_name does not look at the result.
    return false;
}

}  // namespace kfront
