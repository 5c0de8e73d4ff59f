/*
 * Turns a stream of intermediate-code records into assembly through the emit and queue calls.
 * run_body walks a body file: an Expr record only parks its tree in pending_, and the record after
 * it either consumes that tree or forces it out first as a plain statement. Nearly all other state
 * lives in Context, where symbol slots, the current section and the byte counts of the frame carry
 * over from one record to the next. The records must therefore arrive in program order:
 * definitions add to the frame counts that function, block and return records rely on.
 * read_declarations handles the simpler declaration file, filling symbol slots and emitting a
 * directive for each.
 */
#include "codegen/records.hpp"

#include <memory>

#include "codegen/emit.hpp"
#include "codegen/expr.hpp"
#include "codegen/initializer.hpp"
#include "codegen/listing.hpp"
#include "codegen/messages.hpp"
#include "codegen/names.hpp"
#include "host/fatal.hpp"
#include "icode/codec.hpp"

namespace kgen {
namespace {

using icode::Record;

[[noreturn]] void unexpected_operator(Context& ctx, std::uint8_t kind) {
    // The cast makes the stream print a number; a bare uint8_t would come out as a character, 65
    // as "A".
    ctx.out << msg::kUnexpectedOperator << static_cast<int>(kind) << "\n";
    ctx.out.flush();
    throw host::FatalExit{1};
}

// The body file with the pending expression.
class Body {
  public:
    Body(Context& ctx, std::istream& in) : ctx_(ctx), in_(in) {}
    void run();

  private:
    // Unwraps a read from the stream. An empty optional means the input ended inside a record,
    // which is fatal, so the record methods never check for end of file themselves.
    template <class T>
    T need(std::optional<T> v) {
        if (!v)
            fatal(ctx_, msg::kEarlyEof);
        return *v;
    }
    std::uint8_t byte() { return need(in_.byte()); }
    std::uint16_t word() { return need(in_.word()); }
    std::shared_ptr<Tree> take_pending(bool required);
    void perform(Record kind);
    void statement(const std::shared_ptr<Tree>& tree);
    Node* value_of_type(const std::shared_ptr<Tree>& tree, std::uint8_t type);
    Symbol& symbol_slot(std::uint16_t number);

    void record_name();
    void record_define();
    void record_string();
    void record_data();
    void record_condition(bool when);
    void record_goto();
    void record_function();
    void record_endfunction();
    void record_return();
    void record_switch();
    void section(char which, Opc directive);

