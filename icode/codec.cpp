/*
 * Turns numbers, zero-terminated texts and byte blocks into a byte stream and back. Wider values
 * are built from byte() with the low half first on both sides, so the layout does not depend on
 * the host's byte order. The fields carry no tags of their own, so they must be read in the order
 * and with the types they were written. A Reader method gives nothing when input ends inside a
 * field; only kind() takes the end as a value.
 */
#include "icode/codec.hpp"

namespace icode {

void Writer::byte(std::uint8_t value) {
    out_.put(static_cast<char>(value));
}

void Writer::word(std::uint16_t value) {
    byte(static_cast<std::uint8_t>(value & 0xFF));
    byte(static_cast<std::uint8_t>(value >> 8));
}

// 0x12345678 goes out as 78 56 34 12.
void Writer::long32(std::uint32_t value) {
    word(static_cast<std::uint16_t>(value & 0xFFFF));
    word(static_cast<std::uint16_t>(value >> 16));
}

// The zero byte is the only end mark, so a value must not contain one: Reader::text would stop
// there and leave the rest to the next field.
void Writer::text(std::string_view value) {
    out_.write(value.data(), static_cast<std::streamsize>(value.size()));
    byte(0);
}

void Writer::name(std::string_view value) {
    text(value.substr(0, kNameMax));
}

void Writer::bytes(const std::vector<std::uint8_t>& value) {
    // The count has 16 bits, so at most 65535 bytes fit. Reader::bytes does not read it; its
    // caller takes it with word() first and passes it in.
    word(static_cast<std::uint16_t>(value.size()));
    for (std::uint8_t b : value)
        byte(b);
}

void Writer::number_value(Type type, std::int64_t value) {
    const TypeInfo* info = type_info(static_cast<std::uint8_t>(type));
    // The casts keep the low bits, so -2 as a Word goes out as FE FF.
    switch (info->encoding) {
        case NumberEncoding::Byte:
            byte(static_cast<std::uint8_t>(value));
            break;
        case NumberEncoding::Word:
            word(static_cast<std::uint16_t>(value));
            break;
        case NumberEncoding::Long:
            long32(static_cast<std::uint32_t>(value));
            break;
        case NumberEncoding::Text:
            text(std::to_string(value));
            break;
    }
}

std::optional<std::uint8_t> Reader::kind() {
    int c = in_.get();
    // Running out of input where a record would start reads as an End record and leaves offset_
    // alone; only a stream gone bad gives nothing.
    if (c == std::char_traits<char>::eof()) {
        if (in_.bad())
            return std::nullopt;
        return static_cast<std::uint8_t>(Record::End);
    }
    ++offset_;
    return static_cast<std::uint8_t>(c);
}

std::optional<std::uint8_t> Reader::byte() {
    int c = in_.get();
    if (c == std::char_traits<char>::eof())
        return std::nullopt;
    ++offset_;
    return static_cast<std::uint8_t>(c);
}

std::optional<std::uint16_t> Reader::word() {
    auto low = byte();
    if (!low)
        return std::nullopt;
    auto high = byte();
    if (!high)
        return std::nullopt;
    return static_cast<std::uint16_t>(*low | (*high << 8));
}

std::optional<std::uint32_t> Reader::long32() {
    auto low = word();
    if (!low)
        return std::nullopt;
    auto high = word();
    if (!high)
        return std::nullopt;
    return static_cast<std::uint32_t>(*low) | (static_cast<std::uint32_t>(*high) << 16);
}

std::optional<std::string> Reader::text() {
    std::string result;
    for (;;) {
        auto c = byte();
        // Input that ends before the zero byte drops the characters gathered so far.
        if (!c)
            return std::nullopt;
        if (*c == 0)
            return result;
        result.push_back(static_cast<char>(*c));
    }
}

std::optional<std::string> Reader::name() {
    return text();
}

std::optional<std::vector<std::uint8_t>> Reader::bytes(std::size_t count) {
    std::vector<std::uint8_t> result;
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto c = byte();
        if (!c)
            return std::nullopt;
        result.push_back(*c);
    }
    return result;
}

std::optional<NumberValue> Reader::number_value(const TypeInfo& type) {
    NumberValue value;
    switch (type.encoding) {
        case NumberEncoding::Byte: {
            auto b = byte();
            if (!b)
                return std::nullopt;
            value.integer = *b;
            break;
        }
        case NumberEncoding::Word: {
            auto w = word();
            if (!w)
                return std::nullopt;
            // Both bytes are consumed but the high one is ignored: 0x00FE gives -2 here, while a
            // two-byte type gives 254.
            if (type.size == 1)  // a short: the value is the low byte
                value.integer = static_cast<std::int8_t>(*w & 0xFF);
            else
                value.integer = type.is_signed ? static_cast<std::int16_t>(*w) : *w;
            break;
        }
        case NumberEncoding::Long: {
            auto l = long32();
            if (!l)
                return std::nullopt;
            value.integer = static_cast<std::int32_t>(*l);
            break;
        }
        case NumberEncoding::Text: {
            auto t = text();
            if (!t)
                return std::nullopt;
            // The digits stay text and `integer` is not set from them, so the caller must look at
            // the encoding to know which member to use.
            value.text = std::move(*t);
            break;
        }
    }
    return value;
}

}  // namespace icode
