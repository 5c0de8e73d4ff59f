// Function definitions and the declarations at the head of a block.
#include "front/compiler.hpp"
#include "front/guards.hpp"
#include "front/messages.hpp"

namespace kfront {

// function-definition: declarator parameter-declarations "{" block-declarations statements "}"
void Compiler::function_definition(Symbol* f) {
    // The parameter block is opened before the marker goes in, so the marker leaves the symbol
    // list together with the parameters when the last close_block() runs.
    open_block(kParamBlock);
    auto marker = create_symbol();
    function_.enter(marker.get());
    insert_symbol(std::move(marker));
    // Each pass reads one declaration such as char a, b; and the loop ends at the first token that
    // starts neither a register nor a type.
    for (;;) {
        bool is_register = tok() == kTokRegister;
        if (is_register)
            consume();
        Specifier specifier;
        specifier.storage = kParameter;
        if (!type_specifier(specifier)) {
            // A bare register is enough to start a declaration, so register n; declares n as int.
            if (!is_register)
                break;
            specifier.type = basic(kInt);
        }
        for (;;) {
            bool failed = false;
            Symbol* p = complete_declarator(specifier, false, &failed);
            if (!p)
                break;
            // Declarations may come in another order than the names in the parentheses, so the
            // symbol is only attached to its listed name here and is emitted later.
            ParamName* listed = nullptr;
            if (std::vector<ParamName>* names = blocks_.params())
                for (ParamName& pn : *names)
                    if (pn.name == p->name)
                        listed = &pn;
            if (!listed)
                diag.name_error_at(p->name, msg::kNotAParameter);
            else
                listed->symbol = p;
            if (tok() != kTokComma)
                break;
            consume();
        }
        require_semicolon();
    }
    // Symbols are defined in the order of the name list, not of the declarations: for f(a, b) int
    // b; int a; the record for a comes first. A listed name that was never declared is reported
    // and gets no record.
    if (std::vector<ParamName>* names = blocks_.params()) {
        for (ParamName& pn : *names) {
            if (!pn.symbol) {
                diag.name_error_at(pn.name, msg::kUndeclared);
                continue;
            }
            emit.define_symbol(pn.symbol, size_of(pn.symbol->type));
            Kind k = pn.symbol->type->kind;
            // A char or short parameter is followed by one byte of padding. The record, the
            // block's local size and the stack depth have to grow together, or the emitted counts
            // would disagree with the layout.
            if (k == kChar || k == kShort) {
                emit.define_symbol(padding_.get(), 1);
                blocks_.add_local(1);
                function_.grow_stack(1);
            }
        }
        blocks_.drop_params();
    }
    if (tok() == kTokLBrace)
        consume();
    else
        diag.error_at(msg::kMissingLBrace);
    int exit_label = function_.new_label();
    // A function type without a base returns int.
    Type* result = f->type->base ? f->type->base : basic(kInt);
    function_.set_exit(exit_label, type_code(result));
    int return_size = size_of(result);
    emit.section(icode::Record::CodeSect);
    f->defined = true;
    // A definition turns an extern or implicitly declared function into a global one; a static
    // function keeps its storage.
    if (f->storage == kExtern || f->storage == kImplicitExtern)
        f->storage = kGlobal;
    emit.define_symbol(f, 0);
    // Taken while the parameter block is still the innermost one. Once the body block is open,
    // local_size() speaks of the body, and the EndFunction record needs this same number again.
    int parameter_bytes = blocks_.local_size();
    emit.two_words(icode::Record::Function, parameter_bytes, return_size);
    open_block(kBodyBlock);
    // The padding bytes counted above belong to the parameters; from here the depth covers only
    // what the body puts on the stack.
    function_.reset_stack();
    // The declarations are parsed before the Block record because that record carries their total
    // size. They may also switch sections, so the code section is selected again, and the queued
    // automatic initializers are written only once the block has begun.
    block_declarations();
    emit.section(icode::Record::CodeSect);
    emit.label_record(icode::Record::Block, blocks_.local_size());
    function_.write_pending_initializers(emit, types_);
    statement_list();
    // A return of 0 is written after the last statement, so control that runs off the end of the
    // body still leaves through the exit label with the stack depth given.
    NodePtr zero = make_int(0);
    emit.expression(zero.get());
    emit.ret(function_.return_code(), function_.stack_depth(), function_.exit_label());
    emit.label_record(icode::Record::EndBlock, blocks_.local_size());
    close_block();
    emit.label_record(icode::Record::Label, function_.exit_label());
    emit.two_words(icode::Record::EndFunction, parameter_bytes, return_size);
    close_block();
    function_.leave();
    if (tok() == kTokRBrace)
        consume();
    else
        diag.error_at(msg::kMissingRBrace);
}

// block-declarations: (storage-class? type-specifier? init-declarator-list ";")*
bool Compiler::block_declarations() {
    // Becomes true once a declaration has been read through its semicolon; the error exit below
    // returns what held before the faulty declaration.
    bool any = false;
    for (;;) {
        emit.line();
        Specifier specifier;
        specifier.storage = kAuto;
        bool has_class = true;
        switch (tok()) {
            case kTokAuto:
                specifier.storage = kAuto;
                break;
            case kTokStatic:
                specifier.storage = kStatic;
                break;
            case kTokExtern:
                specifier.storage = kExtern;
                break;
            case kTokRegister:
                specifier.storage = kRegister;
                break;
            case kTokTypedef:
                specifier.storage = kTypedef;
                break;
            default:
                has_class = false;
                break;
        }
        if (has_class)
            consume();
        if (!type_specifier(specifier)) {
            // With neither a storage class nor a type the declarations are over. A storage class
            // alone implies int, as in static n;.
            if (!has_class)
                return any;
            specifier.type = basic(kInt);
        }
        bool declarators = false;
        declarator_list(specifier, specifier.storage != kTypedef && specifier.storage != kExtern,
                        &declarators);
        // A declaration without a name passes only when it gives a struct or union and is not a
        // typedef. For int; the error is reported and one token is consumed, so the parse moves
        // forward.
        if (!declarators && !(specifier.storage != kTypedef && specifier.struct_or_union)) {
            diag.error_at(msg::kMissingIdentifier);
            consume();
            return any;
        }
        require_semicolon();
        any = true;
    }
}

}  // namespace kfront
