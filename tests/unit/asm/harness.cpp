/*
 * Turns a source text into checkable results: the text goes to a scratch file, kasm::run assembles
 * it in this process, and the object file is read back both as raw text and as parsed records. The
 * other functions work on that Result, picking out data bytes or messages, or convert between byte
 * vectors and hex text for comparison. bytes_of wraps a single line in a small program and goes
 * through assemble as well.
 */
#include "harness.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "asm/run.hpp"
#include "objfmt/record_reader.hpp"
#include "tests/unit/support/scratch_directory.hpp"

namespace kasm_test {

namespace {

// A file that can't be opened gives an empty string, not an error.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Result assemble(const std::string& source, bool listing) {
    const ktest::ScratchDirectory scratch("kasm-test");
    const std::filesystem::path dir(scratch.path());
    auto source_path = dir / "t.asm";
    auto object_path = dir / "t.rel";
    auto listing_path = dir / "t.lst";
    {
        // The inner block closes the stream, so the text is flushed to disk before the run opens
        // the file.
        std::ofstream out(source_path, std::ios::binary);
        out << source;
    }
    // The object is kept whatever the status: the tests look at the bytes of erroneous lines
    // too (a run of the program drops the object of a failed assembly, see run()).
    kasm::RunOptions options;
    options.keep_failed_object = true;
    std::vector<std::string> args{"kasm", "-nh", source_path.string(), "-o", object_path.string()};
    if (listing) args.insert(args.end(), {"-l", listing_path.string()});
    std::ostringstream out;
    std::ostringstream err;
    Result result;
    result.status = kasm::run(args, out, err, options);
    result.output = out.str();
    result.object_text = read_text(object_path);
    if (listing) result.listing = read_text(listing_path);
    std::ifstream in(object_path, std::ios::binary);
    objfmt::RecordReader reader(in);
    while (auto type = reader.next_record()) {
        // The data is taken while the reader is still on this record, before skip_record moves on.
        result.records.push_back({*type, reader.data()});
        reader.skip_record();
    }
    // The loop also ends on a malformed record; only the end-of-file status means that the whole
    // object was read.
    result.records_read = reader.status() == objfmt::ReadStatus::EndOfFile;
    return result;
}

std::vector<std::uint8_t> Result::absolute_bytes() const {
    std::vector<std::uint8_t> bytes;
    // The first two bytes of a data record are its load address, so 01 00 86 05 contributes 86 05.
    for (const Record& record : records)
        if (record.type == objfmt::RecordType::AbsoluteData)
            bytes.insert(bytes.end(), record.data.begin() + 2, record.data.end());
    return bytes;
}

std::vector<std::string> Result::messages() const {
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    // Set after an error line, so that the message below it, which also starts with a nonblank,
    // isn't taken for another error line.
    bool next_is_message = false;
    while (std::getline(in, line)) {
        if (next_is_message) lines.push_back(line);
        // An error line carries at least one error letter in its first three columns.
        next_is_message = !next_is_message && line.size() > 3 && line[0] != ' ';
    }
    return lines;
}

std::vector<std::uint8_t> bytes_of(const std::string& line, const std::string& setup,
                                   const std::string& after) {
    std::string source = "\tORG\t$100\n" + setup + line + "\n" + "\tORG\t$2000\n" + after + "\tEND\n";
    Result result = assemble(source);
    // Only the bytes at $0100 onward before the second ORG are the line's.
    std::vector<std::uint8_t> bytes;
    // Collection stops at the first gap in the addresses: a record at $0100 with 18 bytes of data,
    // address included, must be followed by one at $0110. Bytes that setup emits are included.
    bool first = true;
    std::uint16_t expected_address = 0;
    for (const Record& record : result.records) {
        if (record.type != objfmt::RecordType::AbsoluteData) continue;
        std::uint16_t address = static_cast<std::uint16_t>(record.data[0] << 8 | record.data[1]);
        if (address >= 0x2000) break;
        if (!first && address != expected_address) break;
        first = false;
        bytes.insert(bytes.end(), record.data.begin() + 2, record.data.end());
        expected_address = static_cast<std::uint16_t>(address + record.data.size() - 2);
    }
    return bytes;
}

// Words are separated by whitespace; std::stoul throws on one that doesn't start as a hex number.
std::vector<std::uint8_t> hex_bytes(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::istringstream in(text);
    std::string word;
    while (in >> word) bytes.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
    return bytes;
}

// Upper case with single blanks and none at the end, since tests compare the text exactly.
std::string hex_text(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char buffer[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X", b);
        if (!text.empty()) text += ' ';
        text += buffer;
    }
    return text;
}

}  // namespace kasm_test
