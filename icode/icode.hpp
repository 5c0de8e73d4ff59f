// The intermediate code that kfront writes and kgen reads: two binary files of records, the
// body file (statements, data, expressions) and the declaration file (exported and imported
// symbols). This header is the one definition of every kind byte, type code, storage class,
// expression item and operator code; codec.hpp reads and writes their field encodings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace icode {

// ---- Records -----------------------------------------------------------------------------

// The kind byte that starts every record. A kind byte of 0 (or physical end of file) ends a file.
enum class Record : std::uint8_t {
    End = 0x00,
    Name = 0x20,         // word symbol; name
    Define = 0x21,       // word symbol; word size; word storage class
    ExtRef = 0x22,       // declaration file: word symbol; name
    GlobDef = 0x23,      // declaration file: word symbol; name
    File = 0x24,         // text path
    EndFile = 0x25,      // none
    Line = 0x26,         // word line number
    String = 0x27,       // word length n; n bytes
    Data = 0x28,         // byte type code; takes the pending expression
    CodeSect = 0x29,     // none
    DataSect = 0x2A,     // none
    RomSect = 0x2B,      // none
    JumpTrue = 0x2C,     // byte type code; word label; takes the pending expression
    JumpFalse = 0x2D,    // byte type code; word label; takes the pending expression
    Jump = 0x2E,         // word label
    Label = 0x2F,        // word label
    Goto = 0x30,         // word stack level; word label
    GotoTarget = 0x31,   // word stack level
    Unstack = 0x32,      // word byte count
    Function = 0x33,     // word parameter bytes; word return-value size
    EndFunction = 0x34,  // word parameter bytes; word return-value size
    Block = 0x35,        // word byte count
    EndBlock = 0x36,     // word byte count
    Return = 0x37,       // byte return type; word stack level; word label; takes the pending expr
    Switch = 0x38,       // word label; takes the pending expression
    Expr = 0x40,         // byte type code; expression items
};

// The fields that follow a record's kind byte, in order.
enum class Field : std::uint8_t { Byte, Word, Name, Text, Bytes /* word count n, n bytes */ };

struct RecordInfo {
    Record kind;
    std::string_view name;
    bool takes_pending;  // consumes the pending expression as its operand
    std::array<Field, 3> fields;
    std::uint8_t field_count;
};

inline constexpr RecordInfo kRecords[] = {
    {Record::Name, "NAME", false, {Field::Word, Field::Name}, 2},
    {Record::Define, "DEFINE", false, {Field::Word, Field::Word, Field::Word}, 3},
    {Record::ExtRef, "EXTREF", false, {Field::Word, Field::Name}, 2},
    {Record::GlobDef, "GLOBDEF", false, {Field::Word, Field::Name}, 2},
    {Record::File, "FILE", false, {Field::Text}, 1},
    {Record::EndFile, "ENDFILE", false, {}, 0},
    {Record::Line, "LINE", false, {Field::Word}, 1},
    {Record::String, "STRING", false, {Field::Bytes}, 1},
    {Record::Data, "DATA", true, {Field::Byte}, 1},
    {Record::CodeSect, "CODESECT", false, {}, 0},
    {Record::DataSect, "DATASECT", false, {}, 0},
    {Record::RomSect, "ROMSECT", false, {}, 0},
    {Record::JumpTrue, "JUMPTRUE", true, {Field::Byte, Field::Word}, 2},
    {Record::JumpFalse, "JUMPFALSE", true, {Field::Byte, Field::Word}, 2},
    {Record::Jump, "JUMP", false, {Field::Word}, 1},
    {Record::Label, "LABEL", false, {Field::Word}, 1},
    {Record::Goto, "GOTO", false, {Field::Word, Field::Word}, 2},
    {Record::GotoTarget, "GOTOTARGET", false, {Field::Word}, 1},
    {Record::Unstack, "UNSTACK", false, {Field::Word}, 1},
    {Record::Function, "FUNCTION", false, {Field::Word, Field::Word}, 2},
    {Record::EndFunction, "ENDFUNCTION", false, {Field::Word, Field::Word}, 2},
    {Record::Block, "BLOCK", false, {Field::Word}, 1},
    {Record::EndBlock, "ENDBLOCK", false, {Field::Word}, 1},
    {Record::Return, "RETURN", true, {Field::Byte, Field::Word, Field::Word}, 3},
    {Record::Switch, "SWITCH", true, {Field::Word}, 1},
    {Record::Expr, "EXPR", false, {Field::Byte}, 1},
};

