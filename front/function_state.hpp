// The state of the function being defined: its marker symbol (below which its C labels go),
// its exit label and return type code, the bytes its open blocks hold on the stack, and the
// initializers of block-local variables waiting for their block's code to begin. Label numbers
// are kept here too; they run on from one function to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "front/diag.hpp"
#include "front/emitter.hpp"
#include "front/node.hpp"
#include "front/type_store.hpp"
#include "front/types.hpp"

namespace kfront {

// Label numbers are words of the intermediate code: 1 to 65535 (0 stands for no label).
inline constexpr int kLabelMax = 0xFFFF;

class FunctionState {
  public:
    explicit FunctionState(Diagnostics& diag) : diag_(diag) {}
    FunctionState(const FunctionState&) = delete;
    FunctionState& operator=(const FunctionState&) = delete;

    // The next label number; beyond kLabelMax fatal.
    int new_label();

    void enter(Symbol* marker) { marker_ = marker; }
    void set_exit(int exit_label, std::uint8_t return_code) {
        exit_label_ = exit_label;
        return_code_ = return_code;
    }
    void leave() { marker_ = nullptr; }
    // The marker left the symbol list with the block that held it.
    void forget_marker() { marker_ = nullptr; }
    Symbol* marker() const { return marker_; }
    int exit_label() const { return exit_label_; }
    std::uint8_t return_code() const { return return_code_; }

    int stack_depth() const { return stack_depth_; }
    void grow_stack(int bytes) { stack_depth_ += bytes; }
    void release_stack(int bytes) { stack_depth_ -= bytes; }
    void reset_stack() { stack_depth_ = 0; }

    void add_pending_initializer(NodePtr assignment, TypeStore& types);
    void write_pending_initializers(Emitter& emit, TypeStore& types);
    void drop_pending_initializers(TypeStore& types);

  private:
    Diagnostics& diag_;
    int label_counter_ = 1;
    Symbol* marker_ = nullptr;
    int exit_label_ = 0;
    std::uint8_t return_code_ = kInt;
    int stack_depth_ = 0;
    std::vector<NodePtr> pending_inits_;
    std::size_t pool_base_before_inits_ = 0;  // restored once the pending initializers are gone
};

}  // namespace kfront
