/*
 * Keeps symbols in a hash map keyed by name, each record behind its own unique_ptr, so the
 * references and pointers handed out stay valid when the map rehashes.
 */
#include "asm/symbols.hpp"

#include <algorithm>

#include "asm/limits.hpp"

namespace kasm {

std::string_view symbol_name_at(const char* text, std::size_t* length) {
    std::size_t n = 0;
    while (is_symbol_char(text[n]))
        ++n;
    // The uncut count lets the caller step past the whole name: ten symbol characters give length
    // 10 but an 8-character view.
    if (length != nullptr)
        *length = n;
    return std::string_view(text, std::min(n, kNameSignificant));
}

Symbol& SymbolTable::get(std::string_view name) {
    auto found = table_.find(std::string(name));
    if (found != table_.end())
        return *found->second;
    auto symbol = std::make_unique<Symbol>();
    symbol->name = std::string(name);
    // Bound before the move below empties the pointer; the record itself stays put.
    Symbol& result = *symbol;
    table_.emplace(symbol->name, std::move(symbol));
    return result;
}

Symbol* SymbolTable::find(std::string_view name) {
    auto found = table_.find(std::string(name));
    return found == table_.end() ? nullptr : found->second.get();
}

std::vector<Symbol*> SymbolTable::sorted() const {
    std::vector<Symbol*> all;
    all.reserve(table_.size());
    for (const auto& entry : table_)
        all.push_back(entry.second.get());
    std::sort(all.begin(), all.end(),
              [](const Symbol* a, const Symbol* b) { return a->name < b->name; });
    return all;
}

}  // namespace kasm
