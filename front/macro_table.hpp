// The macro table: each defined macro name with its body, owned by the table.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "front/types.hpp"

namespace kfront {

class MacroTable {
  public:
    enum class Definition { New, Same, Changed };

    Symbol* find(const Name& name) const;
    // Enters the macro. A name defined before keeps its entry when the body is the same and
    // takes the new one otherwise.
    Definition define(std::unique_ptr<Symbol> macro);
    // False when the name was not defined.
    bool undefine(const Name& name);

  private:
    std::unordered_map<std::string, std::unique_ptr<Symbol>> macros_;
};

}  // namespace kfront
