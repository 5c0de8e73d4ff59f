// The symbol list, newest first, with an index by name and name space. The table owns every
// symbol on the list; a member leaving the list stays alive, since its struct or union type may
// outlive the block that declared it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "front/types.hpp"

namespace kfront {

std::string name_key(const Name& name, NameSpace space);

class SymbolTable {
  public:
    SymbolTable() = default;
    SymbolTable(const SymbolTable&) = delete;
    SymbolTable& operator=(const SymbolTable&) = delete;

    // The newest symbol of the list; the list goes on through Symbol::next.
    Symbol* head() const { return head_; }
    // The newest symbol with this name in this name space, or null.
    Symbol* newest(const Name& name, NameSpace space) const;
    // The newest symbol with this name in this name space that satisfies the predicate.
    template <typename Predicate>
    Symbol* newest_if(const Name& name, NameSpace space, Predicate predicate) const {
        const Chain* chain = chain_of(name, space);
        if (!chain)
            return nullptr;
        for (auto s = chain->rbegin(); s != chain->rend(); ++s)
            if (predicate(**s))
                return s->get();
        return nullptr;
    }

    // Puts the symbol at the head of the list.
    Symbol* push_front(std::unique_ptr<Symbol> symbol);
    // Puts the symbol below every symbol of level 1 or more, that is directly after `split`
    // (the head when the outermost block opened; null: the list's tail).
    Symbol* insert_below_blocks(std::unique_ptr<Symbol> symbol, Symbol* split);
    // Puts a label directly after `marker` (null: at the head), below the newer non-labels of
    // the open blocks in its name's index.
    Symbol* insert_label_after(std::unique_ptr<Symbol> label, Symbol* marker);
    // Takes the head off the list and the index, and ends it (a member is kept).
    void remove_head();

  private:
    // A name's symbols in list order, the newest at the back.
    using Chain = std::vector<std::unique_ptr<Symbol>>;

    const Chain* chain_of(const Name& name, NameSpace space) const;
    Chain& chain_for(const Symbol& symbol) { return chains_[name_key(symbol.name, symbol.space)]; }

    Symbol* head_ = nullptr;
    std::unordered_map<std::string, Chain> chains_;
    std::vector<std::unique_ptr<Symbol>> retired_members_;
};

}  // namespace kfront
