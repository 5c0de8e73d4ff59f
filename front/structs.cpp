// Struct and union specifiers and bodies: tags, members, offsets and sizes.
#include <algorithm>

#include "front/compiler.hpp"
#include "front/guards.hpp"
#include "front/messages.hpp"

namespace kfront {

// struct-specifier: ("struct" | "union") identifier? ("{" members "}")?
void Compiler::struct_specifier(Specifier& specifier) {
    bool is_union = tok() == kTokUnion;
    Kind kind = is_union ? kUnion : kStruct;
    consume();
    specifier.struct_or_union = true;
    bool has_tag = tok() == kTokIdent;
    Name tag{};
    if (has_tag) {
        tag = cur().ident;
        consume();
    }
    if (tok() == kTokLBrace) {
        Type* type = types_.make_permanent(kind, nullptr);  // size 1 until the body is complete
        if (has_tag) {
            Symbol* existing = findtag(tag);
            if (existing && existing->level == blocks_.level())
                diag.name_error_at(tag, msg::kRedeclared);
            // The tag is entered before the body is parsed, so a member such as `struct node
            // *next` inside `struct node` finds it.
            auto t = create_symbol();
            t->name = tag;
            t->space = kTagsAndMembers;
            t->type = type;
            insert_symbol(std::move(t));
        }
        struct_body(type);
        specifier.type = type;
        specifier.borrowed = true;
        return;
    }
    if (has_tag) {
        Symbol* existing = findtag(tag);
        // An unknown tag is an error even where only a pointer to it is wanted, and the specifier
        // gets the error type.
        if (!existing) {
            diag.error_at(msg::kMissingStructDef);
            specifier.type = basic(kErrorType);
            return;
        }
        specifier.type = existing->type;
        specifier.borrowed = true;
        if ((existing->type->kind == kStruct && is_union) ||
            (existing->type->kind == kUnion && !is_union))
            diag.error_at(msg::kTypeClash);
        return;
    }
    diag.error_at(msg::kMissingStructDef);
    specifier.type = basic(kErrorType);
}

void Compiler::struct_body(Type* type) {
    consume();  // "{"
    bool is_union = type->kind == kUnion;
    open_block(is_union ? kUnionBlock : kStructBlock);
    type->being_defined = true;
    // A struct body nested in a member's specifier collects into a list of its own, so the
    // enclosing list is remembered here and put back at the end.
    std::vector<std::unique_ptr<Symbol>>* enclosing_members = member_out_;
    std::vector<std::unique_ptr<Symbol>> members;
    while (tok() != kTokRBrace && !at_end()) {
        Specifier specifier;
        if (!type_specifier(specifier)) {
            diag.error_at(msg::kBadMemberDecl);
            continue;
        }
        for (;;) {
            bool failed = false;
            std::size_t before = members.size();
            member_out_ = &members;
            complete_declarator(specifier, true, &failed);
            if (members.size() == before) {
                diag.error_at(msg::kMissingIdentifier);
                consume();
                break;
            }
            if (tok() != kTokComma)
                break;
            consume();
        }
        require_semicolon();
    }
    // Offsets are plain running sums with no alignment. Members of sizes 1 and 2 get offsets 0 and
    // 1 in a struct of size 3; in a union both get 0 and the size is 2.
    int offset = 0, largest = 0;
    std::vector<Symbol*> entered;
    for (auto& owned : members) {
        Symbol* m = owned.get();
        if (m->type->kind == kFunction)
            diag.error_at(msg::kFunctionMember);
        // The type's size is not known until this loop has ended, so a member of the type itself
        // cannot be laid out; after the error it is made a pointer.
        if (m->type == type) {
            diag.error_at(msg::kRecursiveStruct);
            derive(kPointer, m);
        }
        int size = m->type == type ? 0 : size_of(m->type);
        m->number = static_cast<std::uint16_t>(is_union ? 0 : offset);
        if (is_union)
            largest = std::max(largest, size);
        else
            offset += size;
        // Members of different structs at one level share a name space, so a repeated name is
        // accepted only with the same offset and type. The lookup has to come before
        // insert_symbol, or it would find m itself.
        Symbol* existing = findsym(m->name, kTagsAndMembers);
        if (existing && existing->level == blocks_.level() &&
            (existing->number != m->number || !same_type(existing->type, m->type)))
            diag.name_error_at(m->name, msg::kMemberRedefined);
        m->owner = type;
        m->is_member = true;
        // These are plain pointers; the symbol table owns the members and keeps them when they
        // leave its list, so the pointers stay valid.
        entered.push_back(m);
        insert_symbol(std::move(owned));
    }
    member_out_ = enclosing_members;
    type->members = std::move(entered);
    type->being_defined = false;
    type->size = static_cast<std::uint16_t>(is_union ? largest : offset);
    if (tok() == kTokRBrace)
        consume();
    else
        diag.error_at(msg::kMissingRBrace);
    close_block();
}

}  // namespace kfront
