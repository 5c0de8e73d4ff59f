// The string buffer shared by string literals, macro bodies, macro arguments and expansions:
// 120 bytes including the terminating NUL; storing beyond it reports "string too long" once.
#pragma once

#include <string>
#include <string_view>

#include "front/diag.hpp"
#include "front/messages.hpp"

namespace kfront {

inline constexpr std::size_t kStringBufferMax = 120;

class StringBuffer {
  public:
    explicit StringBuffer(Diagnostics& diag) : diag_(diag) {}

    void put(int c) {
        char k = static_cast<char>(c);
        append(std::string_view(&k, 1));
    }
    void append(std::string_view s) {
        if (overflowed_)
            return;
        if (text_.size() + s.size() + 1 > kStringBufferMax) {
            diag_.error(msg::kStringTooLong);
            overflowed_ = true;
            return;
        }
        text_.append(s);
    }
    bool overflowed() const { return overflowed_; }
    std::string& text() { return text_; }

  private:
    Diagnostics& diag_;
    std::string text_;
    bool overflowed_ = false;
};

}  // namespace kfront
