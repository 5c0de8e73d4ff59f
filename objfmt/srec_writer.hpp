// The S-record frame as the assembler and the linker write it: "S", the type digit, the count,
// the data bytes and the ones'-complement checksum, in upper-case hexadecimal.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "objfmt/records.hpp"

namespace objfmt {

// One record's text without a line end, such as "S1061000010203E3".
// The data must be at most kDataMax bytes (callers split longer data into several records).
std::string frame(RecordType type, std::span<const std::uint8_t> data);

// Builds the data bytes of one record field by field (16-bit fields big-endian).
class RecordBuilder {
  public:
    explicit RecordBuilder(RecordType type) : type_(type) {}
    RecordBuilder& byte(std::uint8_t value);
    RecordBuilder& word(std::uint16_t value);
    RecordBuilder& name(std::string_view value);  // the bytes as they are, no terminator
    RecordBuilder& bytes(std::span<const std::uint8_t> values);

    std::size_t size() const { return data_.size(); }
    const std::vector<std::uint8_t>& data() const { return data_; }
    std::string text() const { return frame(type_, data_); }

  private:
    RecordType type_;
    std::vector<std::uint8_t> data_;
};

}  // namespace objfmt
