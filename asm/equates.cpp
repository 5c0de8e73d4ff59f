// EQU and SET: symbols that take the value of an expression.
#include "asm/assembler.hpp"
#include "asm/messages.hpp"

namespace kasm {

// label EQU expression (a label alone on a line is label EQU *)
void do_equ(Assembler& as, const OpEntry&) {
    // Runs ahead of every early return so that both passes use up the same evaluate_checked()
    // ordinals. An expression with a forward reference is refused in pass 2 as well, although its
    // symbols may have values by then.
    bool defined = as.evaluate_checked();
    Evaluation& eval = as.eval();
    if (!defined || eval.has_externals()) {
        as.report(msg::kMustEvaluateOnPass1, kErrExpr);
        return;
    }
    if (as.label().empty()) {
        as.report(msg::kLabelFieldRequired, kErrSyntax);
        return;
    }
    Symbol& symbol = as.symbols().get(as.label());
    if (as.pass() == 1) {
        // A label that already has a definition is left alone here, and pass 2 finds the clash.
        // With A EQU 5 and later A EQU 6, the symbol keeps 5 and the second line fails the
        // comparison in pass 2.
        if (symbol.is_undefined()) {
            bool global = symbol.kind == SymbolKind::DeclaredGlobal;
            symbol.value = eval.value;
            symbol.section = eval.section;
            symbol.kind = SymbolKind::Equate;
            as.add_reference(symbol, true);
            if (global)
                as.write_global_definition(symbol);
        }
    } else if (symbol.kind != SymbolKind::Equate || symbol.section != eval.section ||
               symbol.value != eval.value) {
        as.report(msg::kLabelDoublyDefined, kErrDouble);
        symbol.kind = SymbolKind::DoublyDefined;
    }
    as.put_address(eval.value);
}

// label SET expression
void do_set(Assembler& as, const OpEntry&) {
    if (as.label().empty()) {
        as.report(msg::kLabelFieldRequired, kErrSyntax);
        return;
    }
    Symbol& symbol = as.symbols().get(as.label());
    if (symbol.kind == SymbolKind::DeclaredGlobal) {
        as.report(msg::kGlobalsCanBeDefinedOnlyOnce, kErrSyntax);
        return;
    }
    if (symbol.kind != SymbolKind::Undefined && symbol.kind != SymbolKind::Set) {
        as.report(msg::kLabelDoublyDefined, kErrDouble);
        symbol.kind = SymbolKind::DoublyDefined;
        return;
    }
    // The symbol still holds its earlier value during the evaluation, so N SET N+1 counts up.
    // Plain evaluate() takes no ordinal, so the returns above cannot shift the numbering of
    // evaluate_checked().
    as.evaluate();
    Evaluation& eval = as.eval();
    as.put_address(eval.value);
    symbol.value = eval.value;
    symbol.section = eval.section;
    symbol.kind = SymbolKind::Set;
    as.add_reference(symbol, true);
    if (eval.has_externals())
        as.report(msg::kIllegalUseOfExternals, kErrReloc);
}

}  // namespace kasm
