// The symbol table: every name the source defines or mentions, with its kind, value, section
// and cross-reference list. Names are case-sensitive and significant to 8 characters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kasm {

enum class SymbolKind : std::uint8_t {
    Undefined = 0,
    DeclaredGlobal = 1,
    DoublyDefined = 2,
    SectionName = 5,
    Label = 11,
    External = 12,
    Equate = 13,
    Set = 14,
    RegisterList = 15,
};

// The key letters of the symbol table listing, indexed by the kind code.
inline constexpr std::string_view kKindKeys = "uud  r     lxesm";

struct Symbol {
    std::string name;
    std::uint16_t value = 0;
    // Label: its section; EQU/SET: the value's relocation section; section name: the attribute
    // byte; external: 3 for a bsct: external, 0 when made by option E, else 2.
    std::uint8_t section = 0;
    SymbolKind kind = SymbolKind::Undefined;
    // Cross reference: a use as the positive line number, a definition as the negative one.
    std::vector<std::int32_t> references;

    bool is_undefined() const {
        return kind == SymbolKind::Undefined || kind == SymbolKind::DeclaredGlobal;
    }
    char key() const { return kKindKeys[static_cast<std::size_t>(kind)]; }
};

inline bool is_symbol_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '$' ||
           c == '.' || c == '_';
}

// The symbol characters at `text`, cut to the significant length; `length` gets the number
// of characters the name occupies in the text.
std::string_view symbol_name_at(const char* text, std::size_t* length);

class SymbolTable {
  public:
    // The record for `name` (already cut to 8 characters), created undefined when new.
    Symbol& get(std::string_view name);
    Symbol* find(std::string_view name);
    // All symbols sorted by name in byte order.
    std::vector<Symbol*> sorted() const;
    template <typename F>
    void for_each(F f) {
        for (auto& entry : table_)
            f(*entry.second);
    }

  private:
    std::unordered_map<std::string, std::unique_ptr<Symbol>> table_;
};

}  // namespace kasm
