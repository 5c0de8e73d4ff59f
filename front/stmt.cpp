// Statements and their control flow: labels and jumps, loops, switch with its case table,
// goto and C labels.
#include "front/compiler.hpp"
#include "front/guards.hpp"
#include "front/messages.hpp"
#include "icode/icode.hpp"

namespace kfront {

using icode::Op;
using icode::Record;

// On a mismatch only the error is reported and the token stays, so the caller goes on parsing from
// that same token.
void Compiler::require(int token, const char* message, Site site) {
    if (tok() == token)
        consume();
    else
        diag.error_at(message, site);
}

// The shared requirements: one diagnostic site each for all their callers.
void Compiler::require_semicolon() {
    require(kTokSemi, msg::kSemicolonRequired, Site{"';'", 1});
}
void Compiler::require_lparen() {
    require(kTokLParen, msg::kMissingLParen, Site{"'('", 1});
}
void Compiler::require_rparen() {
    require(kTokRParen, msg::kMissingRParen, Site{"')'", 1});
}

// Runs until statement() returns false, which happens at a closing brace, at the end of input or
// at a keyword that starts no statement; that token is left for the caller.
void Compiler::statement_list() {
    while (statement()) {
    }
}

// statement: keyword-statement | compound | expression? ";"
bool Compiler::statement() {
    NestingGuard guard(*this);
    emit.line();
    // The flag stays set while expression() below parses, where label_definition may report a
    // label through label_seen_; the other paths clear it before they consume anything.
    labels_allowed_ = true;
    label_seen_ = false;
    // Each statement resets the pool of types, so pool types that must survive a nested
    // statement() have to be held first, as for_statement does for its step.
    types_.reset_pool();
    const Token& t = cur();
    if (t.cls == TokClass::Keyword) {
        int code = t.code;
        switch (code) {
            case kTokIf:
            case kTokWhile:
            case kTokFor:
            case kTokSwitch:
            case kTokCase:
            case kTokDefault:
            case kTokBreak:
            case kTokContinue:
            case kTokReturn:
            case kTokGoto:
            case kTokDo:
                break;
            default:
                labels_allowed_ = false;
                return false;
        }
        labels_allowed_ = false;
        consume();
        bool is_switch = code == kTokSwitch;
        // A switch counts as a loop here because break needs a target in it too.
        bool loop = code == kTokWhile || code == kTokDo || code == kTokFor || is_switch;
        JumpTargets::Context saved;
        if (loop) {
            int depth = function_.stack_depth();
            saved = is_switch ? jumps_.enter_switch(depth) : jumps_.enter_loop(depth);
        }
        switch (code) {
            case kTokIf:
                if_statement();
                break;
            case kTokWhile:
                while_statement();
                break;
            case kTokDo:
                do_statement();
                break;
            case kTokFor:
                for_statement();
                break;
            case kTokSwitch:
                switch_statement();
                break;
            case kTokCase:
                case_label();
                break;
            case kTokDefault:
                default_label();
                break;
            case kTokBreak:
                break_statement();
                break;
            case kTokContinue:
                continue_statement();
                break;
            case kTokReturn:
                return_statement();
                break;
            case kTokGoto:
                goto_statement();
                break;
        }
        if (loop)
            jumps_.leave(saved, is_switch);
        return true;
    }
    if (t.code == kTokLBrace) {
        labels_allowed_ = false;
        compound_statement();
        return true;
    }
    if (t.code == kTokRBrace || t.code == kTokEof) {
        labels_allowed_ = false;
        return false;
    }
    NodePtr n = expression();
    labels_allowed_ = false;
    // A label with no expression after it belongs to the next statement, which is parsed here. Its
    // result is dropped: in `L: }` the inner call returns false at the brace, yet the label was a
    // statement, so the list goes on and meets the brace again.
    if (label_seen_ && !n)
        return statement() || true;
    require_semicolon();
    if (n)
        emit.expression(n.get());
    return true;
}

// compound: "{" block-declarations statements "}"
void Compiler::compound_statement() {
    consume();
    int depth = function_.stack_depth();
    open_block(kCompoundBlock);
    block_declarations();
    emit.section(Record::CodeSect);
    // Only declarations that moved the stack depth need a Block and EndBlock pair; a block without
    // them writes no such records.
    bool changed = function_.stack_depth() != depth;
    if (changed) {
        emit.label_record(Record::Block, blocks_.local_size());
        function_.write_pending_initializers(emit, types_);
    } else {
        function_.drop_pending_initializers(
            types_);  // only after an error: a block without slots has none
    }
    statement_list();
    // EndBlock takes its size from the open block, so it has to be written before close_block()
    // ends that block.
    if (changed)
        emit.label_record(Record::EndBlock, blocks_.local_size());
    if (tok() == kTokRBrace)
        consume();
    else
        diag.error_at(msg::kMissingRBrace);
    close_block();
}

static bool is_logical(const Node* n) {
    return n && n->cls == NodeClass::Operator && !n->is_convert &&
           (n->op == static_cast<std::uint8_t>(Op::AndAnd) ||
            n->op == static_cast<std::uint8_t>(Op::OrOr));
}

// Writes the jumps of the operands of a logical node; says whether the true label is needed.
bool Compiler::short_circuit(const Node* p, int t_label, int f_label) {
    // Worked example: `(a || b) && c` with true label 1 and false label 2 takes n = 3. The left
    // side is called with labels 3 and 2 and writes a, JumpTrue 3, b, JumpTrue 3. Falling out of
    // it means false, so Jump 2 follows, then Label 3, c and JumpFalse 2. The end is reached only
    // when the whole is true, and the result is false because label 1 was not used.
    bool is_and = p->op == static_cast<std::uint8_t>(Op::AndAnd);
    int n = function_.new_label();
    // Control goes to the escape label as soon as one operand settles the result: the false label
    // for &&, the true label for ||.
    int escape = is_and ? f_label : t_label;
    Record leaf_jump = is_and ? Record::JumpFalse : Record::JumpTrue;
    int nested_t = is_and ? n : t_label;
    int nested_f = is_and ? f_label : n;
    const Node* left = p->left.get();
    if (is_logical(left)) {
        bool m = short_circuit(left, nested_t, nested_f);
        // A left operand with the same operator falls through into the right one, as in `a && b &&
        // c`. With the other operator, falling through settles the result, so it jumps to the
        // escape label and n must be placed.
        bool differs = left->op != p->op;
        if (differs)
            emit.label_record(Record::Jump, escape);
        if (differs || m)
            emit.label_record(Record::Label, n);
    } else {
        emit.expression(left);
        emit.jump_if(leaf_jump, type_code(left->type), escape);
    }
    const Node* right = p->right.get();
    if (is_logical(right)) {
        bool m = short_circuit(right, t_label, f_label);
        // The right operand uses the outer labels directly. In `a && (b || c)` a true b jumps to
        // the true label, so the caller must place it.
        bool differs = right->op != p->op;
        if (differs)
            emit.label_record(Record::Jump, escape);
        return m || differs;
    }
    emit.expression(right);
    emit.jump_if(leaf_jump, type_code(right->type), escape);
    return false;
}

// Writes the test so that a true condition falls through or arrives at t_label, while a false one
// goes to f_label. The caller places f_label in every case, and t_label when the result is true.
bool Compiler::condition_jumps(NodePtr c, int& t_label, int& f_label) {
    emit.line();
    t_label = function_.new_label();
    f_label = function_.new_label();
    // A missing condition writes no test and so counts as true: `for (;;)` runs into its body each
    // time round.
    if (!c)
        return false;
    if (is_logical(c.get())) {
        bool needed = short_circuit(c.get(), t_label, f_label);
        if (c->op == static_cast<std::uint8_t>(Op::OrOr)) {
            emit.label_record(Record::Jump, f_label);
            return true;
        }
        return needed;
    }
    emit.expression(c.get());
    emit.jump_if(Record::JumpFalse, type_code(c->type), f_label);
    return false;
}

void Compiler::if_statement() {
    require_lparen();
    int t, f;
    bool needed = condition_jumps(expression(), t, f);
    int e = function_.new_label();
    require_rparen();
    if (needed)
        emit.label_record(Record::Label, t);
    // A nested if consumes an else that follows it before this call returns, so an else binds to
    // the nearest if.
    statement();
    int final_label = f;
    if (tok() == kTokElse) {
        consume();
        emit.label_record(Record::Jump, e);
        emit.label_record(Record::Label, f);
        statement();
        final_label = e;
    }
    emit.label_record(Record::Label, final_label);
}

void Compiler::while_statement() {
    require_lparen();
    int c = function_.new_label();
    jumps_.set_continue_label(c);
    emit.label_record(Record::Label, c);
    int t, f;
    bool needed = condition_jumps(expression(), t, f);
    if (needed)
        emit.label_record(Record::Label, t);
    // The false label doubles as the break label, because both lead just past the loop. It exists
    // only after condition_jumps and must be set before the body is parsed.
    jumps_.set_break_label(f);
    require_rparen();
    statement();
    emit.label_record(Record::Jump, c);
    emit.label_record(Record::Label, f);
}

void Compiler::do_statement() {
    // The labels are taken before the body because break and continue in it need targets, while
    // the condition's own labels come only later; break therefore has a label apart from f.
    int top = function_.new_label(), c = function_.new_label(), b = function_.new_label();
    jumps_.set_continue_label(c);
    jumps_.set_break_label(b);
    emit.label_record(Record::Label, top);
    statement();
    if (tok() == kTokWhile)
        consume();
    else
        diag.error_at(msg::kWhileExpected);
    require_lparen();
    if (jumps_.continue_used())
        emit.label_record(Record::Label, c);
    int t, f;
    bool needed = condition_jumps(expression(), t, f);
    if (needed)
        emit.label_record(Record::Label, t);
    require_rparen();
    emit.label_record(Record::Jump, top);
    emit.label_record(Record::Label, f);
    if (jumps_.break_used())
        emit.label_record(Record::Label, b);
    require_semicolon();
}

void Compiler::for_statement() {
    require_lparen();
    if (NodePtr init = expression())
        emit.expression(init.get());
    require_semicolon();
    int l = function_.new_label();
    emit.label_record(Record::Label, l);
    // Continue goes to c, in front of the step, so that the step still runs before the next test.
    int c = function_.new_label();
    jumps_.set_continue_label(c);
    int t, f;
    bool needed = condition_jumps(expression(), t, f);
    if (needed)
        emit.label_record(Record::Label, t);
    jumps_.set_break_label(f);
    require_semicolon();
    // The third expression is written after the body; its pool types stay until then.
    NodePtr step = expression();
    // Without this hold, the reset_pool() at the start of the body statement would take away the
    // pool types the step still uses.
    std::size_t saved_base = types_.hold_pool();
    require_rparen();
    statement();
    emit.label_record(Record::Label, c);
    if (step)
        emit.expression(step.get());
    step.reset();
    types_.release_pool(saved_base);
    emit.label_record(Record::Jump, l);
    emit.label_record(Record::Label, f);
}

void Compiler::switch_statement() {
    // The case list of an enclosing switch is set aside here and put back by leave(), so cases in
    // a nested switch stay apart from the outer ones.
    SwitchCases::Context saved = switch_.enter();
    int b = function_.new_label(), k = function_.new_label();
    jumps_.set_break_label(b);
    require_lparen();
    NodePtr e = expression();
    if (!e)
        e = make_int(1);
    e = convert(kInt, std::move(e));
    emit.expression(e.get());
    e.reset();
    emit.label_record(Record::Switch, k);
    require_rparen();
    statement();
    // Zero means no default was seen. Unmatched values then go to the break label, which must be
    // marked as used or it would not be written below.
    if (switch_.default_label() == 0) {
        switch_.set_default_label(b);
        jumps_.mark_break_used();
    }
    emit.case_table(k, switch_.newest_first(), switch_.default_label());
    if (jumps_.break_used())
        emit.label_record(Record::Label, b);
    switch_.leave(std::move(saved));
}

void Compiler::case_label() {
    NodePtr e = expression();
    int value = 1;
    if (!e) {
        value = 1;
    } else if (!is_int_constant(e.get())) {
        diag.error_at(msg::kIntegerConstRequired);
    } else {
        value = e->value;
    }
    e.reset();
    if (tok() == kTokColon)
        consume();
    else
        diag.error_at(msg::kMissingColon);
    if (switch_.active()) {
        // The first label of a value stays in the table; a duplicate gets no label of its own, but
        // its statement is still parsed.
        if (switch_.has_case(value)) {
            diag.error_at(msg::kDuplicateCase);
        } else {
            int l = function_.new_label();
            switch_.add_case(value, l);
            emit.label_record(Record::Label, l);
        }
    } else {
        diag.error_at(msg::kBadCase);
    }
    // The labelled statement is parsed here, so `case 1: case 2: x;` nests one call per label and
    // both labels end up in front of x.
    statement();
}

void Compiler::default_label() {
    if (tok() == kTokColon)
        consume();
    else
        diag.error_at(msg::kMissingColon);
    if (switch_.active()) {
        if (switch_.default_label() != 0)
            diag.error_at(msg::kMultipleDefault);
        int l = function_.new_label();
        switch_.set_default_label(l);
        emit.label_record(Record::Label, l);
        statement();
    } else {
        diag.error_at(msg::kBadDefault);
        statement();
    }
}

// A break or continue releases the blocks entered since its loop or switch began.
void Compiler::write_jump(const JumpTargets::Jump& jump) {
    // The function's own depth is only read, since code after the jump is still inside those
    // blocks. With 10 at the loop's start and 14 here, Unstack carries 4.
    int depth = function_.stack_depth();
    if (depth != jump.depth)
        emit.label_record(Record::Unstack, depth - jump.depth);
    emit.label_record(Record::Jump, jump.label);
}

void Compiler::break_statement() {
    if (auto jump = jumps_.take_break()) {
        write_jump(*jump);
    } else {
        diag.error_at(msg::kBadBreak);
    }
    require_semicolon();
}

void Compiler::continue_statement() {
    if (auto jump = jumps_.take_continue()) {
        write_jump(*jump);
    } else {
        diag.error_at(msg::kBadContinue);
    }
    require_semicolon();
}

void Compiler::return_statement() {
    NodePtr e = expression();
    // A bare return yields the constant 0, so a value is written before the return record.
    if (!e)
        e = make_int(0);
    emit.expression(e.get());
    emit.ret(function_.return_code(), function_.stack_depth(), function_.exit_label());
    require_semicolon();
}

void Compiler::goto_statement() {
    if (tok() != kTokIdent) {
        diag.error_at(msg::kIdentifierRequired);
        require_semicolon();
        return;
    }
    Name name = cur().ident;
    consume();
    Symbol* s = findsym(name, kOrdinary);
    // A goto ahead of its label creates the symbol undefined. label_definition later finds it and
    // uses the same number; if that never happens, close_block() reports the label.
    if (!s) {
        auto l = create_symbol();
        l->name = name;
        l->storage = kLabel;
        l->level = 1;
        l->defined = false;
        l->type = basic(kInt);
        l->number = static_cast<std::uint16_t>(function_.new_label());
        s = insert_label(std::move(l));
    }
    if (s->storage != kLabel) {
        diag.name_error_at(name, msg::kMustBeLabel);
    } else {
        emit.two_words(Record::Goto, function_.stack_depth(), s->number);
    }
    require_semicolon();
}

// A name and ":" at the start of a statement.
void Compiler::label_definition(const Name& name) {
    consume();  // ":"
    label_seen_ = true;
    Symbol* s = findsym(name, kOrdinary);
    if (s && (s->storage != kLabel || s->defined)) {
        diag.name_error_at(name, msg::kMultiplyDefinedLabel);
        return;
    }
    if (!s) {
        auto l = create_symbol();
        l->name = name;
        l->storage = kLabel;
        l->level = 1;
        l->defined = true;
        l->type = basic(kInt);
        l->number = static_cast<std::uint16_t>(function_.new_label());
        s = insert_label(std::move(l));
    }
    s->defined = true;
    // Control coming from above skips the target record. With label number 5 and n = 8 the output
    // is Jump 8, Label 5, GotoTarget with the depth here, Label 8.
    int n = function_.new_label();
    emit.label_record(Record::Jump, n);
    emit.label_record(Record::Label, s->number);
    emit.label_record(Record::GotoTarget, function_.stack_depth());
    emit.label_record(Record::Label, n);
}

}  // namespace kfront
