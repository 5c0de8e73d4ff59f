// The scanner: identifiers, keywords, constants, strings and operators.
#include <cstring>

#include "front/compiler.hpp"
#include "front/messages.hpp"

namespace kfront {

namespace {

bool is_letter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool is_digit(int c) {
    return c >= '0' && c <= '9';
}
bool is_ident_char(int c) {
    return is_letter(c) || is_digit(c);
}
bool is_hex_digit(int c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Only meaningful when c has passed is_digit() or is_hex_digit(); there is no result for other
// characters. 'f' gives 102 - 97 + 10 = 15.
int digit_value(int c) {
    if (is_digit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

}  // namespace

// Keeps the first seven characters and, from eight on, the last one, so "abcdefghij" becomes
// "abcdefgj" and so does "abcdefgxj". Names that differ only in between are one and the same name
// to the compiler. Unused places stay zero, which lets two names be compared as whole arrays.
Name make_name(std::string_view spelling) {
    Name n{};
    for (std::size_t i = 0; i < spelling.size() && i < 7; ++i)
        n[i] = spelling[i];
    if (spelling.size() >= 8)
        n[7] = spelling.back();
    return n;
}

bool Compiler::is_typedef_name(const Name& name) {
    Symbol* s = findsym(name, kOrdinary);
    return s && s->storage == kTypedef;
}

Token Compiler::read_raw_token() {
    for (;;) {
        // A fresh token for each round, so nothing stays behind from a number that was refused or
        // a name that was a macro.
        Token t;
        int c = skip_blanks();
        // Marked after the blanks are skipped, so that text_since(start) gives the constant's
        // spelling alone.
        SourceReader::Mark start = reader_.mark();
        if (c == '\n') {
            t.code = kTokLineEnd;
            t.cls = TokClass::None;
            return t;
        }
        if (is_letter(c)) {
            std::string spelling;
            read_name(t.ident, &spelling);
            // Keywords, and sizeof after them, are tried before the macro table, so a macro with
            // such a name is not expanded here. The comparison uses the reduced names, so a longer
            // identifier that reduces to the same Name counts as the keyword.
            for (const Keyword& k : kKeywords) {
                if (make_name(k.spelling) == t.ident) {
                    t.code = k.code;
                    t.cls = TokClass::Keyword;
                    t.text = spelling;
                    return t;
                }
            }
            if (t.ident == make_name("sizeof")) {
                t.code = kTokSizeof;
                t.cls = TokClass::Operator;
                t.text = "sizeof";
                return t;
            }
            if (Symbol* m = findmac(t.ident)) {
                // No token comes from the macro name itself: the loop starts again and takes what
                // the reader delivers after the expansion, so a replacement that begins with
                // another macro name is looked up in turn.
                expand_macro(m);
                continue;
            }
            t.code = kTokIdent;
            t.cls = TokClass::Ident;
            t.text = name_text(t.ident);
            return t;
        }
        // A point starts a number only with a digit right after it: ".5" is a constant, while the
        // point in "s.x" goes on to scan_operator().
        if (is_digit(c) || (c == '.' && is_digit(peek()))) {
            bool ok = true;
            scan_number(t);
            if (t.code != kTokConstant)
                ok = false;
            // scan_number() has reported the bad constant and skipped it; the parser gets the next
            // token instead and does not see an illegal one.
            if (!ok)
                continue;
            if (auto spelled = reader_.text_since(start))
                t.text = std::move(*spelled);
            return t;
        }
        if (c == '\'') {
            scan_char_constant(t);
            if (auto spelled = reader_.text_since(start))
                t.text = std::move(*spelled);
            return t;
        }
        if (c == '"') {
            scan_string(t);
            return t;
        }
        if (c == 0) {
            t.code = kTokEof;
            t.cls = TokClass::End;
            return t;
        }
        scan_operator(t);
        return t;
    }
}

void Compiler::scan_number(Token& t) {
    // The text begins with a blank, which stays in double_text: 1.5 is kept as " 1.5".
    std::string collected = " ";
    auto take = [&]() {
        collected.push_back(static_cast<char>(ch()));
        advance();
    };
    std::uint32_t value = 0;
    unsigned base = 10;
    bool floating = false;
    if (ch() == '.') {
        floating = true;
    } else if (ch() == '0') {
        // A leading 0 selects octal until an x changes it to hexadecimal. 017 gives 0 * 8 + 1 = 1,
        // then 1 * 8 + 7 = 15. A digit 8 or 9 ends the loop below and is then refused as a
        // character stuck to the number.
        base = 8;
        take();
        if (ch() == 'x' || ch() == 'X') {
            base = 16;
            take();
        }
    }
    if (!floating) {
        for (;;) {
            int c = ch();
            bool digit = base == 16 ? is_hex_digit(c) : (is_digit(c) && digit_value(c) < int(base));
            if (!digit)
                break;
            // Unsigned, so a constant too big for 32 bits wraps without a message: 4294967296 ends
            // as 0.
            value = value * base + static_cast<std::uint32_t>(digit_value(c));
            take();
        }
    }
    bool is_long = false;
    if (!floating && (ch() == 'l' || ch() == 'L')) {
        advance();
        is_long = true;
    } else if (!floating && (ch() == '.' || ch() == 'e' || ch() == 'E')) {
        floating = true;
    }
    if (floating) {
        if (ch() == '.') {
            take();
            while (is_digit(ch()))
                take();
        }
        if (ch() == 'e' || ch() == 'E') {
            take();
            if (ch() == '+' || ch() == '-')
                take();
            while (is_digit(ch()))
                take();
        }
    }
    if (is_ident_char(ch()) || ch() == '.') {
        diag.error(msg::kInvalidNumber);
        // Signs and points are skipped along with hex digits, so "12ab+3" goes as a whole.
        // Skipping stops at the first other character: after "12xyz" the scanner goes on with the
        // identifier xyz.
        while (is_hex_digit(ch()) || ch() == '+' || ch() == '-' || ch() == '.')
            advance();
        t.code = kTokIllegal;
        return;
    }
    t.code = kTokConstant;
    t.cls = TokClass::Constant;
    if (floating) {
        t.const_kind = ConstKind::Double;
        t.double_text = collected;
        return;
    }
    // A decimal constant above 32767 becomes long, but an octal or hexadecimal one stays int up to
    // 65535. So 40000 is long, while 0x9C40, the same number, is an int.
    if (!is_long && ((base == 10 && value > 32767) || value >= 65536))
        is_long = true;
    if (is_long) {
        t.const_kind = ConstKind::Long;
        t.value = static_cast<std::int32_t>(value);
    } else {
        t.const_kind = ConstKind::Int;
        // The low 16 bits are read as a signed word: 0xFFFF is stored as -1 and 0x9C40 as -25536.
        t.value = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    }
}

// A backslash has been seen and stepped past; returns the character it stands for.
int Compiler::scan_escape() {
    int c = ch();
    if (c >= '0' && c <= '7') {
        int v = 0;
        // At most three octal digits are taken, so in \1234 the 4 is an ordinary character. The
        // mask keeps one byte: \777 is 511 and gives 255.
        for (int i = 0; i < 3 && ch() >= '0' && ch() <= '7'; ++i) {
            v = v * 8 + (ch() - '0');
            advance();
        }
        return v & 0xFF;
    }
    int v;
    switch (c) {
        case '"':
            v = '"';
            break;
        case '\'':
            v = '\'';
            break;
        case '\\':
            v = '\\';
            break;
        case 'b':
            v = 8;
            break;
        case 'f':
            v = 12;
            break;
        case 'n':
            v = 10;
            break;
        case 'r':
            v = 13;
            break;
        case 't':
            v = 9;
            break;
        default:
            diag.warning(msg::kUnknownEscape);
            v = c;
            break;
    }
    // The end of input is not stepped past, so the caller still finds it and can stop.
    if (c != 0)
        advance();
    return v;
}

void Compiler::scan_char_constant(Token& t) {
    advance();  // the opening quote
    int v = ch();
    if (v >= 0x80) {
        v = ' ';
        advance();
    } else if (v == '\\') {
        advance();
        v = scan_escape();
    } else if (v != 0 && v != '\n') {
        advance();
    }
    // Reached with no closing quote for 'ab' and for '' alike, as the second quote of '' was taken
    // as the character. The rest is skipped up to a quote or the end of the line, and a constant
    // is still returned.
    if (ch() != '\'') {
        diag.error(msg::kInvalidChar);
        while (ch() != '\'' && ch() != '\n' && ch() != 0)
            advance();
    }
    if (ch() == '\'')
        advance();
    t.code = kTokConstant;
    t.cls = TokClass::Constant;
    t.const_kind = ConstKind::Int;
    // Characters are signed: '\377' is 255 as a byte and becomes -1.
    t.value = static_cast<std::int8_t>(static_cast<std::uint8_t>(v));
}

void Compiler::scan_string(Token& t) {
    advance();  // the opening quote
    StringBuffer buffer(diag);
    auto store = [&](int c) { buffer.put(c); };
    for (;;) {
        int c = ch();
        if (c == '"') {
            advance();
            break;
        }
        // The newline is left unread, so the line end still comes as a token of its own after the
        // broken string.
        if (c == '\n' || c == 0) {
            diag.error(msg::kStringNotTerminated);
            break;
        }
        if (c == '\\') {
            advance();
            // Backslash and newline together vanish, joining the two lines, but only in text read
            // directly and not while an expansion is active.
            if (ch() == '\n' && !reader_.expansions_active()) {
                advance();
                continue;
            }
            store(scan_escape());
            continue;
        }
        store(c);
        advance();
    }
    t.code = kTokString;
    t.cls = TokClass::String;
    // An overflowed string is still a string token, but with empty text and no bytes, not even the
    // closing zero. Otherwise the zero is in bytes only: "ab" has two characters of text and three
    // bytes.
    if (!buffer.overflowed()) {
        t.text = buffer.text();
        t.bytes.assign(t.text.begin(), t.text.end());
        t.bytes.push_back(0);
    }
}

void Compiler::scan_operator(Token& t) {
    std::string text(1, static_cast<char>(ch()));
    int next = peek();
    advance();
    if (next != 0 && next != '\n') {
        std::string pair = text + static_cast<char>(next);
        for (std::string_view two : kTwoCharOperators) {
            if (two == pair) {
                text = pair;
                advance();
                // The table of pairs holds no three-character operators, so <<= and >>= are
                // completed here.
                if ((pair == "<<" || pair == ">>") && ch() == '=') {
                    text += '=';
                    advance();
                }
                break;
            }
        }
    }
    t.cls = TokClass::Operator;
    t.text = text;
    // Only the token's text is padded to three characters; the search below needs the unpadded
    // text.
    t.text.resize(3, ' ');
    for (const Operator& op : kOperators) {
        if (op.text == text) {
            t.code = op.code;
            return;
        }
    }
    diag.error(msg::kIllegalOperator);
    t.code = kTokIllegal;
}

// "at " and the current token's description, then " - ".
std::string Compiler::describe_token() {
    const Token& t = cur();
    std::string d = "at ";
    switch (t.cls) {
        case TokClass::Ident:
            d += "IDENTIFIER " + t.text;
            break;
        case TokClass::String:
            d += "STRING '" + t.text.substr(0, 8) + (t.text.size() > 8 ? "..." : "") + "'";
            break;
        case TokClass::Operator:
            d += "OPERATOR " + t.text;
            break;
        case TokClass::Constant:
            d += "CONSTANT " + t.text;
            break;
        case TokClass::Keyword:
            d += "KEYWORD " + t.text;
            break;
        case TokClass::End:
            d += "END OF FILE";
            break;
        default:
            d += "UNKNOWN TOKEN CLASS";
            break;
    }
    return d + " - ";
}

std::string Compiler::position_prefix() {
    return reader_.position_prefix();
}

}  // namespace kfront
