/*
 * Runs kasm on test source and returns the bytes or a complaint. A batch is assembled in one run
 * with an ORG before each piece, and the bytes are dealt back by address. If that run is not
 * clean, its result is dropped and the pieces are assembled one at a time.
 */
#include "assembled.hpp"

#include <cstdio>

#include "harness.hpp"

namespace isa_test {

namespace {

std::string org_line(std::uint32_t address) {
    // Four digits need 12 characters with the NUL; even an eight-digit address fits in exactly 16.
    char text[16];
    std::snprintf(text, sizeof text, "\tORG\t$%04X\n", address);
    return text;
}

Assembled result_of(const kasm_test::Result& result) {
    Assembled assembled;
    const std::vector<std::string> messages = result.messages();
    assembled.clean = result.status == 0 && messages.empty() && result.records_read;
    for (const std::string& message : messages) assembled.complaint += message + "\n";
    // A run can fail without any message, so the status and raw output stand in to keep the
    // complaint from being empty.
    if (!assembled.clean && assembled.complaint.empty())
        assembled.complaint = "status " + std::to_string(result.status) + "\n" + result.output;
    return assembled;
}

}  // namespace

Assembled assemble_at_origin(const std::string& source) {
    const kasm_test::Result result = kasm_test::assemble(org_line(kOrigin) + source + "\tEND\n");
    Assembled assembled = result_of(result);
    assembled.bytes = result.absolute_bytes();
    return assembled;
}

std::vector<Assembled> assemble_pieces(const std::string& prelude, const std::vector<std::string>& pieces) {
    std::string source = prelude;
    // Piece 2 starts at $0100 + 2 * $10 = $0120, however short the pieces before it are.
    for (std::size_t i = 0; i < pieces.size(); ++i) source += org_line(kOrigin + i * kPieceSpan) + pieces[i];
    const kasm_test::Result result = kasm_test::assemble(source + "\tEND\n");
    const Assembled whole = result_of(result);
    std::vector<Assembled> assembled(pieces.size());
    if (!whole.clean) {
        for (std::size_t i = 0; i < pieces.size(); ++i) assembled[i] = assemble_at_origin(prelude + pieces[i]);
        return assembled;
    }
    // Each byte belongs to the piece whose span holds its address, however kasm splits the
    // records.
    for (const kasm_test::Record& record : result.records) {
        if (record.type != objfmt::RecordType::AbsoluteData || record.data.size() < 2) continue;
        // The first two data bytes are the load address, high byte first. For 01 23 the address is
        // $0123, and $23 / $10 gives piece 2. Code longer than kPieceSpan would therefore be
        // credited to the next piece.
        std::uint32_t address = static_cast<std::uint32_t>(record.data[0] << 8 | record.data[1]);
        for (std::size_t i = 2; i < record.data.size(); ++i, ++address) {
            // Below kOrigin this unsigned subtraction wraps to a large number, which is why the
            // next line also tests the address itself.
            const std::size_t piece = (address - kOrigin) / kPieceSpan;
            if (address >= kOrigin && piece < pieces.size()) assembled[piece].bytes.push_back(record.data[i]);
        }
    }
    for (Assembled& piece : assembled) piece.clean = true;
    return assembled;
}

std::string hex_text(const std::vector<std::uint8_t>& bytes) { return kasm_test::hex_text(bytes); }

}  // namespace isa_test
