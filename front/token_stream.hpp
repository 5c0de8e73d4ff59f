// The token layer between the scanner and the parser: the current token, read once however
// often the parser looks at it, a count of the tokens consumed, and the one-token lookahead
// that tells a cast's "(" from any other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "front/diag.hpp"
#include "front/tokens.hpp"
#include "front/types.hpp"

namespace kfront {

enum class ConstKind { Int, Long, Double };

struct Token {
    int code = kTokEof;
    TokClass cls = TokClass::End;
    std::string text;  // for describe_token: spelling, operator text or source text
    Name ident{};      // identifiers and keywords
    ConstKind const_kind = ConstKind::Int;
    std::int32_t value = 0;
    std::string double_text;
    std::vector<std::uint8_t> bytes;  // string literal bytes, NUL included; empty after overflow
};

// Where the token layer takes its tokens from, and what it asks of the symbol table.
class TokenSource {
  public:
    // The scanner's next token, macros expanded.
    virtual Token read_raw_token() = 0;
    virtual bool is_typedef_name(const Name& name) = 0;

  protected:
    ~TokenSource() = default;
};

class TokenStream {
  public:
    explicit TokenStream(TokenSource& source) : source_(source) {}
    TokenStream(const TokenStream&) = delete;
    TokenStream& operator=(const TokenStream&) = delete;

    const Token& cur();
    void consume() { ++position_; }
    // Tokens consumed so far.
    TokenPosition position() const { return position_; }

    // Whether a token was read since the last clear: the parser made progress.
    bool new_token_read() const { return new_token_read_; }
    void clear_new_token_read() { new_token_read_ = false; }

    // The tokens read ahead, kept aside while the parser reads a directive's expression.
    struct Lookahead {
        bool held_valid;
        Token held;
        TokenPosition held_position;
        std::optional<Token> pushback;
        bool new_token_read;
    };
    Lookahead set_aside();
    void restore(Lookahead saved);

  private:
    Token read_token();

    TokenSource& source_;
    TokenPosition position_ = 0;
    TokenPosition held_position_ = 0;
    bool held_valid_ = false;
    Token held_;
    std::optional<Token> pushback_;
    bool new_token_read_ = false;
};

}  // namespace kfront
