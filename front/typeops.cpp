// Deriving types, their sizes and their structural comparison.
#include "front/compiler.hpp"
#include "front/messages.hpp"

namespace kfront {

std::uint8_t type_code(const Type* t) {
    // Needs its own test: kErrorType is above kPointer and would otherwise be written as a
    // pointer.
    if (t->kind == kErrorType)
        return kInt;
    if (t->kind <= kPointer)
        return t->kind;
    return kPointer;
}

Type* Compiler::pointer_to(Type* base) {
    return types_.make(kPointer, base, nullptr);
}

// Wraps the symbol's present type, which becomes the base of the new one. A basic kind replaces
// the whole chain instead, so it has to come first: kInt and then kArray gives an array of int.
void Compiler::derive(Kind k, Symbol* s) {
    if (is_basic(k)) {
        s->type = basic(k);
        return;
    }
    Type* t = types_.make(k, s->type, s);
    s->type = t;
    // The checks below apply to declarations only; inside an expression the derived type is
    // accepted as it is.
    if (types_.in_expression())
        return;
    if (k == kFunction) {
        Kind b = t->base->kind;
        if (b == kFunction || b == kArray || b == kStruct || b == kUnion)
            diag.error_at(msg::kIllegalTypeCombination);
    } else if (k == kArray && t->base->kind == kFunction) {
        diag.error_at(msg::kIllegalTypeCombination);
    }
}

int Compiler::size_of(Type* t) {
    switch (t->kind) {
        case kChar:
        case kShort:
        case kInt:
        case kUnsigned:
        case kErrorType:
        case kLong:
        case kFloat:
        case kDouble:
            return target_size(t->kind);
        case kPointer:
            // The result is dropped on purpose: the call is made to store the size of an array or
            // function behind the pointer in its own record.
            if (t->base && t->base != t && !is_aggregate(t->base))
                size_of(t->base);
            return target_size(kPointer);
        case kStruct:
        case kUnion:
            return t->size;
        case kArray: {
            // Nested arrays are sized from the inside out: 3 rows of 4 elements of 2 bytes give 8
            // for the row, then 24.
            long size = static_cast<long>(size_of(t->base)) * t->dimension;
            t->size = static_cast<std::uint16_t>(size);
            return t->size;
        }
        case kFunction:
            t->size = static_cast<std::uint16_t>(size_of(t->base));
            return t->size;
    }
    diag.fatal(msg::kTypeConfusion, false);
}

namespace {

// Marks each type it reaches, so that types which refer to themselves end the recursion. The marks
// must be clear on entry and stay set on return; same_type removes them.
bool compare(Type* a, Type* b) {
    a->visited = true;
    b->visited = true;
    if (a->kind != b->kind)
        return false;
    switch (a->kind) {
        case kPointer: {
            bool va = a->base && a->base->visited, vb = b->base && b->base->visited;
            // Both targets are already under comparison, so they count as equal instead of being
            // followed again. This ends the walk for a struct that holds a pointer to itself.
            if (va && vb)
                return true;
            if (va != vb)
                return false;
            if (!a->base || !b->base)
                return a->base == b->base;
            return compare(a->base, b->base);
        }
        case kStruct:
        case kUnion: {
            bool same = false;
            std::size_t n = std::min(a->members.size(), b->members.size());
            for (std::size_t i = 0; i < n; ++i) {
                same = compare(a->members[i]->type, b->members[i]->type);
                if (!same)
                    break;
            }
            return same;
        }
        case kArray:
            return a->dimension == b->dimension && compare(a->base, b->base);
        default:
            if (a->base && b->base && a->base != a && b->base != b)
                return compare(a->base, b->base);
            // At least one chain ends here, at a null base or at the error type's own; the types
            // match only if both do.
            return (a->base == nullptr || a->base == a) == (b->base == nullptr || b->base == b);
    }
}

// Clears the mark before following members or base, so a cycle stops at the first type already
// cleared.
void unmark(Type* t, int depth = 0) {
    while (t && t->visited && depth < 10000) {
        t->visited = false;
        if (t->kind == kStruct || t->kind == kUnion) {
            for (Symbol* m : t->members)
                unmark(m->type, depth + 1);
            return;
        }
        if (t->base == t)
            return;
        t = t->base;
        ++depth;
    }
}

}  // namespace

bool Compiler::same_type(Type* a, Type* b) {
    bool same = compare(a, b);
    // Needed after a mismatch too, since a mark left behind would change the pointer case of the
    // next comparison.
    unmark(a);
    unmark(b);
    return same;
}

}  // namespace kfront
