// ksim's execution on any code: the input is the machine code itself, so that mutations reach
// the executor instead of dying at a checksum. Byte 0 holds flags (bit 0: trace, bit 1: entry
// through the reset vector instead of an entry record), byte 1 the length N of the program's
// standard input, the next N bytes that input, the rest the code. The code is written as an
// image of S1 records at $1000 (wrapping past $FFFF), which ksim loads and runs under a cycle
// limit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/scratch_dir.hpp"
#include "fuzz/sim/ksim_session.hpp"
#include "objfmt/srec_writer.hpp"

namespace {

constexpr std::uint16_t kLoadAddress = 0x1000;
constexpr std::size_t kBytesPerRecord = 32;
constexpr std::uint8_t kFlagTrace = 0x01;
constexpr std::uint8_t kFlagResetVector = 0x02;
constexpr const char* kCycleLimit = "50000";
constexpr const char* kTraceCycleLimit = "5000";

std::string image_text(std::span<const std::uint8_t> code, bool reset_vector) {
    std::string text;
    auto data_record = [&](std::uint16_t address, std::span<const std::uint8_t> bytes) {
        objfmt::RecordBuilder record(objfmt::RecordType::AbsoluteData);
        record.word(address).bytes(bytes);
        text += record.text() + "\n";
    };
    for (std::size_t at = 0; at < code.size(); at += kBytesPerRecord) {
        std::size_t length = std::min(kBytesPerRecord, code.size() - at);
        data_record(static_cast<std::uint16_t>(kLoadAddress + at), code.subspan(at, length));
    }
    if (reset_vector) {
        const std::uint8_t vector[] = {kLoadAddress >> 8, kLoadAddress & 0xFF};
        data_record(0xFFFE, vector);
    } else {
        objfmt::RecordBuilder entry(objfmt::RecordType::Entry);
        entry.word(kLoadAddress).byte(0).byte(objfmt::kEntryMarkStart);
        text += entry.text() + "\n";
    }
    text += objfmt::RecordBuilder(objfmt::RecordType::ModuleEnd).word(0).text() + "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    kfuzz::fresh_scratch_dir();
    std::uint8_t flags = data[0];
    std::size_t input_length = std::min<std::size_t>(data[1], size - 2);
    std::string_view standard_input = kfuzz::as_text(data + 2, input_length);
    std::span<const std::uint8_t> code(data + 2 + input_length, size - 2 - input_length);
    // Beyond 64 KiB the code would only overwrite itself.
    code = code.first(std::min<std::size_t>(code.size(), 0x10000));

    kfuzz::write_file("run.mik", image_text(code, flags & kFlagResetVector));
    bool trace = flags & kFlagTrace;
    std::vector<std::string> arguments{"-v", "-c", trace ? kTraceCycleLimit : kCycleLimit};
    if (trace)
        arguments.push_back("-t");
    arguments.push_back("run.mik");
    kfuzz::run_ksim(arguments, standard_input);
    return 0;
}
