// The run state of pass 1: options, the reader with its file stack and macro expansions, the
// token layer, the symbol and block tables, the type pool and the parser's contexts. One object
// per run, passed to every part; its methods are spread over the files named below.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "front/diag.hpp"
#include "front/emitter.hpp"
#include "front/node.hpp"
#include "front/string_buffer.hpp"
#include "front/tokens.hpp"
#include "front/types.hpp"
#include "host/files.hpp"

namespace kfront {

inline constexpr std::size_t kLineMax = 137;        // characters of a line, line end included
inline constexpr std::size_t kIncludePathMax = 118;
inline constexpr std::size_t kExpansionMax = 20;
inline constexpr std::size_t kConditionalMax = 20;
inline constexpr std::size_t kBlockMax = 25;
inline constexpr std::size_t kTypePoolMax = 40;
// Guards against inputs that would exhaust the stack: nesting of the recursive parser
// (parentheses, unary operators, statements, declarators) and depth of expression trees.
inline constexpr int kNestingMax = 200;
inline constexpr int kExpressionDepthMax = 1000;
// Included files open at once. A header that includes itself twice would otherwise nest until
// the system refuses to open more files and then take time exponential in that depth.
inline constexpr std::size_t kIncludeNestingMax = 64;
// Label numbers are words of the intermediate code: 1 to 65535 (0 stands for no label).
inline constexpr int kLabelMax = 0xFFFF;

struct Options {
    bool verbose = false;
    bool banner = true;
    std::string include_path;
    std::string icfile1, icfile2, srcfile;
};

enum class ConstKind { Int, Long, Double };

struct Token {
    int code = kTokEof;
    TokClass cls = TokClass::End;
    std::string text;               // for describe_token: spelling, operator text or source text
    Name ident{};                   // identifiers and keywords
    ConstKind const_kind = ConstKind::Int;
    std::int32_t value = 0;
    std::string double_text;
    std::vector<std::uint8_t> bytes;  // string literal bytes, NUL included; empty after overflow
};

struct SourceFile {
    std::string name;        // as opened
    std::string shown_name;  // for diagnostics (#line may change it)
    int line = 1;
    host::TextReader reader;
    // The line buffer was filled by a physical line that ends right after it: the split leaves
    // an empty rest, which is the next line.
    bool empty_rest = false;
    int read_error = 0;  // a read error the stream reported by an exception
};

struct Expansion {
    const std::string* return_text;
    std::size_t return_pos;
    std::shared_ptr<const std::string> text;
};

enum BlockKind : std::uint8_t {
    kFileBlock = 1,
    kParamBlock = 2,
    kBodyBlock = 3,
    kCompoundBlock = 5,
    kStructBlock = 6,
    kUnionBlock = 7,
};

struct ParamName {
    Name name{};
    Symbol* symbol = nullptr;
};

struct BlockEntry {
    BlockKind kind;
    std::uint8_t level;
    Symbol* head;
    int local_size;
    std::optional<std::vector<ParamName>> params;
};

struct StatementContext {
    int break_label = 0;
    int continue_label = 0;
    int depth = 0;           // at the start of the innermost loop or switch: what break releases
    int continue_depth = 0;  // at the start of the innermost loop: what continue releases
    bool break_used = false;
    bool continue_used = false;
};

struct SwitchContext {
    bool active = false;
    std::vector<Emitter::CaseEntry> cases;  // oldest first
    int default_label = 0;
};

// A declaration's storage class and base type, and the declarators that share them.
struct Specifier {
    StorageClass storage = kNoClass;
    Type* type = nullptr;
    bool borrowed = false;
    bool struct_or_union = false;  // a struct or union specifier was seen
};

class Compiler : public DiagnosticSource {
public:
    Compiler(std::ostream& out, std::ostream& err);
    ~Compiler() override;

    // the phases that kfront::run calls in this order
    int parse_command_line(const std::vector<std::string>& args);  // -1: go on; else the exit status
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
    TokenPosition token_sequence() override { return seq_; }
    void consume_token() override { consume(); }

    Options opt;
    Diagnostics diag;
    Emitter emit;

    // ---- reader (reader.cpp) ----
    int ch() const;
    int peek() const;
    int advance();
    int skip_blanks();
    // At "/*": skips the comment and its "*/"; false when the input ends inside it.
    bool skip_comment();
    bool read_name(Name& name, std::string* spelling = nullptr);  // identifier rule, no macros
    void push_file(std::unique_ptr<SourceFile> file);
    void push_expansion(std::shared_ptr<const std::string> text);
    bool expansions_active() const { return !expansions_.empty(); }
    void skip_to_line_end();
    std::string directory_part(const std::string& name) const;