constexpr bool records_sorted() {
    for (std::size_t i = 1; i < std::size(kRecords); ++i)
        if (kRecords[i - 1].kind >= kRecords[i].kind)
            return false;
    return true;
}
static_assert(records_sorted(), "kRecords is sorted by kind byte");

// The row of a kind byte, or nullptr when the byte is no record kind.
const RecordInfo* record_info(std::uint8_t kind);

// Kinds that may stand in the body file (EXTREF and GLOBDEF belong to the declaration file).
bool is_body_record(std::uint8_t kind);

// ---- Type codes ---------------------------------------------------------------------------

enum class Type : std::uint8_t {
    Char = 1,   // unsigned 8-bit
    Short = 3,  // signed 8-bit
    Int = 5,
    Unsigned = 6,
    Long = 7,
    Float = 9,
    Double = 10,
    Pointer = 11,
    LabelAddr = 47,  // a NUMBER whose value is a label number (case tables)
};

// How a NUMBER leaf of a type carries its value in the file.
enum class NumberEncoding : std::uint8_t { Byte, Word, Long, Text };

struct TypeInfo {
    Type code;
    std::string_view name;
    std::uint8_t size;  // bytes on the target
    bool is_signed;
    bool is_floating;
    NumberEncoding encoding;
};

inline constexpr TypeInfo kTypes[] = {
    {Type::Char, "char", 1, false, false, NumberEncoding::Byte},
    {Type::Short, "short", 1, true, false, NumberEncoding::Word},
    {Type::Int, "int", 2, true, false, NumberEncoding::Word},
    {Type::Unsigned, "unsigned", 2, false, false, NumberEncoding::Word},
    {Type::Long, "long", 4, true, false, NumberEncoding::Long},
    {Type::Float, "float", 4, true, true, NumberEncoding::Text},
    {Type::Double, "double", 8, true, true, NumberEncoding::Text},
    {Type::Pointer, "pointer", 2, false, false, NumberEncoding::Word},
    {Type::LabelAddr, "label address", 2, false, false, NumberEncoding::Word},
};

constexpr bool types_sorted() {
    for (std::size_t i = 1; i < std::size(kTypes); ++i)
        if (kTypes[i - 1].code >= kTypes[i].code)
            return false;
    return true;
}
static_assert(types_sorted(), "kTypes is sorted by type code");

// The row of a type code byte, or nullptr for a code that names no type (0, 2, 4, 8, ...).
const TypeInfo* type_info(std::uint8_t code);

// Comparisons are signed for these type codes of their left operand, unsigned for all others.
constexpr bool compares_signed(std::uint8_t code) {
    return code == static_cast<std::uint8_t>(Type::Short) ||
           code == static_cast<std::uint8_t>(Type::Int) ||
           code == static_cast<std::uint8_t>(Type::Long);
}

// ---- Storage classes (third field of DEFINE) ---------------------------------------------

enum class Storage : std::uint16_t {
    Global = 1,
    Static = 2,
    Extern = 3,
    Auto = 4,
    Register = 5,  // treated exactly as auto
    Parameter = 6,
};

constexpr bool is_storage_class(std::uint16_t code) {
    return code >= 1 && code <= 6;
}

// ---- Expression items ---------------------------------------------------------------------

// Leaves and operators of the postfix expression encoding. A CONVERT item is its operand's type
// code (1 to 11) followed by the result type; the other items are the codes below.
enum class Op : std::uint8_t {
    SymRef = 'A',  // word symbol number
    Number = 'B',  // byte type code; value
    Indir = 'C',
    Addr = 'D',
    Neg = 'E',
    Not = 'F',  // type byte is the operand's type
    Compl = 'G',
    Arg = 'H',
    Nil = 'I',  // byte type code; an empty operand
    PreInc = 'J',
    PostInc = 'K',
    PreDec = 'L',
    PostDec = 'M',
    Mul = 'N',
    Div = 'O',
    Mod = 'P',
    Add = 'Q',
    Sub = 'R',
    Shl = 'S',
    Shr = 'T',
    And = 'U',
    Or = 'V',
    Eor = 'W',
    Lt = 'X',  // comparisons: type byte is the left operand's type
    Gt = 'Y',
    Le = 'Z',
    Ge = '[',
    Eq = '\\',
    Ne = ']',
    AndAnd = '^',  // two type bytes: right operand's, then left operand's
    OrOr = '_',
    Comma = '`',
    Quest = 'a',
    Colon = 'b',
    Call = 'c',
    Assign = 'd',
    OpAssign = 'e',
};

