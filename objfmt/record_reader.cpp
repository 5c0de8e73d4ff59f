/*
 * Decodes loader records in a text or a binary form, chosen by the first byte and kept until
 * restart. next_record returns the type of a frame and leaves its data in data_, from which
 * next_byte, next_word and next_name take fields through position_. A failure stays in status_,
 * and next_record returns nothing more until restart.
 */
#include "objfmt/record_reader.hpp"

namespace objfmt {

namespace {

constexpr int kEnd = -1;

// Upper-cases the character and maps 0-9 and A-F; other characters are not checked, so a
// stray character gives some value and the checksum catches the record.
std::uint8_t hex_value(int c) {
    if (c >= 'a' && c <= 'z')
        c -= 'a' - 'A';
    return static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
}

}  // namespace

// Resets the decoder only; the stream itself must be rewound separately.
void RecordReader::restart() {
    form_ = FileForm::Undecided;
    status_ = ReadStatus::Ok;
    data_.clear();
    position_ = 0;
    empty_ = false;
    line_ = 1;
    record_line_ = 1;
}

int RecordReader::get() {
    int c = in_.get();
    if (c == std::char_traits<char>::eof()) {
        if (in_.bad())
            status_ = ReadStatus::ReadError;
        return kEnd;
    }
    if (c == '\n')
        ++line_;
    return c;
}

std::optional<RecordType> RecordReader::fail(ReadStatus status) {
    // get may already have recorded a read error, which outranks the bad frame or end of file it
    // led to.
    if (status_ != ReadStatus::ReadError)
        status_ = status;
    data_.clear();
    position_ = 0;
    return std::nullopt;
}

std::optional<RecordType> RecordReader::next_record() {
    if (status_ != ReadStatus::Ok)
        return std::nullopt;
    // A record with unread bytes is returned again; one read to its end, or without data, gives
    // way to the next frame.
    if (position_ < data_.size())
        return type_;
    return read_frame();
}

std::optional<RecordType> RecordReader::read_frame() {
    data_.clear();
    position_ = 0;
    if (form_ == FileForm::Undecided) {
        record_line_ = line_;
        int first = get();
        if (first == kEnd) {
            // An empty file also counts as BadChecksum; empty_ tells the two apart.
            empty_ = true;
            return fail(ReadStatus::BadChecksum);
        }
        if (first == kBinaryMark) {
            form_ = FileForm::Binary;
            return read_binary_frame(true);
        }
        form_ = FileForm::Text;  // the first byte is taken as the start mark, whatever it is
        return read_text_frame(true);
    }
    return form_ == FileForm::Binary ? read_binary_frame(false) : read_text_frame(false);
}

std::optional<RecordType> RecordReader::read_text_frame(bool first) {
    if (!first) {
        // Anything between frames, line ends included, is skipped up to the next S. Running out
        // here is the normal end, but inside a frame it is an error.
        int c;
        do {
            c = get();
        } while (c != kEnd && c != 'S');
        if (c == kEnd)
            return fail(ReadStatus::EndOfFile);
        record_line_ = line_;
    }
    int digits[3];
    for (int& d : digits) {
        d = get();
        if (d == kEnd)
            return fail(ReadStatus::BadChecksum);
    }
    type_ = static_cast<RecordType>(hex_value(digits[0]) & 0x0F);
    std::uint8_t count =
        static_cast<std::uint8_t>((hex_value(digits[1]) << 4) + hex_value(digits[2]));
    if (count < kCountMin || count > kCountMax)
        return fail(ReadStatus::BadChecksum);
    // Count, data and checksum must add up to FF in the low byte: S9030000FC gives 03 + 00 + 00 +
    // FC = FF and leaves 00 00 as data.
    unsigned sum = count;
    for (unsigned i = 0; i < count; ++i) {
        int high = get();
        int low = high == kEnd ? kEnd : get();
        if (low == kEnd)
            return fail(ReadStatus::BadChecksum);
        std::uint8_t value = static_cast<std::uint8_t>((hex_value(high) << 4) + hex_value(low));
        sum += value;
        if (i + 1 < count)
            data_.push_back(value);  // the last byte is the checksum
    }
    if ((sum & 0xFF) != 0xFF)
        return fail(ReadStatus::BadChecksum);
    return type_;
}

std::optional<RecordType> RecordReader::read_binary_frame(bool first) {
    int type = get();
    if (first) {
        // After the mark, bytes above 0F are passed over until a type appears; later frames must
        // start with their type.
        while (type != kEnd && type > 0x0F)
            type = get();
    }
    if (type == kEnd)
        return fail(first ? ReadStatus::BadChecksum : ReadStatus::EndOfFile);
    if (type > 0x0F)
        return fail(ReadStatus::BadChecksum);  // no record type at all
    int count = get();
    // The binary form has no checksum; a count outside 1 to 0x7F is rejected as in the text form.
    if (count == kEnd || count < kCountMin || count > kCountMax)
        return fail(ReadStatus::BadChecksum);
    // The count includes a checksum place that this form does not store: count 3 reads two bytes.
    for (int i = 0; i + 1 < count; ++i) {
        int c = get();
        if (c == kEnd)
            return fail(ReadStatus::BadChecksum);
        data_.push_back(static_cast<std::uint8_t>(c));
    }
    type_ = static_cast<RecordType>(type);
    return type_;
}

std::optional<std::uint8_t> RecordReader::next_byte() {
    if (position_ >= data_.size())
        return std::nullopt;
    return data_[position_++];
}

std::optional<std::uint16_t> RecordReader::next_word() {
    auto high = next_byte();
    if (!high)
        return std::nullopt;
    // With a single byte left, that byte is used up and nothing is returned.
    auto low = next_byte();
    if (!low)
        return std::nullopt;
    return static_cast<std::uint16_t>((*high << 8) | *low);
}

std::string RecordReader::next_name() {
    std::string name;
    while (auto b = next_byte()) {
        // The zero byte is consumed but not kept; a name also ends where the record does.
        if (*b == 0)
            break;
        name.push_back(static_cast<char>(*b));
    }
    return name;
}

}  // namespace objfmt
