// Source assembled by kasm in the absolute section with the direct page 0: the bytes it
// produced, or the assembler's complaint when it did not take the source cleanly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace isa_test {

inline constexpr std::uint16_t kOrigin = 0x0100;

struct Assembled {
    bool clean = false;     // status 0 and no error line
    std::string complaint;  // the assembler's messages when not clean
    std::vector<std::uint8_t> bytes;
};

// `source` is a sequence of complete lines (each ending in '\n'), assembled at kOrigin.
Assembled assemble_at_origin(const std::string& source);

// Each piece (complete lines, at most kPieceSpan bytes of code) assembled at its own address
// after `prelude` (lines that emit nothing), all in one run of the assembler; when that run is
// not clean, each piece is assembled alone so that the complaint names the piece at fault.
inline constexpr std::uint16_t kPieceSpan = 0x10;
std::vector<Assembled> assemble_pieces(const std::string& prelude, const std::vector<std::string>& pieces);

std::string hex_text(const std::vector<std::uint8_t>& bytes);

}  // namespace isa_test
