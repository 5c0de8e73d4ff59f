// Character classes shared by the line splitter and the operand parsers.
#pragma once

namespace kasm {

inline bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
// The end of an operand field: a blank, tab, newline or NUL.
inline bool is_field_end(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\0';
}
inline bool is_decimal_digit(char c) {
    return c >= '0' && c <= '9';
}
inline char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace kasm
