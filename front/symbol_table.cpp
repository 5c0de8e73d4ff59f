// The symbol list and its name index.
#include "front/symbol_table.hpp"

#include <cstddef>
#include <utility>

namespace kfront {

std::string name_key(const Name& name, NameSpace space) {
    // The whole Name goes in, zeros included, and the name space is the last character, so a tag
    // and a variable with one name get separate chains.
    std::string key(name.begin(), name.end());
    key.push_back(static_cast<char>(space));
    return key;
}

const SymbolTable::Chain* SymbolTable::chain_of(const Name& name, NameSpace space) const {
    auto it = chains_.find(name_key(name, space));
    // An empty chain counts as none, so callers may take back() of the result.
    return it == chains_.end() || it->second.empty() ? nullptr : &it->second;
}

Symbol* SymbolTable::newest(const Name& name, NameSpace space) const {
    const Chain* chain = chain_of(name, space);
    return chain ? chain->back().get() : nullptr;
}

Symbol* SymbolTable::push_front(std::unique_ptr<Symbol> symbol) {
    Symbol* s = symbol.get();
    chain_for(*s).push_back(std::move(symbol));
    s->next = head_;
    head_ = s;
    return s;
}

Symbol* SymbolTable::insert_below_blocks(std::unique_ptr<Symbol> symbol, Symbol* split) {
    Symbol* s = symbol.get();
    if (split) {
        s->next = split->next;
        split->next = s;
    } else {
        // no symbol existed when the outermost block opened: s goes to the tail
        Symbol** p = &head_;
        while (*p)
            p = &(*p)->next;
        *p = s;
        s->next = nullptr;
    }
    // In the chain, s goes below every entry that belongs to an open block (level 1 or more).
    Chain& chain = chain_for(*s);
    std::size_t pos = chain.size();
    while (pos > 0 && chain[pos - 1]->level >= 1)
        --pos;
    // The list has s just behind split, so when split is in the same chain s must also go below
    // it: with [split, local], where split has level 0 and local level 1, pos goes 2, 1, 0 and the
    // chain becomes [s, split, local].
    if (pos > 0 && chain[pos - 1].get() == split)
        --pos;
    chain.insert(chain.begin() + static_cast<std::ptrdiff_t>(pos), std::move(symbol));
    return s;
}

Symbol* SymbolTable::insert_label_after(std::unique_ptr<Symbol> label, Symbol* marker) {
    Symbol* s = label.get();
    if (marker) {
        s->next = marker->next;
        marker->next = s;
    } else {
        s->next = head_;
        head_ = s;
    }
    Chain& chain = chain_for(*s);
    std::size_t pos = chain.size();
    // The label goes below the variables of open blocks but above level 0 symbols: [global, local]
    // becomes [global, label, local], so a lookup still finds the local until its block closes.
    while (pos > 0 && chain[pos - 1]->level >= 1 && chain[pos - 1]->storage != kLabel)
        --pos;
    chain.insert(chain.begin() + static_cast<std::ptrdiff_t>(pos), std::move(label));
    return s;
}

void SymbolTable::remove_head() {
    Symbol* s = head_;
    if (!s)
        return;
    head_ = s->next;
    auto it = chains_.find(name_key(s->name, s->space));
    if (it == chains_.end())
        return;
    Chain& chain = it->second;
    // The symbol is moved out before its chain may be erased; unless it is kept as a member, it is
    // destroyed on return, and pointers to it must not be used afterwards.
    std::unique_ptr<Symbol> owned;
    if (!chain.empty() && chain.back().get() == s) {
        owned = std::move(chain.back());
        chain.pop_back();
    } else {
        for (auto c = chain.begin(); c != chain.end(); ++c)
            if (c->get() == s) {
                owned = std::move(*c);
                chain.erase(c);
                break;
            }
    }
    if (chain.empty())
        chains_.erase(it);
    // members belong to their struct or union type, which may outlive the block
    if (owned && owned->is_member)
        retired_members_.push_back(std::move(owned));
}

}  // namespace kfront
