// Statements and their control flow: labels and jumps, loops, switch with its case table,
// goto and C labels.
#include "front/compiler.hpp"
#include "front/messages.hpp"
#include "front/guards.hpp"
#include "icode/icode.hpp"

namespace kfront {

using icode::Op;
using icode::Record;

void Compiler::require(int token, const char* message, Site site) {
    if (tok() == token) consume();
    else diag.error_at(message, site);
}

// The shared requirements: one diagnostic site each for all their callers.
void Compiler::require_semicolon() { require(kTokSemi, msg::kSemicolonRequired, Site{"';'", 1}); }
void Compiler::require_lparen() { require(kTokLParen, msg::kMissingLParen, Site{"'('", 1}); }
void Compiler::require_rparen() { require(kTokRParen, msg::kMissingRParen, Site{"')'", 1}); }

// A pending initializer's tree holds types from the expression pool, and a static initializer
// later in the same declarations resets the pool after each of its data records. So the pool's
// base is moved past each pending tree's types: the resets free only the types made since, and
// the pending types are freed by the first statement's reset once the trees are written.
void Compiler::add_pending_initializer(NodePtr assignment) {
    if (pending_inits_.empty()) pool_base_before_inits_ = pool_base_;
    pending_inits_.push_back(std::move(assignment));
    pool_base_ = pool_.size();
}

void Compiler::write_pending_initializers() {
    for (NodePtr& n : pending_inits_) emit.expression(n.get());
    drop_pending_initializers();
}

void Compiler::drop_pending_initializers() {
    if (pending_inits_.empty()) return;
    pending_inits_.clear();
    pool_base_ = pool_base_before_inits_;
}

void Compiler::statement_list() {
    while (statement()) {
    }
}

// statement: keyword-statement | compound | expression? ";"
bool Compiler::statement() {
    NestingGuard guard(*this);
    emit.line();
    labels_allowed_ = true;
    label_seen_ = false;
    reset_pool();
    const Token& t = cur();
    if (t.cls == TokClass::Keyword) {
        int code = t.code;
        switch (code) {
        case kTokIf: case kTokWhile: case kTokFor: case kTokSwitch: case kTokCase:
        case kTokDefault: case kTokBreak: case kTokContinue: case kTokReturn: case kTokGoto:
        case kTokDo:
            break;
        default:
            labels_allowed_ = false;
            return false;
        }
        labels_allowed_ = false;
        consume();
        StatementContext saved = stmt_;
        bool loop = code == kTokWhile || code == kTokDo || code == kTokFor || code == kTokSwitch;
        if (loop) {
            StatementContext fresh;
            fresh.depth = stack_depth_;
            fresh.continue_depth = stack_depth_;
            if (code == kTokSwitch) {
                // A continue inside the switch still belongs to the enclosing loop, and must
                // release every block entered since that loop began.
                fresh.continue_label = stmt_.continue_label;
                fresh.continue_used = stmt_.continue_used;
                fresh.continue_depth = stmt_.continue_depth;
            }
            stmt_ = fresh;
        }
        switch (code) {
        case kTokIf: if_statement(); break;
        case kTokWhile: while_statement(); break;
        case kTokDo: do_statement(); break;
        case kTokFor: for_statement(); break;
        case kTokSwitch: switch_statement(); break;
        case kTokCase: case_label(); break;
        case kTokDefault: default_label(); break;
        case kTokBreak: break_statement(); break;
        case kTokContinue: continue_statement(); break;
        case kTokReturn: return_statement(); break;
        case kTokGoto: goto_statement(); break;
        }
        if (loop) {
            if (code == kTokSwitch) {
                saved.continue_used = stmt_.continue_used;
            }
            stmt_ = saved;
        }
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
    if (label_seen_ && !n) return statement() || true;
    require_semicolon();
    if (n) emit.expression(n.get());
    return true;
}

// compound: "{" block-declarations statements "}"
void Compiler::compound_statement() {
    consume();
    int depth = stack_depth_;
    open_block(kCompoundBlock);
    block_declarations();
    emit.section(Record::CodeSect);
    bool changed = stack_depth_ != depth;
    if (changed) {
        emit.label_record(Record::Block, local_size_);
        write_pending_initializers();
    } else {
        drop_pending_initializers();  // only after an error: a block without slots has none
    }
    statement_list();
    if (changed) emit.label_record(Record::EndBlock, local_size_);
    if (tok() == kTokRBrace) consume();
    else diag.error_at(msg::kMissingRBrace);
    close_block();
}

static bool is_logical(const Node* n) {
    return n && n->cls == NodeClass::Operator && !n->is_convert &&
           (n->op == static_cast<std::uint8_t>(Op::AndAnd) || n->op == static_cast<std::uint8_t>(Op::OrOr));
}

// Writes the jumps of the operands of a logical node; says whether the true label is needed.
bool Compiler::short_circuit(const Node* p, int t_label, int f_label) {
    bool is_and = p->op == static_cast<std::uint8_t>(Op::AndAnd);
    int n = new_label();
    int escape = is_and ? f_label : t_label;
    Record leaf_jump = is_and ? Record::JumpFalse : Record::JumpTrue;
    int nested_t = is_and ? n : t_label;
    int nested_f = is_and ? f_label : n;
    const Node* left = p->left.get();
    if (is_logical(left)) {
        bool m = short_circuit(left, nested_t, nested_f);
        bool differs = left->op != p->op;
        if (differs) emit.label_record(Record::Jump, escape);
        if (differs || m) emit.label_record(Record::Label, n);
    } else {
        emit.expression(left);
        emit.jump_if(leaf_jump, type_code(left->type), escape);
    }
    const Node* right = p->right.get();
    if (is_logical(right)) {
        bool m = short_circuit(right, t_label, f_label);
        bool differs = right->op != p->op;
        if (differs) emit.label_record(Record::Jump, escape);
        return m || differs;
    }
    emit.expression(right);
    emit.jump_if(leaf_jump, type_code(right->type), escape);
    return false;
}

bool Compiler::condition_jumps(NodePtr c, int& t_label, int& f_label) {
    emit.line();
    t_label = new_label();
    f_label = new_label();
    if (!c) return false;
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
    int e = new_label();
    require_rparen();
    if (needed) emit.label_record(Record::Label, t);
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
    int c = new_label();
    stmt_.continue_label = c;
    emit.label_record(Record::Label, c);
    int t, f;
    bool needed = condition_jumps(expression(), t, f);
    if (needed) emit.label_record(Record::Label, t);
    stmt_.break_label = f;
    require_rparen();
    statement();
    emit.label_record(Record::Jump, c);
    emit.label_record(Record::Label, f);
}

void Compiler::do_statement() {
    int top = new_label(), c = new_label(), b = new_label();
    stmt_.continue_label = c;
    stmt_.break_label = b;
    emit.label_record(Record::Label, top);
    statement();
    if (tok() == kTokWhile) consume();
    else diag.error_at(msg::kWhileExpected);
    require_lparen();
    if (stmt_.continue_used) emit.label_record(Record::Label, c);
    int t, f;
    bool needed = condition_jumps(expression(), t, f);
    if (needed) emit.label_record(Record::Label, t);
    require_rparen();
    emit.label_record(Record::Jump, top);
    emit.label_record(Record::Label, f);
    if (stmt_.break_used) emit.label_record(Record::Label, b);
    require_semicolon();
}

void Compiler::for_statement() {
    require_lparen();
    if (NodePtr init = expression()) emit.expression(init.get());
    require_semicolon();
    int l = new_label();
    emit.label_record(Record::Label, l);
    int c = new_label();
    stmt_.continue_label = c;
    int t, f;
    bool needed = condition_jumps(expression(), t, f);
    if (needed) emit.label_record(Record::Label, t);
    stmt_.break_label = f;
    require_semicolon();
    // The third expression is written after the body; its pool types stay until then.
    NodePtr step = expression();
    std::size_t saved_base = pool_base_;
    pool_base_ = pool_.size();
    require_rparen();
    statement();
    emit.label_record(Record::Label, c);
    if (step) emit.expression(step.get());
    step.reset();
    pool_base_ = saved_base;
    emit.label_record(Record::Jump, l);
    emit.label_record(Record::Label, f);
}

void Compiler::switch_statement() {
    SwitchContext saved = std::move(switch_);
    switch_ = SwitchContext{};
    switch_.active = true;
    int b = new_label(), k = new_label();
    stmt_.break_label = b;
    require_lparen();
    NodePtr e = expression();
    if (!e) e = make_int(1);
    e = convert(kInt, std::move(e));
    emit.expression(e.get());
    e.reset();
    emit.label_record(Record::Switch, k);
    require_rparen();
    statement();
    if (switch_.default_label == 0) {
        switch_.default_label = b;
        stmt_.break_used = true;
    }
    std::vector<Emitter::CaseEntry> newest_first(switch_.cases.rbegin(), switch_.cases.rend());
    emit.case_table(k, newest_first, switch_.default_label);
    if (stmt_.break_used) emit.label_record(Record::Label, b);
    switch_ = std::move(saved);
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
    if (tok() == kTokColon) consume();
    else diag.error_at(msg::kMissingColon);
    if (switch_.active) {
        bool duplicate = false;
        for (const auto& c : switch_.cases)
            if (c.value == value) duplicate = true;
        if (duplicate) {
            diag.error_at(msg::kDuplicateCase);
        } else {
            int l = new_label();
            switch_.cases.push_back({value, l});
            emit.label_record(Record::Label, l);
        }
    } else {
        diag.error_at(msg::kBadCase);
    }
    statement();
}

void Compiler::default_label() {
    if (tok() == kTokColon) consume();
    else diag.error_at(msg::kMissingColon);
    if (switch_.active) {
        if (switch_.default_label != 0) diag.error_at(msg::kMultipleDefault);
        int l = new_label();
        switch_.default_label = l;
        emit.label_record(Record::Label, l);
        statement();
    } else {
        diag.error_at(msg::kBadDefault);
        statement();
    }
}

void Compiler::break_statement() {
    if (stmt_.break_label != 0) {
        if (stack_depth_ != stmt_.depth)
            emit.label_record(Record::Unstack, stack_depth_ - stmt_.depth);
        emit.label_record(Record::Jump, stmt_.break_label);
        stmt_.break_used = true;
    } else {
        diag.error_at(msg::kBadBreak);
    }
    require_semicolon();
}

void Compiler::continue_statement() {
    if (stmt_.continue_label != 0) {
        if (stack_depth_ != stmt_.continue_depth)
            emit.label_record(Record::Unstack, stack_depth_ - stmt_.continue_depth);
        emit.label_record(Record::Jump, stmt_.continue_label);
        stmt_.continue_used = true;
    } else {
        diag.error_at(msg::kBadContinue);
    }
    require_semicolon();
}

void Compiler::return_statement() {
    NodePtr e = expression();
    if (!e) e = make_int(0);
    emit.expression(e.get());
    emit.ret(return_code_, stack_depth_, exit_label_);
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
    if (!s) {
        auto l = create_symbol();
        l->name = name;
        l->storage = kLabel;
        l->level = 1;
        l->defined = false;
        l->type = basic(kInt);
        l->number = static_cast<std::uint16_t>(new_label());
        s = insert_label(std::move(l));
    }
    if (s->storage != kLabel) {
        diag.name_error_at(name, msg::kMustBeLabel);
    } else {
        emit.two_words(Record::Goto, stack_depth_, s->number);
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
        l->number = static_cast<std::uint16_t>(new_label());
        s = insert_label(std::move(l));
    }
    s->defined = true;
    int n = new_label();
    emit.label_record(Record::Jump, n);
    emit.label_record(Record::Label, s->number);
    emit.label_record(Record::GotoTarget, stack_depth_);
    emit.label_record(Record::Label, n);
}

}  // namespace kfront
