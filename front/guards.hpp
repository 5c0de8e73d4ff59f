// Scope guards of the parser: the nesting count, and whether types come from the expression pool.
#pragma once

#include "front/compiler.hpp"
#include "front/messages.hpp"

namespace kfront {

class NestingGuard {
  public:
    explicit NestingGuard(Compiler& c) : c_(c) {
        if (++c_.nesting_ > kNestingMax)
            c_.diag.fatal(msg::kNestingTooDeep, false);
    }
    ~NestingGuard() { --c_.nesting_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

  private:
    Compiler& c_;
};

// Marks the parse as being inside an expression, so derived types come from the pool.
class ExpressionScope {
  public:
    explicit ExpressionScope(TypeStore& types) : types_(types) { types_.enter_expression(); }
    ~ExpressionScope() { types_.leave_expression(); }
    ExpressionScope(const ExpressionScope&) = delete;
    ExpressionScope& operator=(const ExpressionScope&) = delete;

  private:
    TypeStore& types_;
};

// Suspends the pool for types that must outlive the statement.
class OutsidePool {
  public:
    explicit OutsidePool(TypeStore& types) : types_(types), saved_(types.suspend_pool()) {}
    ~OutsidePool() { types_.resume_pool(saved_); }
    OutsidePool(const OutsidePool&) = delete;
    OutsidePool& operator=(const OutsidePool&) = delete;

  private:
    TypeStore& types_;
    int saved_;
};

}  // namespace kfront
