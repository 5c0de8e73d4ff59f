// The loader records of one open input file as the module reader takes them: the record that
// waits to be used, and its fields. Every failure of the file ends the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "link/context.hpp"
#include "objfmt/record_reader.hpp"

namespace klink {

class RecordSource {
  public:
    RecordSource(LinkContext& ctx, objfmt::RecordReader& reader) : ctx_(ctx), reader_(reader) {}

    // The type of the waiting record, reading the next frame when none waits; nothing at the end
    // of the file. A bad frame or a read error ends the run.
    std::optional<objfmt::RecordType> peek();
    // The waiting record is used up (its unread bytes are dropped).
    void take();
    // Back to the first record of the rewound file.
    void restart();

    std::size_t remaining() const { return reader_.remaining(); }
    // Fields of the waiting record; a record too short for its fields ends the run.
    std::uint8_t byte();
    std::uint16_t word();
    std::string name() { return reader_.next_name(); }
    // Drops up to `count` bytes, as many as there are.
    void skip(std::size_t count);

  private:
    LinkContext& ctx_;
    objfmt::RecordReader& reader_;
    bool held_ = false;
};

}  // namespace klink
