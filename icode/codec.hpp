// Field encodings of the intermediate code files: byte, little-endian word and long, NUL-ended
// text and name fields, and NUMBER values by type code. Only this module shifts their bytes.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "icode/icode.hpp"

namespace icode {

// Writes fields to a binary stream; good() tells whether every write so far succeeded.
class Writer {
  public:
    explicit Writer(std::ostream& out) : out_(out) {}

    void kind(Record record) { byte(static_cast<std::uint8_t>(record)); }
    void byte(std::uint8_t value);
    void word(std::uint16_t value);
    void long32(std::uint32_t value);
    void text(std::string_view value);  // the characters, then a NUL
    void name(std::string_view value);  // at most kNameMax characters, then a NUL
    void bytes(const std::vector<std::uint8_t>& value);
    void item(Op op) { byte(static_cast<std::uint8_t>(op)); }
    // A NUMBER leaf's value in the encoding of its type: integer types and label addresses.
    void number_value(Type type, std::int64_t value);
    // A NUMBER leaf's value for float and double: the constant as decimal text.
    void number_text(std::string_view value) { text(value); }

    bool good() const { return out_.good(); }

  private:
    std::ostream& out_;
};

// A NUMBER leaf's value as read: integers sign- or zero-extended by the type's encoding (a short
// is a word whose low byte is the value), floating constants as text.
struct NumberValue {
    std::int64_t integer = 0;
    std::string text;
};

// Reads fields from a binary stream. Every field read returns nothing when the stream fails or
// ends inside the field: the caller reports "error or early EOF on intermediate code file".
class Reader {
  public:
    explicit Reader(std::istream& in) : in_(in) {}

    // The next record's kind byte; physical end of file reads as 0 (Record::End). Nothing on a
    // read error.
    std::optional<std::uint8_t> kind();
    std::optional<std::uint8_t> byte();
    std::optional<std::uint16_t> word();
    std::optional<std::uint32_t> long32();
    std::optional<std::string> text();  // up to and without the NUL
    std::optional<std::string> name();
    std::optional<std::vector<std::uint8_t>> bytes(std::size_t count);
    // The value of a NUMBER leaf of a known type (type_info(code) != nullptr).
    std::optional<NumberValue> number_value(const TypeInfo& type);

    // Bytes consumed so far, for diagnostics.
    std::uint64_t offset() const { return offset_; }

  private:
    std::istream& in_;
    std::uint64_t offset_ = 0;
};

}  // namespace icode
