// The run state of pass 1: options, diagnostics, the emitter, and the parts that keep their own
// state behind their own interfaces (reader, token layer, conditionals, macros, symbols,
// blocks, types, the function being defined), with the parser's statement contexts. One object
// per run; the grammar functions are its methods, spread over the files named below.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "front/block_table.hpp"
#include "front/conditional_stack.hpp"
#include "front/diag.hpp"
#include "front/emitter.hpp"
#include "front/function_state.hpp"
#include "front/jump_targets.hpp"
#include "front/macro_table.hpp"
#include "front/node.hpp"
#include "front/source_reader.hpp"
#include "front/string_buffer.hpp"
#include "front/switch_cases.hpp"
#include "front/symbol_table.hpp"
#include "front/token_stream.hpp"
#include "front/tokens.hpp"
#include "front/type_store.hpp"
#include "front/types.hpp"

namespace kfront {

inline constexpr std::size_t kIncludePathMax = 118;
inline constexpr std::size_t kExpansionMax = 20;
// Guards against inputs that would exhaust the stack: nesting of the recursive parser
// (parentheses, unary operators, statements, declarators) and depth of expression trees.
inline constexpr int kNestingMax = 200;
inline constexpr int kExpressionDepthMax = 1000;
// Included files open at once. A header that includes itself twice would otherwise nest until
// the system refuses to open more files and then take time exponential in that depth.
inline constexpr std::size_t kIncludeNestingMax = 64;

struct Options {
    bool verbose = false;
    bool banner = true;
    std::string include_path;
    std::string icfile1, icfile2, srcfile;
};

// A declaration's storage class and base type, and the declarators that share them.
struct Specifier {
    StorageClass storage = kNoClass;
    Type* type = nullptr;
    bool borrowed = false;
    bool struct_or_union = false;  // a struct or union specifier was seen
};

class Compiler : public DiagnosticSource, public LineSink, public TokenSource {
  public:
    Compiler(std::ostream& out, std::ostream& err);

    // the phases that kfront::run calls in this order
    int parse_command_line(
        const std::vector<std::string>& args);  // -1: go on; else the exit status
    void write_banner();
    void open_source();
    void init_tables();
    void open_body_file();
    void refuse_input_named_as_output(const std::string& input);
    void translation_unit();
    void open_declaration_file();
    bool icode_files_collide() const;
    void end_of_file_pass();
    int finish();

    // DiagnosticSource
    std::string position_prefix() override;
    std::string describe_token() override;
    TokenPosition token_sequence() override { return tokens_.position(); }
    void consume_token() override { consume(); }

    Options opt;
    Diagnostics diag;
    Emitter emit;

    // ---- the reader's characters, as the lexer and the preprocessor take them ----
    int ch() const { return reader_.ch(); }
    int peek() const { return reader_.peek(); }
    int advance() { return reader_.advance(); }
    int skip_blanks() { return reader_.skip_blanks(); }
    bool read_name(Name& name, std::string* spelling = nullptr) {
        return reader_.read_name(name, spelling);
    }
    void skip_to_line_end() { reader_.skip_to_line_end(); }

    // ---- tokens: the token layer (token_stream.*) and the scanner (lexer.cpp) ----
    int tok() { return cur().code; }
    // The end of the tokens the parser may read: the end of input, or the end of the line in
    // a directive's expression, which no consume() moves past. Every skipping loop stops here.
    bool at_end() {
        int t = tok();
        return t == kTokEof || t == kTokLineEnd;
    }
    const Token& cur() { return tokens_.cur(); }
    void consume() { tokens_.consume(); }
    Token read_raw_token() override;
    bool is_typedef_name(const Name& name) override;
    void scan_number(Token& t);
    void scan_char_constant(Token& t);
    void scan_string(Token& t);
    int scan_escape();
    void scan_operator(Token& t);

    // ---- preprocessor (preproc.cpp) ----
    void process_directive() override;
    bool line_active() const override { return conditionals_.active(); }
    void expand_macro(Symbol* macro);
    void collect_body(std::string& body);
    void directive_define();
    void directive_undef();
    void directive_include();
    void directive_line();
    void directive_if();
    void directive_ifdef(bool want_defined);
    void directive_else();
    void directive_endif();
    void directive_list();
    bool open_conditional();
    std::string collect_argument();
    std::string build_expansion(const std::string& body, std::size_t after_params,
                                const std::vector<std::pair<Name, std::string>>& args);

