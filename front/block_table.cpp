// Opening and closing blocks.
#include "front/block_table.hpp"

#include <utility>

#include "front/messages.hpp"

namespace kfront {

void BlockTable::open(BlockKind kind, Symbol* list_head) {
    if (blocks_.size() >= kBlockMax)
        diag_.fatal(msg::kBlockOverflow, false);
    Entry e{kind_, static_cast<std::uint8_t>(level_), list_head, local_size_, {}};
    // The parameter names belong to the function whose parameter block opens next; any other
    // block keeps them away from the declarations inside it.
    if (kind != kParamBlock) {
        e.params = std::move(params_);
        params_.reset();
    }
    blocks_.push_back(std::move(e));
    if (kind != kStructBlock && kind != kUnionBlock)
        ++level_;
    kind_ = kind;
    local_size_ = 0;
}

void BlockTable::close() {
    Entry e = std::move(blocks_.back());
    blocks_.pop_back();
    if (kind_ != kParamBlock)
        params_ = std::move(e.params);
    kind_ = e.kind;
    level_ = e.level;
    local_size_ = e.local_size;
}

}  // namespace kfront
