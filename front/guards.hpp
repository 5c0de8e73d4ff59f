// Scope guards of the parser: the nesting count, and whether types come from the expression pool.
#pragma once

#include "front/compiler.hpp"
#include "front/messages.hpp"

namespace kfront {

class NestingGuard {
public:
    explicit NestingGuard(Compiler& c) : c_(c) {
        if (++c_.nesting_ > kNestingMax) c_.diag.fatal(msg::kNestingTooDeep, false);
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
    explicit ExpressionScope(int& depth) : depth_(depth) { ++depth_; }
    ~ExpressionScope() { --depth_; }
    ExpressionScope(const ExpressionScope&) = delete;
    ExpressionScope& operator=(const ExpressionScope&) = delete;

private:
    int& depth_;
};

// Suspends the pool for types that must outlive the statement.
class OutsidePool {
public:
    explicit OutsidePool(int& depth) : depth_(depth), saved_(depth) { depth_ = 0; }
    ~OutsidePool() { depth_ = saved_; }
    OutsidePool(const OutsidePool&) = delete;
    OutsidePool& operator=(const OutsidePool&) = delete;

private:
    int& depth_;
    int saved_;
};

}  // namespace kfront
