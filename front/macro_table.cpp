// The macro table.
#include "front/macro_table.hpp"

#include <utility>

#include "front/symbol_table.hpp"

namespace kfront {

// The table keeps ownership. The pointer is good until the name is undefined or defined again with
// another body.
Symbol* MacroTable::find(const Name& name) const {
    auto it = macros_.find(name_key(name, kMacros));
    return it == macros_.end() ? nullptr : it->second.get();
}

MacroTable::Definition MacroTable::define(std::unique_ptr<Symbol> macro) {
    std::string key = name_key(macro->name, kMacros);
    auto it = macros_.find(key);
    if (it == macros_.end()) {
        macros_.emplace(std::move(key), std::move(macro));
        return Definition::New;
    }
    // Compares the bodies themselves, not the pointers, so both macros must have one. When they
    // are equal the new symbol is destroyed on return.
    if (*it->second->macro_body == *macro->macro_body)
        return Definition::Same;
    it->second = std::move(macro);
    return Definition::Changed;
}

bool MacroTable::undefine(const Name& name) {
    return macros_.erase(name_key(name, kMacros)) != 0;
}

}  // namespace kfront