enum class Arity : std::uint8_t { Leaf, Unary, Binary };

struct OpInfo {
    Op code;
    std::string_view name;
    Arity arity;
    std::uint8_t type_bytes;  // type bytes after the item byte (leaves: their operand fields)
};

inline constexpr OpInfo kOps[] = {
    {Op::SymRef, "SYMREF", Arity::Leaf, 0},
    {Op::Number, "NUMBER", Arity::Leaf, 1},
    {Op::Indir, "INDIR", Arity::Unary, 1},
    {Op::Addr, "ADDR", Arity::Unary, 1},
    {Op::Neg, "NEG", Arity::Unary, 1},
    {Op::Not, "NOT", Arity::Unary, 1},
    {Op::Compl, "COMPL", Arity::Unary, 1},
    {Op::Arg, "ARG", Arity::Unary, 1},
    {Op::Nil, "NIL", Arity::Leaf, 1},
    {Op::PreInc, "PREINC", Arity::Binary, 1},
    {Op::PostInc, "POSTINC", Arity::Binary, 1},
    {Op::PreDec, "PREDEC", Arity::Binary, 1},
    {Op::PostDec, "POSTDEC", Arity::Binary, 1},
    {Op::Mul, "MUL", Arity::Binary, 1},
    {Op::Div, "DIV", Arity::Binary, 1},
    {Op::Mod, "MOD", Arity::Binary, 1},
    {Op::Add, "ADD", Arity::Binary, 1},
    {Op::Sub, "SUB", Arity::Binary, 1},
    {Op::Shl, "SHL", Arity::Binary, 1},
    {Op::Shr, "SHR", Arity::Binary, 1},
    {Op::And, "AND", Arity::Binary, 1},
    {Op::Or, "OR", Arity::Binary, 1},
    {Op::Eor, "EOR", Arity::Binary, 1},
    {Op::Lt, "LT", Arity::Binary, 1},
    {Op::Gt, "GT", Arity::Binary, 1},
    {Op::Le, "LE", Arity::Binary, 1},
    {Op::Ge, "GE", Arity::Binary, 1},
    {Op::Eq, "EQ", Arity::Binary, 1},
    {Op::Ne, "NE", Arity::Binary, 1},
    {Op::AndAnd, "ANDAND", Arity::Binary, 2},
    {Op::OrOr, "OROR", Arity::Binary, 2},
    {Op::Comma, "COMMA", Arity::Binary, 2},
    {Op::Quest, "QUEST", Arity::Binary, 2},
    {Op::Colon, "COLON", Arity::Binary, 1},
    {Op::Call, "CALL", Arity::Binary, 1},
    {Op::Assign, "ASSIGN", Arity::Binary, 1},
    {Op::OpAssign, "OPASSIGN", Arity::Binary, 1},
};

constexpr bool ops_sorted() {
    for (std::size_t i = 1; i < std::size(kOps); ++i)
        if (kOps[i - 1].code >= kOps[i].code)
            return false;
    return true;
}
static_assert(ops_sorted(), "kOps is sorted by item byte");
static_assert(std::size(kOps) == 'e' - 'A' + 1, "one row per item byte from 'A' to 'e'");

// The row of an item byte from 'A' to 'e', or nullptr (CONVERT bytes 1 to 11 have no row).
const OpInfo* op_info(std::uint8_t item);

// CONVERT items are the operand's type code, 1 to 11.
constexpr bool is_convert_item(std::uint8_t item) {
    return item >= 1 && item <= 11;
}

// Whether a byte can start an expression item; the first byte that cannot ends the expression.
constexpr bool starts_item(std::uint8_t item) {
    return is_convert_item(item) || (item >= 'A' && item <= 'e');
}

constexpr bool is_comparison(Op op) {
    return op >= Op::Lt && op <= Op::Ne;
}

// ---- Limits --------------------------------------------------------------------------------

inline constexpr std::size_t kNameMax = 8;           // characters of a name field
inline constexpr std::size_t kStringBytesMax = 120;  // bytes of one STRING record
inline constexpr std::size_t kFilePathMax = 119;     // characters of an included file's path

}  // namespace icode
