/*
 * Gathers bytes in bytes_, behind a two-byte address, and frames them as one record when flush
 * runs. put_byte extends a run of data, while put_entry and finish each close the open record
 * before they start their own. With no stream attached the gathered bytes are dropped.
 */
#include "link/output.hpp"

#include "objfmt/srec_writer.hpp"

namespace klink {

namespace {

constexpr std::size_t kAddressBytes = 2;

}  // namespace

void AbsoluteOutput::start(std::uint16_t address) {
    bytes_.clear();
    bytes_.push_back(static_cast<std::uint8_t>(address >> 8));
    bytes_.push_back(static_cast<std::uint8_t>(address & 0xFF));
}

void AbsoluteOutput::put_byte(std::uint16_t address, std::uint8_t value) {
    if (type_ != Type::Data) {
        flush();
        type_ = Type::Data;
    }
    // A record holds consecutive addresses only; it does not wrap from FFFF to 0000.
    bool follows = static_cast<std::uint32_t>(last_) + 1 == address;
    // Address bytes do not count towards the limit: 36 consecutive data bytes make a record of 35
    // and then one of 1.
    if (!bytes_.empty() && (bytes_.size() - kAddressBytes >= kOutputRecordBytes || !follows))
        flush();
    if (bytes_.empty())
        start(address);
    bytes_.push_back(value);
    last_ = address;
}

void AbsoluteOutput::put_entry(std::uint16_t address, std::uint8_t mark) {
    // The open record goes out first, because flush takes the record type from type_.
    flush();
    type_ = Type::Entry;
    start(address);
    bytes_.push_back(0x00);
    bytes_.push_back(mark);
    flush();
}

void AbsoluteOutput::flush() {
    if (bytes_.empty())
        return;
    if (out_ != nullptr) {
        objfmt::RecordType record = type_ == Type::Data    ? objfmt::RecordType::AbsoluteData
                                    : type_ == Type::Entry ? objfmt::RecordType::Entry
                                                           : objfmt::RecordType::ModuleEnd;
        *out_ << objfmt::frame(record, bytes_) << '\n';
        if (!*out_ && failed_)
            failed_();
    }
    bytes_.clear();
}

void AbsoluteOutput::finish() {
    flush();
    type_ = Type::End;
    start(0x0000);
    flush();
    if (out_ == nullptr)
        return;
    // The stream may still be buffering records, so a write failure can first show here.
    out_->flush();
    if (!*out_ && failed_)
        failed_();
}

}  // namespace klink
