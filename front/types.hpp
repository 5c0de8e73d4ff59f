// Type records and symbol records: the compiler's memory of names and types.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "icode/icode.hpp"

namespace kfront {

constexpr std::uint8_t code_of(icode::Type type) {
    return static_cast<std::uint8_t>(type);
}

// Type kinds. The basic ones and the pointer are the intermediate code's type codes, so that
// type_code() writes such a kind into the file as it is; the others are pass 1's own.
enum Kind : std::uint8_t {
    kChar = code_of(icode::Type::Char),
    kShort = code_of(icode::Type::Short),
    kInt = code_of(icode::Type::Int),
    kUnsigned = code_of(icode::Type::Unsigned),
    kLong = code_of(icode::Type::Long),
    kFloat = code_of(icode::Type::Float),
    kDouble = code_of(icode::Type::Double),
    kPointer = code_of(icode::Type::Pointer),
    kErrorType = 12,  // stands for int in the file; every check lets it through
    kStruct = 23,
    kUnion = 24,
    kArray = 25,
    kFunction = 26,
};

// One more than the largest basic kind: the size of a table indexed by basic kind.
inline constexpr std::size_t kBasicKindEnd = kErrorType + 1;

// Bytes that a basic kind or a pointer takes on the target, as the intermediate code's table
// gives them; the error type has the size of the int it stands for.
constexpr std::uint16_t target_size(Kind kind) {
    std::uint8_t code = kind == kErrorType ? kInt : kind;
    for (const icode::TypeInfo& info : icode::kTypes)
        if (code_of(info.code) == code)
            return info.size;
    return 0;
}

static_assert(kPointer < kErrorType && kErrorType < kStruct,
              "type_code() writes the kinds up to the pointer as they are, and no kind above it");

struct Symbol;

struct Type {
    Kind kind = kInt;
    Type* base = nullptr;          // derived from; the error type's base is itself
    std::vector<Symbol*> members;  // struct and union: members in order (owned by the type)
    std::uint16_t size = 0;
    std::uint16_t dimension = 1;
    bool being_defined = false;  // struct or union whose body is being parsed
    bool visited = false;        // mark of the type comparison
};

inline bool is_basic(Kind k) {
    return k == kChar || k == kShort || k == kInt || k == kUnsigned || k == kLong || k == kFloat ||
           k == kDouble || k == kErrorType;
}
inline bool is_integral(const Type* t) {
    return t->kind == kChar || t->kind == kShort || t->kind == kInt || t->kind == kUnsigned ||
           t->kind == kLong || t->kind == kErrorType;
}
inline bool is_arithmetic(const Type* t) {
    return t->kind <= kDouble || t->kind == kErrorType;
}
inline bool is_scalar(const Type* t) {
    return t->kind <= kErrorType;
}
inline bool is_pointer_like(const Type* t) {
    return t->kind == kPointer || t->kind == kErrorType;
}
inline bool is_floating(const Type* t) {
    return t->kind == kFloat || t->kind == kDouble || t->kind == kErrorType;
}
inline bool is_aggregate(const Type* t) {
    return t->kind == kStruct || t->kind == kUnion;
}

// The type code written into the intermediate code for a node of this type. Aggregates and
// functions only occur there in address form.
std::uint8_t type_code(const Type* t);

// An 8-byte spelling: the first seven characters and the last one, zero-padded.
using Name = std::array<char, 8>;

std::string name_text(const Name& name);  // up to the first zero byte

enum NameSpace : std::uint8_t { kOrdinary = 1, kTagsAndMembers = 2, kMacros = 3 };

enum StorageClass : std::uint8_t {
    kNoClass = 0,
    kGlobal = 1,
    kStatic = 2,
    kExtern = 3,
    kAuto = 4,
    kRegister = 5,
    kParameter = 6,
    kImplicitExtern = 7,  // declared inside a block, or called without a declaration
    kLabel = 10,
    kTypedef = 11,
};

struct Symbol {
    Type* type = nullptr;
    std::shared_ptr<const std::string> macro_body;  // macros only
    Name name{};
    NameSpace space = kOrdinary;
    std::uint8_t level = 0;
    StorageClass storage = kNoClass;
    bool defined = true;
    bool borrowed = false;  // the type came from a typedef name or a tag
    bool is_member = false;
    std::uint16_t number = 0;                  // symbol number, label number or member offset
    Type* owner = nullptr;                     // members: their struct or union
    Symbol* next = nullptr;                    // the symbol list
    std::vector<std::unique_ptr<Type>> owned;  // derived types made for this symbol
};

}  // namespace kfront
