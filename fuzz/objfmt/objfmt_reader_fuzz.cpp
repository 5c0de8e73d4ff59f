// The loader-record reader on any bytes, in the text or the binary form. Besides surviving the
// input, the reader must give the same records again after a rewind and a restart, and every
// text record it accepts must be read back unchanged from the frame the writer makes of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/scratch_dir.hpp"
#include "objfmt/record_reader.hpp"
#include "objfmt/srec_writer.hpp"

namespace {

struct Record {
    objfmt::RecordType type;
    std::vector<std::uint8_t> data;
    bool operator==(const Record&) const = default;
};

struct Reading {
    std::vector<Record> records;
    objfmt::ReadStatus status;
    bool operator==(const Reading&) const = default;
};

// Takes every record through the four operations: a name, a word or single bytes depending on
// the type, as the linker and the simulator take their fields.
Reading read_all(objfmt::RecordReader& reader) {
    Reading reading;
    while (auto type = reader.next_record()) {
        Record record{*type, reader.data()};
        if (reader.remaining() != record.data.size())
            std::abort();
        switch (static_cast<unsigned>(*type) % 3) {
            case 0:
                reader.next_name();
                break;
            case 1:
                reader.next_word();
                break;
            default:
                reader.next_byte();
                break;
        }
        // The record stays current while it has unread bytes.
        if (reader.remaining() > 0 && reader.next_record() != type)
            std::abort();
        reader.skip_record();
        reading.records.push_back(std::move(record));
    }
    reading.status = reader.status();
    return reading;
}

void check_round_trip(const Record& record) {
    std::istringstream in(objfmt::frame(record.type, record.data) + "\n", std::ios::binary);
    objfmt::RecordReader reader(in);
    auto type = reader.next_record();
    if (!type || *type != record.type || reader.data() != record.data)
        std::abort();
    reader.skip_record();
    if (reader.next_record() || reader.status() != objfmt::ReadStatus::EndOfFile)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(kfuzz::as_text(data, size)), std::ios::binary);
    objfmt::RecordReader reader(in);
    Reading first = read_all(reader);

    in.clear();
    in.seekg(0);
    reader.restart();
    if (read_all(reader) != first)
        std::abort();

    if (reader.form() == objfmt::FileForm::Text)
        for (const Record& record : first.records)
            check_round_trip(record);
    return 0;
}
