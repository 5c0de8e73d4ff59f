// Label numbers and the pending initializers of the function being defined.
#include "front/function_state.hpp"

#include <utility>

#include "front/messages.hpp"

namespace kfront {

// Label numbers are shared by jumps, C labels and string literal names. A number beyond a
// word would wrap and define an earlier label a second time, far from the cause.
int FunctionState::new_label() {
    if (label_counter_ > kLabelMax)
        diag_.fatal(msg::kTooManyLabels, false);
    return label_counter_++;
}

// A pending initializer's tree holds types from the expression pool, and a static initializer
// later in the same declarations resets the pool after each of its data records. So the pool's
// base is moved past each pending tree's types: the resets free only the types made since, and
// the pending types are freed by the first statement's reset once the trees are written.
void FunctionState::add_pending_initializer(NodePtr assignment, TypeStore& types) {
    std::size_t base = types.hold_pool();
    if (pending_inits_.empty())
        pool_base_before_inits_ = base;
    pending_inits_.push_back(std::move(assignment));
}

void FunctionState::write_pending_initializers(Emitter& emit, TypeStore& types) {
    for (NodePtr& n : pending_inits_)
        emit.expression(n.get());
    drop_pending_initializers(types);
}

void FunctionState::drop_pending_initializers(TypeStore& types) {
    if (pending_inits_.empty())
        return;
    pending_inits_.clear();
    types.release_pool(pool_base_before_inits_);
}

}  // namespace kfront
