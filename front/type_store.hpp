// Where types live: the basic types, the permanent store, and the expression pool that every
// statement resets. Derived types made while an expression is parsed come from the pool, whose
// size is bounded; a type made outside an expression belongs to the symbol it was made for, or
// to the permanent store.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "front/diag.hpp"
#include "front/types.hpp"

namespace kfront {

inline constexpr std::size_t kTypePoolMax = 40;

class TypeStore {
  public:
    explicit TypeStore(Diagnostics& diag);
    TypeStore(const TypeStore&) = delete;
    TypeStore& operator=(const TypeStore&) = delete;

    Type* basic(Kind k) { return &basic_types_[k]; }
    // A derived type: from the pool inside an expression, else owned by `owner` (unless it is
    // a typedef name, whose types declarations borrow) or by the permanent store. Struct and
    // union types are always permanent. A full pool is fatal.
    Type* make(Kind k, Type* base, Symbol* owner);
    Type* make_permanent(Kind k, Type* base);

    bool in_expression() const { return expression_depth_ > 0; }
    void enter_expression() { ++expression_depth_; }
    void leave_expression() { --expression_depth_; }
    // Types made until resume_pool come from outside the pool; returns what resume_pool takes.
    int suspend_pool();
    void resume_pool(int saved_depth) { expression_depth_ = saved_depth; }

    // Frees the pool's types made since its base.
    void reset_pool() { pool_.resize(pool_base_); }
    // Moves the pool's base past the types made so far, so that resets keep them; returns the
    // base to give release_pool once they may go.
    std::size_t hold_pool();
    void release_pool(std::size_t base) { pool_base_ = base; }

  private:
    Diagnostics& diag_;
    Type basic_types_[kBasicKindEnd];
    std::vector<std::unique_ptr<Type>> permanent_types_;
    std::vector<std::unique_ptr<Type>> pool_;
    std::size_t pool_base_ = 0;
    int expression_depth_ = 0;
};

}  // namespace kfront
