// The operation table: 6809 mnemonics, directives and, at run time, user macros, which shadow
// a built-in name of the same spelling until the macro definitions are discarded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kasm {

class Assembler;
struct OpEntry;
struct MacroDef;
using Handler = void (*)(Assembler&, const OpEntry&);

enum OpFlag : std::uint16_t {
    kWideImm = 0x0001,        // the immediate operand is 16 bits
    kPrefix11 = 0x0002,       // page byte 0x11 comes first
    kPrefix10 = 0x0004,       // page byte 0x10 comes first
    kNoImm = 0x0008,          // no immediate form
    kInDefinition = 0x0010,   // runs even while a macro definition is collected
    kOwnLabel = 0x0020,       // the handler deals with the label field itself
    kWhileSkipping = 0x0040,  // runs even while conditional assembly skips lines
    kMacroEntry = 0x0080,     // a user macro
    kNotListed = 0x0100,      // listed only when the line has an error
    kCondListed = 0x0200,     // listed only under option CL or with an error
};

struct OpEntry {
    std::string_view name;  // lower case
    std::uint8_t arg;       // base opcode, or the variant of a directive
    std::uint16_t flags;
    Handler handler;
};

// What a lookup found: a macro (newest definition), a built-in entry, or nothing.
struct OpLookup {
    const OpEntry* builtin = nullptr;
    const MacroDef* macro = nullptr;

    bool found() const { return builtin != nullptr || macro != nullptr; }
    std::uint16_t flags() const {
        return macro != nullptr ? kMacroEntry : (builtin ? builtin->flags : 0);
    }
};

class OpTable {
  public:
    OpLookup find(std::string_view name) const;
    // A new definition under `name` (lower case); it shadows every older one.
    MacroDef& add_macro(const std::string& name);
    // Removes every macro; the built-in names come back.
    void discard_macros();

  private:
    std::unordered_map<std::string, std::vector<std::unique_ptr<MacroDef>>> macros_;
};

}  // namespace kasm
