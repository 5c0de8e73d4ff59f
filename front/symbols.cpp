// The symbol list with its name index, the macro table and the block table.
#include "front/compiler.hpp"
#include "front/messages.hpp"

namespace kfront {

std::string name_key(const Name& name, NameSpace space) {
    std::string key(name.begin(), name.end());
    key.push_back(static_cast<char>(space));
    return key;
}

std::string name_text(const Name& name) {
    std::string s;
    for (char c : name) {
        if (c == 0) break;
        s.push_back(c);
    }
    return s;
}

// The first symbol of the list (newest first) with this name in this name space. Each name's
// chain keeps the order of the list, its front at the back of the vector.
Symbol* Compiler::findsym(const Name& name, NameSpace space) {
    if (space == kMacros) diag.fatal("findsym called with MACRO name", false);
    auto it = chains_.find(name_key(name, space));
    if (it == chains_.end() || it->second.empty()) return nullptr;
    return it->second.back();
}

Symbol* Compiler::findmac(const Name& name) {
    auto it = macros_.find(name_key(name, kMacros));
    return it == macros_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Symbol> Compiler::create_symbol() {
    auto s = std::make_unique<Symbol>();
    s->level = static_cast<std::uint8_t>(level_);
    return s;
}

// A symbol of the current level goes to the head of the list; one of another level (level 0
// while blocks are open) goes below every symbol of the open blocks, so it outlives them.
void Compiler::insert_symbol(std::unique_ptr<Symbol> owned) {
    Symbol* s = owned.release();
    auto& chain = chains_[name_key(s->name, s->space)];
    if (s->level == level_ || blocks_.empty()) {
        s->next = head_;
        head_ = s;
        chain.push_back(s);
        return;
    }
    Symbol* split = blocks_.front().head;
    if (split) {
        s->next = split->next;
        split->next = s;
    } else {
        // no symbol existed when the outermost block opened: s goes to the tail
        Symbol** p = &head_;
        while (*p) p = &(*p)->next;
        *p = s;
        s->next = nullptr;
    }
    // In the chain, s goes below every entry that belongs to an open block (level 1 or more).
    std::size_t pos = chain.size();
    while (pos > 0 && chain[pos - 1]->level >= 1) --pos;
    if (pos > 0 && chain[pos - 1] == split) --pos;
    chain.insert(chain.begin() + static_cast<std::ptrdiff_t>(pos), s);
}

// Label numbers are shared by jumps, C labels and string literal names. A number beyond a
// word would wrap and define an earlier label a second time, far from the cause.
int Compiler::new_label() {
    if (label_counter_ > kLabelMax) diag.fatal(msg::kTooManyLabels, false);
    return label_counter_++;
}

// Labels go directly behind the marker symbol of the current function definition.
Symbol* Compiler::insert_label(std::unique_ptr<Symbol> owned) {
    Symbol* s = owned.release();
    auto& chain = chains_[name_key(s->name, s->space)];
    if (marker_) {
        s->next = marker_->next;
        marker_->next = s;
    } else {
        s->next = head_;
        head_ = s;
    }
    std::size_t pos = chain.size();
    while (pos > 0 && chain[pos - 1]->level >= 1 && chain[pos - 1]->storage != kLabel) --pos;
    chain.insert(chain.begin() + static_cast<std::ptrdiff_t>(pos), s);
    return s;
}

void Compiler::destroy_symbol(Symbol* s) {
    auto it = chains_.find(name_key(s->name, s->space));
    if (it != chains_.end()) {
        auto& chain = it->second;
        if (!chain.empty() && chain.back() == s) {
            chain.pop_back();
        } else {
            for (auto c = chain.begin(); c != chain.end(); ++c)
                if (*c == s) {
                    chain.erase(c);
                    break;
                }
        }
        if (chain.empty()) chains_.erase(it);
    }
    if (s->is_member) {
        // members belong to their struct or union type, which may outlive the block
        retired_members_.emplace_back(s);
        return;
    }
    delete s;
}

void Compiler::open_block(BlockKind kind) {
    if (blocks_.size() >= kBlockMax) diag.fatal(msg::kBlockOverflow, false);
    BlockEntry e{block_kind_, static_cast<std::uint8_t>(level_), head_, local_size_, {}};
    if (kind != kParamBlock) {
        e.params = std::move(params_);
        params_.reset();
    }
    blocks_.push_back(std::move(e));
    if (kind != kStructBlock && kind != kUnionBlock) ++level_;
    block_kind_ = kind;
    local_size_ = 0;
}

void Compiler::close_block() {
    if (blocks_.empty()) {
        diag.error_at(msg::kTooManyBraces);
        return;
    }
    BlockEntry e = std::move(blocks_.back());
    blocks_.pop_back();
    BlockKind kind = block_kind_;
    if (kind != kStructBlock && kind != kUnionBlock) {
        while (head_ && head_ != e.head) {
            Symbol* s = head_;
            head_ = s->next;
            if (s->storage == kLabel && !s->defined && s->space == kOrdinary)
                diag.name_error_at(s->name, msg::kLabelNeverDefined);
            if (s == marker_) marker_ = nullptr;
            destroy_symbol(s);
        }
    }
    stack_depth_ -= local_size_;
    if (kind != kParamBlock) params_ = std::move(e.params);
    block_kind_ = e.kind;
    level_ = e.level;
    local_size_ = e.local_size;
}

}  // namespace kfront