    Context& ctx_;
    icode::Reader in_;
    // Holds at most one tree. Null means no expression is waiting; run() generates an older tree
    // before it reads the next.
    std::shared_ptr<Tree> pending_;
};

// A frame count changed by a record: fatal when it leaves what a stack frame can span.
std::int32_t frame_bytes(Context& ctx, std::int64_t bytes) {
    // Callers add in 64 bits, so the sum cannot wrap before it is tested here and the narrowing
    // below loses nothing.
    if (bytes > kFrameBytesMax || bytes < -kFrameBytesMax)
        fatal(ctx, msg::kStackFrameTooLarge);
    return static_cast<std::int32_t>(bytes);
}

// Valid numbers run from 1 to kSymbolMax. The slot is created on first use, so Name and Define may
// come in either order and still fill the same symbol.
Symbol& Body::symbol_slot(std::uint16_t number) {
    if (number == 0 || number > kSymbolMax)
        fatal(ctx_, msg::kSymbolOutOfRange);
    if (!ctx_.symbols[number])
        ctx_.symbols[number] = Symbol{};
    return *ctx_.symbols[number];
}

std::shared_ptr<Tree> Body::take_pending(bool required) {
    if (!pending_ && required)
        fatal(ctx_, msg::kMissingExpression);
    // Moving out of the member leaves pending_ null, so a tree is generated or queued once and
    // run() sees that nothing is waiting.
    return std::move(pending_);
}

void Body::run() {
    std::uint8_t kind = need(in_.kind());
    for (;;) {
        if (kind == 0)
            break;
        if (kind == static_cast<std::uint8_t>(Record::Expr)) {
            if (pending_)
                statement(take_pending(true));
            // The type byte precedes the tree. read_expression also receives kind, and the loop
            // goes on without reading another one, so kind must by then hold the record that
            // follows the tree.
            const std::uint8_t type = byte();
            pending_ = read_expression(ctx_, in_, type, kind);
            continue;
        }
        const icode::RecordInfo* info = icode::record_info(kind);
        if (!info || !icode::is_body_record(kind))
            unexpected_operator(ctx_, kind);
        // A record that does not take the expression gets its own code after the expression's,
        // which keeps source order. Records that do take it fetch it themselves in perform().
        if (pending_ && !info->takes_pending)
            statement(take_pending(true));
        perform(info->kind);
        kind = need(in_.kind());
    }
    // An expression directly before the end marker has no later record to flush it.
    if (pending_)
        statement(take_pending(true));
}

// Generates an expression whose value is discarded, so only its side effects matter and whatever
// it leaves on the stack is dropped again.
void Body::statement(const std::shared_ptr<Tree>& tree) {
    if (tree->root->is_symref())
        tree->root->type = tree->type;
    Node* root = prepare(ctx_, tree, tree->root);
    // Widening an unused 8-bit result to 16 bits is wasted work, so a root conversion such as Char
    // to Int is skipped and its operand becomes the root. The convert node's op is the source
    // type.
    if (root->is_convert() && ty::is_8bit(root->op) && ty::is_int16(root->type)) {
        const std::uint8_t from = root->op;
        root = root->left;
        // The operand is now a root, and assign_leaf recognises a root leaf by its null parent.
        root->parent = nullptr;
        // A variable left bare is loaded as what it is (a SYMREF carries no type of its own).
        if (root->is_symref() && root->type == 0)
            root->type = from;
    }
    assign_registers(ctx_, root);
    const int depth = ctx_.push_depth;
    if (root->is_leaf())
        load_leaf(ctx_, type_reg(ctx_, root->type), root);
    else
        generate(ctx_, root);
    // With a depth of 2 before and 6 after, the 4 bytes of unused result are released.
    if (ctx_.push_depth > depth)
        release_stack(ctx_, ctx_.push_depth - depth);
}

// The tree's value converted to `type`, prepared and with registers assigned.
Node* Body::value_of_type(const std::shared_ptr<Tree>& tree, std::uint8_t type) {
    Node* root = tree->root;
    if (root->is_symref())
        root->type = tree->type;
    if (tree->type != type) {
        // A CONVERT's item byte is its source type: a code that names no value type would
        // read as an operator.
        if (!ty::is_value(tree->type))
            fatal(ctx_, msg::kUnknownType);
        root = tree->make_convert(tree->type, type, root);
    }
    root = prepare(ctx_, tree, root);
    // Set after prepare, since prepare may hand back a different node as the root.
    root->value_used_at_root = true;
    assign_registers(ctx_, root);
    if (root->is_leaf())
        load_leaf(ctx_, type_reg(ctx_, root->type), root);
    else
        generate(ctx_, root);
    return root;
}

void Body::perform(Record kind) {
    switch (kind) {
        case Record::Name:
            return record_name();
        case Record::Define:
            return record_define();
        case Record::File:
            return queue_file(ctx_, need(in_.text()));
        case Record::EndFile:
            return queue_endfile(ctx_);
        case Record::Line:
            return queue_line(ctx_, word());
        case Record::String:
            return record_string();
        case Record::Data:
            return record_data();
        case Record::CodeSect:
            return section(')', Opc::PSCT);
        case Record::DataSect:
            return section('*', Opc::DSCT);
        case Record::RomSect:
            return section('+', Opc::PSCT_RO);
        case Record::JumpTrue:
            return record_condition(true);
        case Record::JumpFalse:
            return record_condition(false);
        case Record::Jump:
            return jump_to(ctx_, Opc::LBRA, ic_label(word()));
        case Record::Label:
            return define_label(ctx_, ic_label(word()));
        case Record::Goto:
            return record_goto();
        case Record::GotoTarget: {
            const std::uint16_t level = word();
            // Goto leaves its own stack level in D and this target subtracts its level, so S moves
            // by the difference. From level 10 to level 4, D becomes 6 and S rises by 6; from 2 to
            // 6, S drops by 4.
            if (level != 0)
                emit_immediate(ctx_, Opc::ADDD, -static_cast<std::int32_t>(level));
            emit_acc_offset(ctx_, Opc::LEAS, REGD, reg::S);
            return;
        }
        case Record::Unstack: {
            const std::uint16_t n = word();
            if (n != 0)
                emit_indexed(ctx_, Opc::LEAS, reg::S, n);
            return;
        }
        case Record::Function:
            return record_function();
        case Record::EndFunction:
            return record_endfunction();
        case Record::Block: {
            const std::uint16_t n = word();
            // Only the stack pointer moves here: the Define records of the locals have already
            // added their sizes to local_bytes. EndBlock undoes both.
            if (ctx_.local_bytes != 0)
                emit_indexed(ctx_, Opc::LEAS, reg::S, -static_cast<std::int32_t>(n));
            return;
        }
        case Record::EndBlock: {
            const std::uint16_t n = word();
            emit_indexed(ctx_, Opc::LEAS, reg::S, n);
            ctx_.local_bytes = frame_bytes(ctx_, std::int64_t{ctx_.local_bytes} - n);
            return;
        }
        case Record::Return:
            return record_return();
        case Record::Switch:
            return record_switch();
        default:
            unexpected_operator(ctx_, static_cast<std::uint8_t>(kind));
    }
}

void Body::record_name() {
    const std::uint16_t number = word();
    std::string name = need(in_.name());
    Symbol& sym = symbol_slot(number);
    // record_function scans up to this number, so it must cover each named symbol.
    if (number > ctx_.highest_symbol)
        ctx_.highest_symbol = number;
    sym.name = name.substr(0, icode::kNameMax);
}

void Body::record_define() {
    const std::uint16_t number = word();
    const std::uint16_t size = word();
    const std::uint16_t storage = word();
    Symbol& sym = symbol_slot(number);
    const bool in_code = ctx_.section == ')';
    // A size of zero emits the label alone and reserves nothing.
    auto reserve = [&] {
        if (size != 0)
            emit_extended(ctx_, Opc::BSZ, {}, size);
    };
    switch (storage) {
        case 1:
            sym.cls = SymClass::Named;
            define_label(ctx_, {RefKind::Symbol, number});
            reserve();
            break;
        case 2:
            // A static in the code section keeps its symbol label and reserves no space; elsewhere
            // it gets a numbered label and its storage.
            if (in_code) {
                sym.cls = SymClass::Named;
                define_label(ctx_, {RefKind::Symbol, number});
            } else {
                sym.cls = SymClass::NumberedStatic;
                define_label(ctx_, {RefKind::Static, number});
                reserve();
            }
            break;
        case 3:
            sym.cls = SymClass::Named;
            break;
        case 4:
        case 5:
            // The size is added before the offset is taken, so the offset includes the local
            // itself. With ret_slot 8, 4 parameter bytes and a first local of 2, it is 8 + 4 + 2 +
            // 2 = 16. The constant 2 matches the gap record_endfunction steps over between locals
            // and parameters.
            ctx_.local_bytes = frame_bytes(ctx_, std::int64_t{ctx_.local_bytes} + size);
            sym.cls = SymClass::StackSlot;
            sym.offset = frame_bytes(
                ctx_, std::int64_t{ctx_.ret_slot} + ctx_.param_bytes + ctx_.local_bytes + 2);
            break;
        case 6:
            // Offsets run up with the total: two 2-byte parameters get 2 and 4. ret_slot is not
            // included at this point.
            ctx_.param_bytes = frame_bytes(ctx_, std::int64_t{ctx_.param_bytes} + size);
            sym.cls = SymClass::StackSlot;
            sym.offset = ctx_.param_bytes;
            break;
        default:
            fatal(ctx_, msg::kIllegalStorageClass);
    }
    if (in_code)
        ctx_.current_function = number;
}

void Body::record_string() {
    const std::uint16_t length = word();
    // The length is checked before the bytes are read, so an oversized count never reaches the
    // reader.
    if (length > kStringMax)
        fatal(ctx_, msg::kStringTooLong);
    queue_string(ctx_, need(in_.bytes(length)));
}

void Body::record_data() {
    const std::uint8_t type = byte();
    std::shared_ptr<Tree> tree = take_pending(true);
    if (!valid_data_type(type))
        fatal(ctx_, msg::kIllegalInitializerType);
    // Both checks come before folding, so fold_initializer sees only an accepted type and tree.
    // The tree travels on with the folded value.
    if (!valid_initializer(ctx_, tree->root))
        fatal(ctx_, msg::kIllegalInitializerExpression);
    const DataItem item = fold_initializer(*tree, type, tree->root);
    queue_data(ctx_, item.type, item.value, std::move(tree));
}

void Body::section(char which, Opc directive) {
    emit_directive(ctx_, directive);
    // record_define compares this mark with ')' to tell whether it is in code.
    ctx_.section = which;
}

void Body::record_condition(bool when) {
    const std::uint8_t type = byte();
    const std::uint16_t label = word();
    std::shared_ptr<Tree> tree = take_pending(true);
    gen_condition(ctx_, tree, type, when, ic_label(label));
}

void Body::record_goto() {
    const std::uint16_t level = word();
    const std::uint16_t label = word();
    // D carries this level across the jump for the GotoTarget record to use.
    load_immediate(ctx_, Opc::LDD, level);
    jump_to(ctx_, Opc::LBRA, ic_label(label));
}

void Body::record_function() {
    const std::uint16_t params = word();
    const std::uint16_t result = word();
    ctx_.param_bytes = params;
    ctx_.ret_slot = result;
    if (params > kParamBytesMax)
        fatal(ctx_, msg::kTooManyParameterBytes);
    // The check subtracts the expected byte count from A; a match branches past the call to LINK.
    if (ctx_.options.param_check) {
        const Ref entry = k_label(ctx_.take_k_label());
        emit_immediate(ctx_, Opc::SUBA, params);
        jump_to(ctx_, Opc::BEQ, entry);
        emit_extended(ctx_, Opc::JSR, routine(Rt::LINK));
        define_label(ctx_, entry);
    }
    // Results under four bytes need no slot: 2 becomes 0, while 8 stays 8.
    if (ctx_.ret_slot < 4)
        ctx_.ret_slot = 0;
    // Adds the result slot, known only now, to stack offsets computed without it: 4 with a slot of
    // 8 becomes 12. The size_t index keeps the increment from wrapping at 16 bits.
    for (std::size_t s = ctx_.current_function + 1u; s <= ctx_.highest_symbol; ++s)
        if (ctx_.symbols[s] && ctx_.symbols[s]->cls == SymClass::StackSlot)
            ctx_.symbols[s]->offset =
                frame_bytes(ctx_, std::int64_t{ctx_.symbols[s]->offset} + ctx_.ret_slot);
}

void Body::record_endfunction() {
    // Both operands are read and dropped to keep the stream aligned on the next record.
    word();
    word();
    // X, set by record_return, points just above the locals; U ends up past two more bytes and the
    // parameters.
    emit_indexed(ctx_, Opc::LEAU, reg::X, ctx_.param_bytes + 2);
    Rt exit = Rt::RET2;
    switch (ctx_.return_type) {
        case ty::Char:
        case ty::Short:
            exit = Rt::RET1;
            break;
        case ty::Long:
        case ty::Float:
            exit = Rt::RET4;
            break;
        case ty::Double:
            exit = Rt::RET8;
            break;
        default:
            break;
    }
    jump_to(ctx_, Opc::LBRA, routine(exit));
    // The next function's parameters are counted from zero, before its Function record arrives.
    ctx_.push_depth = 0;
    ctx_.param_bytes = 0;
    ctx_.local_bytes = 0;
}

void Body::record_return() {
    const std::uint8_t type = byte();
    const std::uint16_t level = word();
    const std::uint16_t label = word();
    ctx_.return_type = type;
    // A return without an expression is legal, so a missing tree is not an error here.
    if (std::shared_ptr<Tree> tree = take_pending(false))
        value_of_type(tree, type);
    // The level in the record must equal the locals counted from Define and EndBlock; a mismatch
    // would put X at the wrong address.
    if (level != ctx_.local_bytes)
        fatal(ctx_, msg::kLostTrackOfLocals);
    // Computed after the value, because a result left on the stack raises push_depth. With 6 bytes
    // of locals and 4 pushed, X is S + 10.
    emit_indexed(ctx_, Opc::LEAX, reg::S, ctx_.local_bytes + ctx_.push_depth);
    jump_to(ctx_, Opc::LBRA, ic_label(label));
    ctx_.push_depth = 0;
}

void Body::record_switch() {
    const std::uint16_t label = word();
    std::shared_ptr<Tree> tree = take_pending(true);
    value_of_type(tree, ty::Int);
    // The value is generated first, as an Int and so in D, and U then receives the label before
    // control passes to SWTCH.
    emit_immediate(ctx_, Opc::LDU, 0, kWhole, ic_label(label));
    jump_to(ctx_, Opc::LBRA, routine(Rt::SWTCH));
}

}  // namespace

void read_declarations(Context& ctx, std::istream& stream) {
    icode::Reader in(stream);
    auto need = [&](auto v) {
        if (!v)
            fatal(ctx, msg::kEarlyEof);
        return *v;
    };
    for (;;) {
        // Only a zero kind ends the file normally; running out of input is fatal.
        const std::uint8_t kind = need(in.kind());
        if (kind == 0)
            return;
        const bool global = kind == static_cast<std::uint8_t>(Record::GlobDef);
        if (!global && kind != static_cast<std::uint8_t>(Record::ExtRef))
            unexpected_operator(ctx, kind);
        const std::uint16_t number = need(in.word());
        std::string name = need(in.name());
        if (number == 0 || number > kSymbolMax)
            fatal(ctx, msg::kSymbolOutOfRange);
        Symbol sym;
        sym.name = name.substr(0, icode::kNameMax);
        // Replaces the whole slot, so a repeated number keeps only its last declaration.
        ctx.symbols[number] = sym;
        emit_extended(ctx, global ? Opc::GLOBAL : Opc::EXTERN, {RefKind::Symbol, number});
    }
}

void run_body(Context& ctx, std::istream& in) {
    Body(ctx, in).run();
}

}  // namespace kgen
