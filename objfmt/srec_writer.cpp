/*
 * Collects a record's fields as raw bytes and turns them into one piece of S-record text. The
 * builder's methods append in call order and return the builder, so calls chain; its text() passes
 * the collected bytes to frame, which adds the count and checksum.
 */
#include "objfmt/srec_writer.hpp"

#include <cassert>

namespace objfmt {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void put_hex(std::string& out, std::uint8_t value) {
    out += kHexDigits[value >> 4];
    out += kHexDigits[value & 0x0F];
}

}  // namespace

std::string frame(RecordType type, std::span<const std::uint8_t> data) {
    assert(data.size() <= kDataMax);
    std::uint8_t count = static_cast<std::uint8_t>(data.size() + 1);
    std::string out = "S";
    out += kHexDigits[static_cast<std::uint8_t>(type)];
    put_hex(out, count);
    // The checksum covers count and data, not the type digit. For S1061000010203E3:
    // 06+10+00+01+02+03 = 1C, complement E3.
    unsigned sum = count;
    for (std::uint8_t b : data) {
        put_hex(out, b);
        sum += b;
    }
    put_hex(out, static_cast<std::uint8_t>(~sum & 0xFF));
    return out;
}

RecordBuilder& RecordBuilder::byte(std::uint8_t value) {
    data_.push_back(value);
    return *this;
}

RecordBuilder& RecordBuilder::word(std::uint16_t value) {
    data_.push_back(static_cast<std::uint8_t>(value >> 8));
    data_.push_back(static_cast<std::uint8_t>(value & 0xFF));
    return *this;
}

RecordBuilder& RecordBuilder::name(std::string_view value) {
    for (char c : value)
        data_.push_back(static_cast<std::uint8_t>(c));
    return *this;
}

RecordBuilder& RecordBuilder::bytes(std::span<const std::uint8_t> values) {
    data_.insert(data_.end(), values.begin(), values.end());
    return *this;
}

}  // namespace objfmt
