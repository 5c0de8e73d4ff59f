/*
 * Fills the 64 KiB memory from a stream of S records and finds the address where the program
 * starts. The loader takes one record after another until S9 closes the image: S1 bytes go
 * straight into memory, and SD items set the entry point in the result. The first problem ends the
 * load with a line and a text, and bytes stored before it stay in memory. start_address() may fall
 * back on the reset vector, so it needs the memory as loaded.
 */
#include "sim/loader.hpp"

#include <cerrno>
#include <utility>

#include "host/files.hpp"
#include "objfmt/record_reader.hpp"
#include "objfmt/records.hpp"
#include "sim/machine.hpp"

namespace ksim {

namespace {

using objfmt::RecordReader;
using objfmt::RecordType;

class ImageLoader {
  public:
    ImageLoader(std::istream& in, Memory& memory) : in_(in), reader_(in), memory_(memory) {}

    // image = { S0 | S1 | SD } S9
    LoadResult image() {
        if (in_is_empty())
            return failed(0, "empty file");
        // No type means that the input ended or failed; stream_failure() then asks the reader
        // which it was.
        while (auto type = reader_.next_record()) {
            switch (*type) {
                case RecordType::ModuleHeader:  // a header some writers put first: nothing to load
                    reader_.skip_record();
                    break;
                case RecordType::AbsoluteData:
                    if (!data_record())
                        return result_;
                    break;
                case RecordType::Entry:
                    if (!entry_record())
                        return result_;
                    break;
                // Success needs this record, and nothing after it is read.
                case RecordType::ModuleEnd:
                    result_.ok = true;
                    return result_;
                default:
                    return failed(reader_.line(), "unexpected S" + hex_digit(*type) + " record");
            }
        }
        return stream_failure();
    }

  private:
    // Peeking consumes nothing, so the reader still starts at the first byte. A stream that failed
    // is not reported as empty.
    bool in_is_empty() { return in_.peek() == std::char_traits<char>::eof() && !in_.bad(); }

    // S1 = address data-byte*
    bool data_record() {
        auto address = reader_.next_word();
        if (!address)
            return problem(reader_.line(), "S1 record without a load address");
        std::uint16_t at = *address;
        while (auto byte = reader_.next_byte())
            memory_[at++] = *byte;  // wraps past $FFFF
        return true;
    }

    // SD = { address section-byte mark-code }
    bool entry_record() {
        // Checked first so that the reads below, a word and two bytes per item, can be
        // dereferenced without a test.
        if (reader_.remaining() % objfmt::kEntryItemBytes != 0)
            return problem(reader_.line(), "SD record with an incomplete entry item");
        while (reader_.remaining() > 0) {
            std::uint16_t address = *reader_.next_word();
            reader_.next_byte();  // the section byte: addresses are final in an image
            std::uint8_t mark = *reader_.next_byte();
            // Items with other marks are passed over, and a later start mark replaces an earlier
            // one.
            if (mark == objfmt::kEntryMarkStart)
                result_.entry = address;
        }
        reader_.skip_record();  // an SD record without items is consumed as well
        return true;
    }

    LoadResult stream_failure() {
        switch (reader_.status()) {
            case objfmt::ReadStatus::BadChecksum:
                return failed(reader_.line(), "bad checksum, bad count or a record cut short");
            case objfmt::ReadStatus::ReadError:
                return failed(0, "read error: " + host::error_text(errno));
            default:
                return failed(reader_.line(), "the file ends without an S9 record");
        }
    }

    // Records the problem; false, so that a record reader can return it.
    bool problem(std::uint32_t line, std::string text) {
        // An entry point found earlier stays in the result, so callers must look at `ok` first.
        result_.ok = false;
        result_.line = line;
        result_.problem = std::move(text);
        return false;
    }
    LoadResult failed(std::uint32_t line, std::string text) {
        problem(line, std::move(text));
        return result_;
    }

    static std::string hex_digit(RecordType type) {
        return std::string(1, "0123456789ABCDEF"[static_cast<unsigned>(type) & 0x0F]);
    }

    std::istream& in_;
    RecordReader reader_;
    Memory& memory_;
    LoadResult result_;
};

}  // namespace

LoadResult load_image(std::istream& in, Memory& memory) {
    ImageLoader loader(in, memory);
    return loader.image();
}

std::uint16_t start_address(const LoadResult& loaded, const Memory& memory) {
    if (loaded.entry)
        return *loaded.entry;
    // The high byte comes first: $12 at $FFFE and $34 at $FFFF give $1234.
    return static_cast<std::uint16_t>(memory[kVectorReset] << 8 | memory[kVectorReset + 1]);
}

}  // namespace ksim
