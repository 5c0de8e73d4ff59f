// Reads loader records from an object file, a library or an absolute image, in the text form
// (S-record frames with checksums, anything between records skipped up to the next "S") or the
// binary form (a first byte 0x55, then type, count and data bytes). Failures are reported to the
// caller as a status; the reader prints nothing.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "objfmt/records.hpp"

namespace objfmt {

enum class ReadStatus : std::uint8_t {
    Ok,
    EndOfFile,    // no further record in the file
    BadChecksum,  // checksum wrong, count 0 or above 0x7F, file ending inside a record, empty file
    ReadError,    // the stream failed other than by reaching its end
};

enum class FileForm : std::uint8_t { Undecided, Text, Binary };

class RecordReader {
  public:
    // Reads from `in`, which must be opened in binary mode. The reader starts in its
    // first-record state.
    explicit RecordReader(std::istream& in) : in_(in) {}

    // Back to the first-record state (after the caller rewinds or reopens the stream): the form
    // is decided again from the next byte.
    void restart();

    // "next record": the type of the current record while it has unread data bytes, else the
    // type of the next record read from the file. Nothing when the file ends or reading fails;
    // status() then says which.
    std::optional<RecordType> next_record();
    // "next byte": the next unread data byte of the current record; nothing when it is used up.
    std::optional<std::uint8_t> next_byte();
    // "next word": two next bytes, the first as the high byte; nothing when either is missing.
    std::optional<std::uint16_t> next_word();
    // "next name": next bytes up to the end of the record or a zero byte.
    std::string next_name();

    // Unread data bytes of the current record.
    std::size_t remaining() const { return data_.size() - position_; }
    // Drops the unread data bytes of the current record.
    void skip_record() { position_ = data_.size(); }

    ReadStatus status() const { return status_; }
    FileForm form() const { return form_; }
    bool at_end() const { return status_ == ReadStatus::EndOfFile; }
    // Whether the bad checksum is that of a file without a single byte.
    bool empty_file() const { return empty_ && status_ == ReadStatus::BadChecksum; }
    // The line of the text file on which the current record starts (1 for the first line).
    std::uint32_t line() const { return record_line_; }
    // The current record's type, count and data (valid after next_record returned a type).
    RecordType type() const { return type_; }
    const std::vector<std::uint8_t>& data() const { return data_; }

  private:
    int get();  // one byte, or -1 at end of file or on error (status_ is set for errors)
    std::optional<RecordType> read_frame();
    std::optional<RecordType> read_text_frame(bool first);
    std::optional<RecordType> read_binary_frame(bool first);
    std::optional<RecordType> fail(ReadStatus status);

    std::istream& in_;
    FileForm form_ = FileForm::Undecided;
    ReadStatus status_ = ReadStatus::Ok;
    RecordType type_ = RecordType::ModuleHeader;
    std::vector<std::uint8_t> data_;
    std::size_t position_ = 0;
    bool empty_ = false;
    std::uint32_t line_ = 1;
    std::uint32_t record_line_ = 1;
};

}  // namespace objfmt
