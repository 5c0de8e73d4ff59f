// Function definitions and the declarations at the head of a block.
#include "front/compiler.hpp"
#include "front/guards.hpp"
#include "front/messages.hpp"

namespace kfront {

// function-definition: declarator parameter-declarations "{" block-declarations statements "}"
void Compiler::function_definition(Symbol* f) {
    open_block(kParamBlock);
    auto marker = create_symbol();
    marker_ = marker.get();
    insert_symbol(std::move(marker));
    for (;;) {
        bool is_register = tok() == kTokRegister;
        if (is_register) consume();
        Specifier specifier;
        specifier.storage = kParameter;
        if (!type_specifier(specifier)) {
            if (!is_register) break;
            specifier.type = basic(kInt);
        }
        for (;;) {
            bool failed = false;
            Symbol* p = complete_declarator(specifier, false, &failed);
            if (!p) break;
            ParamName* listed = nullptr;
            if (params_)
                for (ParamName& pn : *params_)
                    if (pn.name == p->name) listed = &pn;
            if (!listed) diag.name_error_at(p->name, msg::kNotAParameter);
            else listed->symbol = p;
            if (tok() != kTokComma) break;
            consume();
        }
        require_semicolon();
    }
    if (params_) {
        for (ParamName& pn : *params_) {
            if (!pn.symbol) {
                diag.name_error_at(pn.name, msg::kUndeclared);
                continue;
            }
            emit.define_symbol(pn.symbol, size_of(pn.symbol->type));
            Kind k = pn.symbol->type->kind;
            if (k == kChar || k == kShort) {
                emit.define_symbol(padding_.get(), 1);
                local_size_ += 1;
                stack_depth_ += 1;
            }
        }
        params_.reset();
    }
    if (tok() == kTokLBrace) consume();
    else diag.error_at(msg::kMissingLBrace);
    exit_label_ = new_label();
    Type* result = f->type->base ? f->type->base : basic(kInt);
    return_code_ = type_code(result);
    int return_size = size_of(result);
    emit.section(icode::Record::CodeSect);
    f->defined = true;
    if (f->storage == kExtern || f->storage == kImplicitExtern) f->storage = kGlobal;
    emit.define_symbol(f, 0);
    int parameter_bytes = local_size_;
    emit.two_words(icode::Record::Function, parameter_bytes, return_size);
    open_block(kBodyBlock);
    stack_depth_ = 0;
    block_declarations();
    emit.section(icode::Record::CodeSect);
    emit.label_record(icode::Record::Block, local_size_);
    write_pending_initializers();
    statement_list();
    NodePtr zero = make_int(0);
    emit.expression(zero.get());
    emit.ret(return_code_, stack_depth_, exit_label_);
    emit.label_record(icode::Record::EndBlock, local_size_);
    close_block();
    emit.label_record(icode::Record::Label, exit_label_);
    emit.two_words(icode::Record::EndFunction, parameter_bytes, return_size);
    close_block();
    marker_ = nullptr;
    if (tok() == kTokRBrace) consume();
    else diag.error_at(msg::kMissingRBrace);
}

// block-declarations: (storage-class? type-specifier? init-declarator-list ";")*
bool Compiler::block_declarations() {
    bool any = false;
    for (;;) {
        emit.line();
        Specifier specifier;
        specifier.storage = kAuto;
        bool has_class = true;
        switch (tok()) {
        case kTokAuto: specifier.storage = kAuto; break;
        case kTokStatic: specifier.storage = kStatic; break;
        case kTokExtern: specifier.storage = kExtern; break;
        case kTokRegister: specifier.storage = kRegister; break;
        case kTokTypedef: specifier.storage = kTypedef; break;
        default: has_class = false; break;
        }
        if (has_class) consume();
        if (!type_specifier(specifier)) {
            if (!has_class) return any;
            specifier.type = basic(kInt);
        }
        bool declarators = false;
        declarator_list(specifier, specifier.storage != kTypedef && specifier.storage != kExtern, &declarators);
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
