// The absolute output: S1 data records of up to 35 bytes at consecutive addresses, one SD record
// per entry item, and the final S9 record.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

namespace klink {

inline constexpr std::size_t kOutputRecordBytes = 35;

class AbsoluteOutput {
  public:
    explicit AbsoluteOutput(std::ostream* out = nullptr) : out_(out) {}
    void attach(std::ostream* out) { out_ = out; }
    // Called when writing a record leaves the stream failed; it is expected to end the run.
    void on_write_failure(std::function<void()> failed) { failed_ = std::move(failed); }

    // One data byte at `address`; a new record starts when the address does not follow the last
    // byte or the record is full.
    void put_byte(std::uint16_t address, std::uint8_t value);
    // One entry item as its own record: the byte 00 at `address`, the mark code after it.
    void put_entry(std::uint16_t address, std::uint8_t mark);
    void flush();
    // Flushes and writes the final record S9030000FC.
    void finish();

  private:
    enum class Type { Data, Entry, End };
    void start(std::uint16_t address);

    std::ostream* out_;
    std::function<void()> failed_;
    Type type_ = Type::Data;
    std::uint16_t last_ = 0;
    std::vector<std::uint8_t> bytes_;  // address bytes, then data
};

}  // namespace klink