    // ---- lexer (lexer.cpp) ----
    int tok();
    // The end of the tokens the parser may read: the end of input, or the end of the line in
    // a directive's expression, which no consume() moves past. Every skipping loop stops here.
    bool at_end() {
        int t = tok();
        return t == kTokEof || t == kTokLineEnd;
    }
    const Token& cur();
    void consume();
    Token read_token();
    Token read_raw_token();
    void scan_number(Token& t);
    void scan_char_constant(Token& t);
    void scan_string(Token& t);
    int scan_escape();
    void scan_operator(Token& t);

    // ---- preprocessor (preproc.cpp) ----
    void process_directive();
    bool line_active() const { return active_.back(); }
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
    std::unique_ptr<Symbol> create_symbol();
    void insert_symbol(std::unique_ptr<Symbol> s);
    Symbol* insert_label(std::unique_ptr<Symbol> s);
    void destroy_symbol(Symbol* s);
    void open_block(BlockKind kind);
    void close_block();
    Type* basic(Kind k) { return &basic_types_[k]; }
    Type* new_type(Kind k, Type* base, Symbol* owner);  // pool, owner or permanent store
    Type* permanent_type(Kind k, Type* base);
    void derive(Kind k, Symbol* s);
    int size_of(Type* t);
    bool same_type(Type* a, Type* b);
    void reset_pool();
    int new_label();  // the next label number; beyond kLabelMax fatal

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
    NodePtr expression();            // comma expression, decayed and folded
    NodePtr raw_expression();        // comma expression as parsed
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
    void break_statement();
    void continue_statement();
    void return_statement();
    void goto_statement();
    void label_definition(const Name& name);
    void require(int token, const char* message, Site site);
    void require_semicolon();
    void require_lparen();
    void require_rparen();
    void add_pending_initializer(NodePtr assignment);
    void write_pending_initializers();
    void drop_pending_initializers();

    // ---- state ----
    // reader
    std::vector<std::unique_ptr<SourceFile>> files_;
    std::string source_directory_;
    bool have_source_directory_ = false;
    std::string line_;
    const std::string* text_ = &line_;
    std::size_t pos_ = 0;
    std::vector<Expansion> expansions_;
    bool finished_ = false;
    bool directive_mode_ = false;
    bool directives_enabled_ = true;
    bool listing_ = false;
    // token layer
    TokenPosition seq_ = 0;
    TokenPosition held_seq_ = 0;
    bool held_valid_ = false;
    Token held_;
    std::optional<Token> pushback_;
    bool new_token_read_ = false;
    // preprocessor
    std::vector<bool> active_{true};
    std::unordered_map<std::string, std::unique_ptr<Symbol>> macros_;
    // symbols and blocks
    Symbol* head_ = nullptr;
    std::unordered_map<std::string, std::vector<Symbol*>> chains_;
    std::vector<BlockEntry> blocks_;
    BlockKind block_kind_ = kFileBlock;
    int level_ = 0;
    int local_size_ = 0;
    int stack_depth_ = 0;
    std::optional<std::vector<ParamName>> params_;  // the pending parameter-name list
    Type basic_types_[kBasicKindEnd];
    std::vector<std::unique_ptr<Type>> permanent_types_;
    std::vector<std::unique_ptr<Type>> pool_;
    std::size_t pool_base_ = 0;
    int in_expression_ = 0;
    int label_counter_ = 1;
    std::unique_ptr<Symbol> padding_;
    std::vector<std::unique_ptr<Symbol>> retired_members_;
    std::vector<std::unique_ptr<Symbol>>* member_out_ = nullptr;  // members being collected
    // function and statement contexts
    Symbol* marker_ = nullptr;
    int exit_label_ = 0;
    std::uint8_t return_code_ = kInt;
    std::vector<NodePtr> pending_inits_;
    std::size_t pool_base_before_inits_ = 0;  // restored once the pending initializers are gone
    StatementContext stmt_;
    SwitchContext switch_;
    bool labels_allowed_ = false;
    bool label_seen_ = false;
    int nesting_ = 0;
};

std::string name_key(const Name& name, NameSpace space);
Name make_name(std::string_view spelling);

}  // namespace kfront
