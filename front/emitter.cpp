/*
 * Writes the intermediate code as tagged records through icode::Writer, between open() and
 * close(). The public record writers do nothing once an error has been counted or while no file is
 * open, so parsing can go on after an error without adding output. Section, pending line and
 * symbol counter are kept between calls: a section is written only when it changes, a line number
 * once, and declare_symbol() gives a symbol the number by which later records and trees refer to
 * it. After a fatal error, abandon() drops the held records and discards the files opened.
 */
#include "front/emitter.hpp"

#include <cerrno>

#include "front/diag.hpp"
#include "front/messages.hpp"
#include "host/files.hpp"
#include "host/outputs.hpp"

namespace kfront {

using icode::Record;

Emitter::Emitter(Diagnostics& diag) : diag_(diag) {
    // The callback holds this emitter's address, so the emitter must still exist whenever diag_
    // can raise a fatal error.
    diag_.on_fatal([this] { abandon(); });
}

bool Emitter::gated() const {
    return diag_.error_count() != 0 || !writer_;
}

void Emitter::open(const std::string& path) {
    close();
    auto file = std::make_unique<OutputFile>();
    int error = file->open(path);
    // A file that could not be opened is none of this run's: a failure leaves it alone.
    if (file->is_open())
        opened_.push_back(path);
    if (error != 0)
        diag_.fatal(msg::kCantOpenIcode, true, error);
    file_ = std::move(file);
    writer_ = std::make_unique<icode::Writer>(file_->stream());
}

void Emitter::close() {
    if (!file_)
        return;
    // The writer was built on the file's stream, so it goes before the file is committed and
    // destroyed.
    writer_.reset();
    int error = file_->commit();
    // Cleared before the error is raised, because fatal() calls abandon() and must not find a file
    // that has already been committed.
    file_.reset();
    if (error != 0)
        diag_.fatal(msg::kCantWriteIcode, true, error);
}

void Emitter::refuse_output(const std::string& path) {
    refused_.push_back(path);
    diag_.fatal(msg::kIcodeIsInput, false);
}

void Emitter::abandon() {
    writer_.reset();
    file_.reset();  // the records held so far go with the scratch file
    // The list keeps files that were closed normally too, so a fatal error in a later file also
    // discards the finished ones.
    for (const std::string& path : opened_) {
        bool input = false;
        // The paths are compared as text first; same_file() then catches one file reached by two
        // different spellings.
        for (const std::string& refused : refused_)
            if (refused == path || host::same_file(refused, path))
                input = true;
        if (!input)
            host::discard_output(path);
    }
    opened_.clear();
}

void Emitter::check() {
    // Needs a live writer_, so callers test gated() first. The stream state is checked after each
    // record, which makes a failed write fatal at once.
    if (!writer_->good())
        diag_.fatal(msg::kCantWriteIcode, true, errno);
}

void Emitter::line() {
    // 0 means that no line is waiting. When gated, the number stays pending rather than being
    // dropped.
    if (pending_line_ == 0 || gated())
        return;
    writer_->kind(Record::Line);
    writer_->word(static_cast<std::uint16_t>(pending_line_));
    check();
    pending_line_ = 0;
}

void Emitter::section(Record s) {
    if (gated() || s == section_)
        return;
    writer_->kind(s);
    check();
    section_ = s;
}

void Emitter::declare_symbol(Symbol* s) {
    if (gated() || s->storage == kTypedef)
        return;
    // RomSect stays current if it is already open; otherwise functions go to CodeSect and the
    // rest, including symbols without a type, to DataSect.
    if (section_ != Record::RomSect)
        section(s->type && s->type->kind == kFunction ? Record::CodeSect : Record::DataSect);
    // A symbol declared again keeps its first number. The limit is tested before the increment: a
    // counter of 700 still yields 701, and a counter of 701 is fatal.
    if (s->number == 0) {
        if (symbol_counter_ > kSymbolNumberLimit)
            diag_.fatal(msg::kTooManySymbols, false);
        s->number = static_cast<std::uint16_t>(++symbol_counter_);
    }
    writer_->kind(Record::Name);
    writer_->word(s->number);
    writer_->name(name_text(s->name));
    check();
}

void Emitter::define_symbol(Symbol* s, int size) {
    if (gated() || s->storage == kTypedef)
        return;
    writer_->kind(Record::Define);
    writer_->word(s->number);
    // An extern symbol reserves nothing here, so its size is written as 0.
    writer_->word(static_cast<std::uint16_t>(s->storage == kExtern ? 0 : size));
    writer_->word(s->storage);
    check();
}

void Emitter::extref(Symbol* s) {
    if (gated())
        return;
    writer_->kind(Record::ExtRef);
    writer_->word(s->number);
    writer_->name(name_text(s->name));
    check();
}

void Emitter::globdef(Symbol* s) {
    if (gated())
        return;
    writer_->kind(Record::GlobDef);
    writer_->word(s->number);
    writer_->name(name_text(s->name));
    check();
}

void Emitter::file(const std::string& name) {
    if (gated())
        return;
    writer_->kind(Record::File);
    writer_->text(name);
    check();
}

void Emitter::end_file() {
    if (gated())
        return;
    writer_->kind(Record::EndFile);
    check();
}

void Emitter::string(const std::vector<std::uint8_t>& bytes) {
    if (gated())
        return;
    writer_->kind(Record::String);
    writer_->bytes(bytes);
    check();
}

void Emitter::number_leaf(std::uint8_t type_code, std::int64_t value) {
    writer_->item(icode::Op::Number);
    writer_->byte(type_code);
    writer_->number_value(static_cast<icode::Type>(type_code), value);
}

// Post-order: left operand, right operand, then the node's item and type bytes.
void Emitter::items(const Node* n) {
    switch (n->cls) {
        case NodeClass::Symbol:
            writer_->item(icode::Op::SymRef);
            writer_->word(n->symbol->number);
            return;
        case NodeClass::Constant: {
            std::uint8_t code = type_code(n->type);
            if (code == kFloat)
                diag_.fatal(msg::kCantWriteFloat, false);
            if (code == kPointer)
                diag_.fatal(msg::kCantWritePointer, false);
            // A double is written from its text, not from the value field, which holds integers.
            if (code == kDouble) {
                writer_->item(icode::Op::Number);
                writer_->byte(code);
                writer_->number_text(n->text);
            } else {
                number_leaf(code, n->value);
            }
            return;
        }
        case NodeClass::Operator:
            break;
    }
    if (n->left)
        items(n->left.get());
    if (n->right)
        items(n->right.get());
    writer_->byte(n->op);
    // For a conversion, op holds the type code of the operand, as Compiler::convert() sets it. Int
    // to long thus comes out as the code of int, then the code of long.
    if (n->is_convert) {
        writer_->byte(type_code(n->type));
        return;
    }
    auto op = static_cast<icode::Op>(n->op);
    // These operators need both operand types, written right before left. For Quest the right
    // operand is the Colon node, which carries the result type.
    if (op == icode::Op::AndAnd || op == icode::Op::OrOr || op == icode::Op::Comma ||
        op == icode::Op::Quest) {
        writer_->byte(type_code(n->right->type));
        writer_->byte(type_code(n->left->type));
    } else if (op == icode::Op::Not || icode::is_comparison(op)) {
        writer_->byte(type_code(n->left->type));
    } else {
        writer_->byte(type_code(n->type));
    }
}

void Emitter::expression(const Node* tree) {
    // The pending line must come before the Expr record, since the record's bytes follow one
    // another without a break.
    line();
    if (gated())
        return;
    writer_->kind(Record::Expr);
    writer_->byte(type_code(tree->type));
    items(tree);
    check();
}

void Emitter::data(std::uint8_t code) {
    if (gated())
        return;
    writer_->kind(Record::Data);
    writer_->byte(code);
    check();
}

void Emitter::label_record(Record kind, int value) {
    if (gated())
        return;
    writer_->kind(kind);
    writer_->word(static_cast<std::uint16_t>(value));
    check();
}

void Emitter::two_words(Record kind, int first, int second) {
    if (gated())
        return;
    writer_->kind(kind);
    writer_->word(static_cast<std::uint16_t>(first));
    writer_->word(static_cast<std::uint16_t>(second));
    check();
}

void Emitter::ret(std::uint8_t code, int depth, int label) {
    if (gated())
        return;
    writer_->kind(Record::Return);
    writer_->byte(code);
    writer_->word(static_cast<std::uint16_t>(depth));
    writer_->word(static_cast<std::uint16_t>(label));
    check();
}

void Emitter::jump_if(Record kind, std::uint8_t code, int label) {
    if (gated())
        return;
    writer_->kind(kind);
    writer_->byte(code);
    writer_->word(static_cast<std::uint16_t>(label));
    check();
}

// Word pairs (value, case address) newest first, closed by (default address, 0).
void Emitter::case_table(int table_label, const std::vector<CaseEntry>& entries,
                         int default_label) {
    if (gated())
        return;
    Record remembered = section_;
    section(Record::RomSect);
    label_record(Record::Label, table_label);
    // Each table word is an int-typed Expr record holding one number, followed by a Data record.
    // For entries (3, label 7) and (1, label 5) with default 9 the words are 3, address 7, 1,
    // address 5, address 9, 0.
    auto word_item = [&](std::uint8_t code, std::int64_t value, std::uint8_t data_code) {
        writer_->kind(Record::Expr);
        writer_->byte(kInt);
        number_leaf(code, value);
        writer_->kind(Record::Data);
        writer_->byte(data_code);
        check();
    };
    for (const CaseEntry& e : entries) {
        word_item(kInt, e.value, kInt);
        word_item(static_cast<std::uint8_t>(icode::Type::LabelAddr), e.label, kPointer);
    }
    word_item(static_cast<std::uint8_t>(icode::Type::LabelAddr), default_label, kPointer);
    word_item(kInt, 0, kInt);
    // End means that no section had been chosen before the table, so there is none to go back to.
    if (remembered != Record::End)
        section(remembered);
}

}  // namespace kfront