    // ---- symbols, scopes and types (symbols.cpp, typeops.cpp) ----
    Symbol* findsym(const Name& name, NameSpace space);
    Symbol* findmac(const Name& name);
    Symbol* findtag(const Name& tag);
    // A function declarator at file level may give parameter names, unless some are pending.
    bool wants_parameter_names() const { return blocks_.none_open() && !blocks_.has_params(); }
    void keep_parameter_names(std::vector<ParamName> names) {
        blocks_.set_params(std::move(names));
    }
    std::unique_ptr<Symbol> create_symbol();
    void insert_symbol(std::unique_ptr<Symbol> s);
    Symbol* insert_label(std::unique_ptr<Symbol> s);
    void open_block(BlockKind kind);
    void close_block();
    Type* basic(Kind k) { return types_.basic(k); }
    void derive(Kind k, Symbol* s);
    int size_of(Type* t);
    bool same_type(Type* a, Type* b);

    // ---- declarations (decl.cpp, initializer.cpp) ----
    void external_declaration();
    bool type_specifier(Specifier& specifier);
    void struct_specifier(Specifier& specifier);
    void struct_body(Type* type);
    bool abstract_declarator(std::vector<std::pair<Kind, int>>& derivs);
    Symbol* complete_declarator(Specifier& specifier, bool in_struct, bool* failed);
    void initializer(Symbol* s);
    void static_initializer(Type* t, bool top_level);
    void scalar_initializer(Type* t);
    void function_definition(Symbol* f);
    bool block_declarations();
    std::unique_ptr<Symbol> type_name();
    void declarator_list(Specifier& specifier, bool allow_init, bool* any);
    void apply_derivations(Symbol* s, const std::vector<std::pair<Kind, int>>& derivs);

    // ---- expressions (expr.cpp, fold.cpp, exprtypes.cpp) ----
    NodePtr expression();      // comma expression, decayed and folded
    NodePtr raw_expression();  // comma expression as parsed
    NodePtr assignment_expression();
    NodePtr conditional_expression();
    NodePtr logical_or();
    NodePtr logical_and();
    NodePtr binary_level(int level);
    NodePtr unary_expression();
    NodePtr postfix_expression();
    NodePtr primary_expression();
    NodePtr cast_expression();
    NodePtr sizeof_expression();
    NodePtr call(NodePtr function);
    NodePtr subscript(NodePtr array);
    NodePtr member(NodePtr left, bool arrow, bool first_postfix);
    NodePtr string_literal();
    NodePtr identifier();
    int integer_constant_expression();
    NodePtr finish_expression(NodePtr n);  // decay and fold a full expression

    NodePtr make_int(std::int32_t v);
    NodePtr make_leaf(Symbol* s);
    NodePtr make_node(std::uint8_t op, NodePtr l, NodePtr r);
    NodePtr make_unary(std::uint8_t op, NodePtr l, Type* t);
    NodePtr convert(Kind k, NodePtr n);
    NodePtr decay(NodePtr n);
    NodePtr promote(NodePtr n);
    void usual_conversions(NodePtr& l, NodePtr& r);
    NodePtr pointer_arithmetic(std::uint8_t op, NodePtr l, NodePtr r);
    NodePtr build_binary(int token, NodePtr l, NodePtr r);
    NodePtr build_comparison(int token, NodePtr l, NodePtr r);
    NodePtr build_assign(NodePtr target, NodePtr value);
    NodePtr missing_operand(NodePtr n);
    bool require_lvalue(const Node* n, bool skip);
    NodePtr fold_tree(NodePtr n);
    Type* pointer_to(Type* base);
    void skip_to(int token);
    Node* track(Node* n);  // records the tree depth; too deep is fatal

    // ---- statements (stmt.cpp) ----
    bool statement();
    void statement_list();
    void compound_statement();
    bool condition_jumps(NodePtr c, int& t_label, int& f_label);
    bool short_circuit(const Node* p, int t_label, int f_label);
    void if_statement();
    void while_statement();
    void do_statement();
    void for_statement();
    void switch_statement();
    void case_label();
    void default_label();
    void write_jump(const JumpTargets::Jump& jump);
    void break_statement();
    void continue_statement();
    void return_statement();
    void goto_statement();
    void label_definition(const Name& name);
    void require(int token, const char* message, Site site);
    void require_semicolon();
    void require_lparen();
    void require_rparen();

  private:
    friend class NestingGuard;  // counts the parser's nesting in nesting_

    // ---- state, each part owning its own ----
    SourceReader reader_;
    TokenStream tokens_;
    // preprocessor
    ConditionalStack conditionals_;
    MacroTable macros_;
    // symbols and blocks
    SymbolTable symbols_;
    BlockTable blocks_;
    TypeStore types_;
    std::unique_ptr<Symbol> padding_;
    std::vector<std::unique_ptr<Symbol>>* member_out_ = nullptr;  // members being collected
    // function and statement contexts
    FunctionState function_;
    JumpTargets jumps_;
    SwitchCases switch_;
    bool labels_allowed_ = false;
    bool label_seen_ = false;
    int nesting_ = 0;
};

Name make_name(std::string_view spelling);

}  // namespace kfront
