// Initializers: automatic ones become pending assignments, static ones data records in the
// order of the object's bytes.
#include "front/compiler.hpp"
#include "front/guards.hpp"
#include "front/messages.hpp"
#include "icode/icode.hpp"

namespace kfront {

using icode::Op;

namespace {

// Automatic, register and parameter symbols fail this test, so their addresses are refused in
// static data.
bool is_static_address(const Symbol* s) {
    return s->storage == kGlobal || s->storage == kStatic || s->storage == kExtern ||
           s->storage == kImplicitExtern;
}

// An int constant, the address of a global, static or extern symbol, or a sum or difference
// of two address constants; a cast of one (char *)0xFF00 is one too.
bool is_address_constant(const Node* n) {
    // The node must not be null: the caller and the recursive calls below test each pointer before
    // passing it.
    if (is_int_constant(n))
        return true;
    if (n->cls != NodeClass::Operator)
        return false;
    // A conversion accepts a constant node of whatever type directly below it, not just an int
    // one.
    if (n->is_convert)
        return n->left &&
               (n->left->cls == NodeClass::Constant || is_address_constant(n->left.get()));
    auto o = static_cast<Op>(n->op);
    if (o == Op::Addr)
        return n->left && n->left->cls == NodeClass::Symbol && is_static_address(n->left->symbol);
    // Both operands are checked recursively, so ADD(ADDR(g), 2) passes for a global g, while
    // ADD(ADDR(g), x) fails when x is a variable's value.
    if (o == Op::Add || o == Op::Sub)
        return n->left && n->right && is_address_constant(n->left.get()) &&
               is_address_constant(n->right.get());
    return false;
}

}  // namespace

// The storage class decides the path. An automatic or register variable yields an assignment tree
// that waits until its block's code begins; other variables have their data records written while
// the list is being parsed.
void Compiler::initializer(Symbol* s) {
    consume();  // "="
    if (s->type->kind == kFunction) {
        diag.error_at(msg::kCantInitFunction);
        skip_to(kTokSemi);
        return;
    }
    bool automatic = s->storage == kAuto || s->storage == kRegister;
    Kind k = s->type->kind;
    if (automatic && (k == kStruct || k == kUnion || k == kArray))
        diag.error_at(msg::kCantInitAutoAggregate);
    if (automatic) {
        NodePtr value = assignment_expression();
        if (!value) {
            diag.error_at(msg::kMissingInitializer);
            // A zero stands in for the missing expression, so the assignment still has a right
            // operand.
            value = make_int(0);
        }
        NodePtr assign = build_assign(make_leaf(s), std::move(value));
        // Folding comes before queueing because write_pending_initializers() emits the tree as it
        // stands.
        function_.add_pending_initializer(fold_tree(std::move(assign)), types_);
        return;
    }
    static_initializer(s->type, true);
}

// Writes exactly one value and one data record for a scalar. When no expression is found, or it is
// not constant, the value is 0, so the fields after it keep their place. The braces opened are
// counted and as many are expected after the value, as in {{5}}.
void Compiler::scalar_initializer(Type* t) {
    int braces = 0;
    while (tok() == kTokLBrace) {
        consume();
        ++braces;
    }
    NodePtr value;
    if (NodePtr n = finish_expression(assignment_expression())) {
        if (n->cls == NodeClass::Constant || is_address_constant(n.get())) {
            value = std::move(n);
        } else {
            diag.error_at(msg::kIllegalInit);
        }
    }
    if (!value)
        value = make_int(0);
    // The order matters: the tree's types may come from the expression pool, so the tree is
    // written and released before the pool is reset.
    emit.expression(value.get());
    value.reset();
    types_.reset_pool();
    emit.data(type_code(t));
    for (int i = 0; i < braces; ++i) {
        if (tok() == kTokRBrace)
            consume();
        else
            diag.error_at(msg::kMissingRBrace);
    }
}

// Each record holds fewer than kStringBytesMax bytes, so a long fill is split over several. A
// count of zero or less writes nothing.
static void write_zero_bytes(Emitter& emit, int count) {
    while (count > 0) {
        int chunk = std::min(count, static_cast<int>(icode::kStringBytesMax) - 1);
        emit.string(std::vector<std::uint8_t>(static_cast<std::size_t>(chunk), 0));
        count -= chunk;
    }
}

// Walks the type recursively down to its scalars, each of which takes the next value of the list.
// top_level is true only for the declared object itself, the one place where an array may leave
// its bound to the list.
void Compiler::static_initializer(Type* t, bool top_level) {
    NestingGuard guard(*this);
    auto closing = [&](bool braced) {
        if (tok() == kTokComma)
            consume();
        // Without a brace of its own, an aggregate leaves further values to the enclosing list.
        // With one, leftovers are an error: for int a[2] = {1, 2, 3} the loop stops after 2, and
        // the 3 is reported and skipped.
        if (!braced)
            return;
        if (tok() != kTokRBrace) {
            diag.error_at(msg::kTooManyInits);
            skip_to(kTokRBrace);
        }
        if (tok() == kTokRBrace)
            consume();
    };
    switch (t->kind) {
        case kStruct: {
            bool braced = tok() == kTokLBrace;
            if (braced)
                consume();
            // Every member is visited even after the values run out, since each scalar then writes
            // its zero.
            for (Symbol* m : t->members) {
                static_initializer(m->type, false);
                if (tok() == kTokComma)
                    consume();
            }
            closing(braced);
            return;
        }
        case kUnion:
            diag.error_at(msg::kCantInitUnion);
            return;
        case kArray:
            break;
        default:
            scalar_initializer(t);
            return;
    }
    if (t->dimension == 0 && !top_level) {
        diag.error_at(msg::kMissingBounds);
        return;
    }
    Type* element = t->base;
    bool chars = element->kind == kChar;
    bool braced = tok() == kTokLBrace;
    if (braced)
        consume();
    bool open_ended = t->dimension == 0;
    int n = t->dimension;
    int done = 0;
    auto one_element = [&]() {
        // One string fills many elements at once. Its bytes are copied before consume() moves to
        // the next token. With 3 bytes for a char[5], 2 zero bytes follow and done becomes 5.
        if (chars && tok() == kTokString) {
            std::vector<std::uint8_t> bytes = cur().bytes;
            consume();
            emit.string(bytes);
            done += static_cast<int>(bytes.size());
            if (!open_ended && done < n) {
                write_zero_bytes(emit, n - done);
                done = n;
            }
            return;
        }
        static_initializer(element, false);
        ++done;
    };
    if (open_ended) {
        while (tok() != kTokSemi && tok() != kTokRBrace && !at_end()) {
            TokenPosition before = tokens_.position();
            one_element();
            if (tok() == kTokComma)
                consume();
            else if (tokens_.position() == before)
                consume();
        }
        // The count becomes the bound: int a[] = {1, 2, 3} gives 3. size_of() has to come after
        // this, when the bound is known.
        t->dimension = static_cast<std::uint16_t>(done);
        size_of(t);
    } else {
        // Runs to the full bound even if the list is shorter: int a[3] = {1} takes 1, then finds
        // the closing brace twice and writes two zeros.
        while (done < n) {
            one_element();
            if (tok() == kTokComma)
                consume();
        }
        // Only a string can pass the bound, because other elements add one at a time.
        if (done > n)
            diag.error_at(msg::kTooManyChars);
    }
    closing(braced);
}

}  // namespace kfront
