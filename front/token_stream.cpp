// The current token and the cast lookahead.
#include "front/token_stream.hpp"

#include <utility>

namespace kfront {

const Token& TokenStream::cur() {
    if (!held_valid_ || held_position_ != position_) {
        Token t = read_token();
        held_ = std::move(t);
        held_position_ = position_;
        held_valid_ = true;
        new_token_read_ = true;
    }
    return held_;
}

// The next token with the cast lookahead: a "(" followed by a type keyword or a typedef name
// is the cast opener.
Token TokenStream::read_token() {
    Token t;
    if (pushback_) {
        t = std::move(*pushback_);
        pushback_.reset();
    } else {
        t = source_.read_raw_token();
    }
    // A "(" that was itself the lookahead of another "(" gets its own lookahead now.
    if (t.code == kTokLParen) {
        Token next = source_.read_raw_token();
        bool type_word = false;
        if (next.cls == TokClass::Keyword)
            type_word =
                is_type_keyword(next.code) || next.code == kTokStruct || next.code == kTokUnion;
        else if (next.cls == TokClass::Ident)
            type_word = source_.is_typedef_name(next.ident);
        if (type_word)
            t.code = kTokCastOpen;
        pushback_ = std::move(next);
    }
    return t;
}

TokenStream::Lookahead TokenStream::set_aside() {
    Lookahead saved{held_valid_, held_, held_position_, std::move(pushback_), new_token_read_};
    pushback_.reset();
    return saved;
}

void TokenStream::restore(Lookahead saved) {
    held_valid_ = saved.held_valid;
    held_ = std::move(saved.held);
    held_position_ = saved.held_position;
    pushback_ = std::move(saved.pushback);
    new_token_read_ = saved.new_token_read;
}

}  // namespace kfront
