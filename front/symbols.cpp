// Looking symbols up by name space, inserting them by scope, and opening and closing blocks.
#include "front/compiler.hpp"
#include "front/messages.hpp"

namespace kfront {

std::string name_text(const Name& name) {
    std::string s;
    for (char c : name) {
        if (c == 0)
            break;
        s.push_back(c);
    }
    return s;
}

// The newest symbol with this name in this name space.
Symbol* Compiler::findsym(const Name& name, NameSpace space) {
    if (space == kMacros)
        diag.fatal("findsym called with MACRO name", false);
    return symbols_.newest(name, space);
}

// The newest struct or union tag of this name (members share the name space).
Symbol* Compiler::findtag(const Name& tag) {
    return symbols_.newest_if(tag, kTagsAndMembers, [](const Symbol& s) { return !s.is_member; });
}

Symbol* Compiler::findmac(const Name& name) {
    return macros_.find(name);
}

std::unique_ptr<Symbol> Compiler::create_symbol() {
    auto s = std::make_unique<Symbol>();
    s->level = static_cast<std::uint8_t>(blocks_.level());
    return s;
}

// A symbol of the current level goes to the head of the list; one of another level (level 0
// while blocks are open) goes below every symbol of the open blocks, so it outlives them.
void Compiler::insert_symbol(std::unique_ptr<Symbol> s) {
    if (s->level == blocks_.level() || blocks_.none_open())
        symbols_.push_front(std::move(s));
    else
        symbols_.insert_below_blocks(std::move(s), blocks_.outermost_head());
}

// Labels go directly behind the marker symbol of the current function definition.
Symbol* Compiler::insert_label(std::unique_ptr<Symbol> s) {
    return symbols_.insert_label_after(std::move(s), function_.marker());
}

void Compiler::open_block(BlockKind kind) {
    blocks_.open(kind, symbols_.head());
}

// Closing a block other than a struct or union body ends the symbols declared in it.
void Compiler::close_block() {
    if (blocks_.none_open()) {
        diag.error_at(msg::kTooManyBraces);
        return;
    }
    BlockKind kind = blocks_.kind();
    if (kind != kStructBlock && kind != kUnionBlock) {
        Symbol* head = blocks_.innermost_head();
        while (symbols_.head() && symbols_.head() != head) {
            Symbol* s = symbols_.head();
            if (s->storage == kLabel && !s->defined && s->space == kOrdinary)
                diag.name_error_at(s->name, msg::kLabelNeverDefined);
            if (s == function_.marker())
                function_.forget_marker();
            symbols_.remove_head();
        }
    }
    function_.release_stack(blocks_.local_size());
    blocks_.close();
}

}  // namespace kfront
