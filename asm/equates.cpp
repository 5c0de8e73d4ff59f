// EQU and SET: symbols that take the value of an expression.
#include "asm/assembler.hpp"

namespace kasm {

// label EQU expression (a label alone on a line is label EQU *)
void do_equ(Assembler& as, const OpEntry&) {
    bool defined = as.evaluate_checked();
    Evaluation& eval = as.eval();
    if (!defined || eval.has_externals()) {
        as.report("must evaluate on pass 1", kErrExpr);
        return;
    }
    if (as.label().empty()) {
        as.report("label field required", kErrSyntax);
        return;
    }
    Symbol& symbol = as.symbols().get(as.label());
    if (as.pass() == 1) {
        if (symbol.is_undefined()) {
            bool global = symbol.kind == SymbolKind::DeclaredGlobal;
            symbol.value = eval.value;
            symbol.section = eval.section;
            symbol.kind = SymbolKind::Equate;
            as.add_reference(symbol, true);
            if (global) as.write_global_definition(symbol);
        }
    } else if (symbol.kind != SymbolKind::Equate || symbol.section != eval.section ||
               symbol.value != eval.value) {
        as.report("label doubly defined", kErrDouble);
        symbol.kind = SymbolKind::DoublyDefined;
    }
    as.put_address(eval.value);
}

// label SET expression
void do_set(Assembler& as, const OpEntry&) {
    if (as.label().empty()) {
        as.report("label field required", kErrSyntax);
        return;
    }
    Symbol& symbol = as.symbols().get(as.label());
    if (symbol.kind == SymbolKind::DeclaredGlobal) {
        as.report("globals can be defined only once", kErrSyntax);
        return;
    }
    if (symbol.kind != SymbolKind::Undefined && symbol.kind != SymbolKind::Set) {
        as.report("label doubly defined", kErrDouble);
        symbol.kind = SymbolKind::DoublyDefined;
        return;
    }
    as.evaluate();
    Evaluation& eval = as.eval();
    as.put_address(eval.value);
    symbol.value = eval.value;
    symbol.section = eval.section;
    symbol.kind = SymbolKind::Set;
    as.add_reference(symbol, true);
    if (eval.has_externals()) as.report("illegal use of externals", kErrReloc);
}

}  // namespace kasm
