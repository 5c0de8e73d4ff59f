/*
 * Puts a look-ahead of one record on the reader and turns its failures into the end of the run.
 * peek holds a record until take, so the caller can check the type repeatedly before it reads the
 * fields.
 */
#include "link/records_in.hpp"

#include <cerrno>

#include "link/messages.hpp"

namespace klink {

std::optional<objfmt::RecordType> RecordSource::peek() {
    if (held_)
        return reader_.type();
    std::optional<objfmt::RecordType> type = reader_.next_record();
    if (type) {
        held_ = true;
        return type;
    }
    switch (reader_.status()) {
        case objfmt::ReadStatus::BadChecksum:
            if (reader_.empty_file())
                ctx_.report.fatal(std::string(msg::kEmptyInput) + ctx_.current_file);
            ctx_.out() << msg::kBadChecksum << ctx_.current_file << '\n';
            // stop does not return, so control does not fall into the next case.
            ctx_.report.stop(kExitFatal);
        case objfmt::ReadStatus::ReadError:
            ctx_.report.file_error(ctx_.current_file, errno != 0 ? errno : EIO);
        default:
            return std::nullopt;
    }
}

void RecordSource::take() {
    reader_.skip_record();
    held_ = false;
}

void RecordSource::restart() {
    reader_.restart();
    held_ = false;
}

std::uint8_t RecordSource::byte() {
    std::optional<std::uint8_t> value = reader_.next_byte();
    if (!value)
        ctx_.report.fatal(msg::kShortRecord);
    return *value;
}

std::uint16_t RecordSource::word() {
    // Read in a statement of its own, because the operands of | have no fixed order: 12 then 34
    // must give 1234.
    std::uint8_t high = byte();
    return static_cast<std::uint16_t>((high << 8) | byte());
}

void RecordSource::skip(std::size_t count) {
    while (count-- > 0 && reader_.next_byte()) {
    }
}

}  // namespace klink
