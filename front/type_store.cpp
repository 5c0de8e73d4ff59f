// The basic types, the permanent store and the expression pool.
#include "front/type_store.hpp"

#include <utility>

#include "front/messages.hpp"

namespace kfront {

TypeStore::TypeStore(Diagnostics& diag) : diag_(diag) {
    for (std::size_t k = 0; k < kBasicKindEnd; ++k) {
        basic_types_[k].kind = static_cast<Kind>(k);
        basic_types_[k].size = 0;
    }
    // The self-reference means that following base from the error type never ends at null, so
    // loops over base must also stop when a type is its own base, as unmark does.
    basic_types_[kErrorType].base = &basic_types_[kErrorType];
    for (Kind k : {kChar, kShort, kInt, kUnsigned, kLong, kFloat, kDouble, kErrorType})
        basic_types_[k].size = target_size(k);
}

static std::unique_ptr<Type> fresh_type(Kind k, Type* base) {
    auto t = std::make_unique<Type>();
    t->kind = k;
    t->base = base;
    // Only a pointer has its final size here; for arrays and functions the 1 stands until size_of
    // overwrites it.
    t->size = k == kPointer ? target_size(kPointer) : 1;
    t->dimension = 1;
    return t;
}

Type* TypeStore::make(Kind k, Type* base, Symbol* owner) {
    auto t = fresh_type(k, base);
    Type* raw = t.get();
    if (in_expression() && k != kStruct && k != kUnion) {
        // Types below pool_base_ are held and do not count: with a base of 5, the pool is full at
        // 45 entries.
        if (pool_.size() - pool_base_ >= kTypePoolMax)
            diag_.fatal(msg::kTypeOverflow, false);
        pool_.push_back(std::move(t));
    } else if (owner && owner->storage != kTypedef && k != kStruct && k != kUnion) {
        owner->owned.push_back(std::move(t));
    } else {
        permanent_types_.push_back(std::move(t));
    }
    return raw;
}

Type* TypeStore::make_permanent(Kind k, Type* base) {
    auto t = fresh_type(k, base);
    Type* raw = t.get();
    permanent_types_.push_back(std::move(t));
    return raw;
}

int TypeStore::suspend_pool() {
    int saved = expression_depth_;
    expression_depth_ = 0;
    return saved;
}

// Holds nest: each caller keeps the base it got back, so they must be released in reverse order.
std::size_t TypeStore::hold_pool() {
    std::size_t base = pool_base_;
    pool_base_ = pool_.size();
    return base;
}

}  // namespace kfront
