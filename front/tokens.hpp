// Token codes of the lexer and the keyword and operator tables. The codes of the type keywords
// equal the basic type kinds, so a type keyword's token is also its kind.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "front/types.hpp"

namespace kfront {

// The type, struct and union codes come from Kind and the rest are literals, so a new value in
// either enum must not repeat one from the other: a Token carries its code as a plain int, and two
// equal codes could not be told apart.
enum Tok : int {
    kTokIllegal = 0,
    kTokChar = kChar,
    kTokShort = kShort,
    kTokInt = kInt,
    kTokUnsigned = kUnsigned,
    kTokLong = kLong,
    kTokFloat = kFloat,
    kTokDouble = kDouble,
    kTokLineEnd = 10000,  // end of a directive line (directive mode only; internal code)
    kTokConstant = 17,
    kTokString = 18,
    kTokIdent = 19,
    kTokEof = 22,
    kTokStruct = kStruct,
    kTokUnion = kUnion,
    // From here to kTokRBrace each code is the ASCII value of its character: "(" is 40, ";" is 59
    // and "}" is 125.
    kTokLParen = 40,
    kTokRParen = 41,
    kTokSemi = 59,
    kTokLBracket = 91,
    kTokRBracket = 93,
    kTokLBrace = 123,
    kTokRBrace = 125,
    // The codes from here on lie above 255, so none equals a single byte. One-character operators
    // such as "." and "," also get a code of this kind instead of their ASCII value.
    kTokSizeof = 261,
    kTokDot = 262,
    kTokArrow = 263,
    // One code serves both the unary and the binary operator, because kOperators has a single
    // entry for "*". The same holds for "&" and "-", so the meaning has to come from the position
    // in the expression.
    kTokStar = 264,
    kTokAmp = 265,
    kTokMinus = 266,
    kTokNot = 267,
    kTokTilde = 268,
    kTokInc = 269,
    kTokDec = 270,
    kTokSlash = 276,
    kTokPercent = 277,
    kTokPlus = 278,
    kTokShl = 280,
    kTokShr = 281,
    kTokLt = 282,
    kTokGt = 283,
    kTokLe = 284,
    kTokGe = 285,
    kTokEq = 286,
    kTokNe = 287,
    kTokCaret = 289,
    kTokBar = 290,
    kTokAndAnd = 291,
    kTokOrOr = 292,
    kTokAssign = 293,
    kTokPlusAssign = 294,
    kTokMinusAssign = 295,
    kTokStarAssign = 296,
    kTokSlashAssign = 297,
    kTokPercentAssign = 298,
    kTokShlAssign = 299,
    kTokShrAssign = 300,
    kTokAndAssign = 301,
    kTokEorAssign = 302,
    kTokOrAssign = 303,
    kTokQuestion = 304,
    kTokAuto = 305,
    kTokStatic = 306,
    kTokExtern = 307,
    kTokRegister = 308,
    kTokIf = 309,
    kTokWhile = 310,
    kTokFor = 311,
    kTokSwitch = 312,
    kTokCase = 313,
    kTokDefault = 314,
    kTokBreak = 315,
    kTokContinue = 316,
    kTokReturn = 317,
    kTokGoto = 318,
    kTokDo = 319,
    kTokElse = 321,
    // Neither table yields this code: kOperators maps "(" to kTokLParen, and it takes the token
    // after it to tell a cast.
    kTokCastOpen = 322,
    kTokComma = 324,
    kTokColon = 325,
    kTokTypedef = 525,
};

// Token classes, as describe_token distinguishes them.
enum class TokClass {
    // Takes the value 0. Constant, String, Ident and End have the same numbers as their token
    // codes, while 20 and 21 match no Tok value, since each of those two classes covers many
    // codes.
    None,
    Constant = 17,
    String = 18,
    Ident = 19,
    Keyword = 20,
    Operator = 21,
    End = 22
};

// No spelling in kKeywords is longer than eight characters, so a Name holds even "continue" or
// "unsigned" in full.
struct Keyword {
    std::string_view spelling;
    int code;
};

// Searched in this order.
inline constexpr std::array<Keyword, 26> kKeywords = {{
    {"auto", kTokAuto},         {"break", kTokBreak},     {"case", kTokCase},
    {"continue", kTokContinue}, {"default", kTokDefault}, {"do", kTokDo},
    {"else", kTokElse},         {"extern", kTokExtern},   {"for", kTokFor},
    {"goto", kTokGoto},         {"if", kTokIf},           {"register", kTokRegister},
    {"return", kTokReturn},     {"static", kTokStatic},   {"struct", kTokStruct},
    {"switch", kTokSwitch},     {"typedef", kTokTypedef}, {"union", kTokUnion},
    {"while", kTokWhile},       {"char", kTokChar},       {"short", kTokShort},
    {"int", kTokInt},           {"long", kTokLong},       {"unsigned", kTokUnsigned},
    {"float", kTokFloat},       {"double", kTokDouble},
}};

struct Operator {
    std::string_view text;  // 1 to 3 characters
    int code;
};

// The order is not longest first: "<" stands before "<=" and "<<=", so a lookup must compare the
// whole text, not a prefix. The two three-character operators begin with "<<" and ">>", which
// kTwoCharOperators lists as well. The array size must follow the entries: a larger one would
// leave entries with empty text and code 0 at the end.
inline constexpr std::array<Operator, 45> kOperators = {{
    {"(", kTokLParen},      {")", kTokRParen},       {"[", kTokLBracket},
    {"]", kTokRBracket},    {"{", kTokLBrace},       {"}", kTokRBrace},
    {":", kTokColon},       {",", kTokComma},        {";", kTokSemi},
    {".", kTokDot},         {"->", kTokArrow},       {"*", kTokStar},
    {"&", kTokAmp},         {"-", kTokMinus},        {"!", kTokNot},
    {"~", kTokTilde},       {"++", kTokInc},         {"--", kTokDec},
    {"/", kTokSlash},       {"%", kTokPercent},      {"+", kTokPlus},
    {"<<", kTokShl},        {">>", kTokShr},         {"<", kTokLt},
    {">", kTokGt},          {"<=", kTokLe},          {">=", kTokGe},
    {"==", kTokEq},         {"!=", kTokNe},          {"^", kTokCaret},
    {"|", kTokBar},         {"&&", kTokAndAnd},      {"||", kTokOrOr},
    {"=", kTokAssign},      {"+=", kTokPlusAssign},  {"-=", kTokMinusAssign},
    {"*=", kTokStarAssign}, {"/=", kTokSlashAssign}, {"%=", kTokPercentAssign},
    {"<<=", kTokShlAssign}, {">>=", kTokShrAssign},  {"&=", kTokAndAssign},
    {"^=", kTokEorAssign},  {"|=", kTokOrAssign},    {"?", kTokQuestion},
}};

// The pairs of characters that form one operator.
inline constexpr std::array<std::string_view, 19> kTwoCharOperators = {
    "->", "++", "--", "<<", ">>", "<=", ">=", "==", "!=", "&&",
    "||", "+=", "-=", "*=", "/=", "%=", "&=", "^=", "|=",
};

// False for struct and union, although they begin a type too, and for typedef names, which arrive
// as identifiers. A code that passes is also a basic Kind.
inline bool is_type_keyword(int code) {
    return code == kTokChar || code == kTokShort || code == kTokInt || code == kTokLong ||
           code == kTokUnsigned || code == kTokFloat || code == kTokDouble;
}

}  // namespace kfront
