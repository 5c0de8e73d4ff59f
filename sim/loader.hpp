// Loading an absolute image: S1 data records (a later record for an address overrides an
// earlier one), SD entry records and the closing S9 record, in the text or the binary form.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace ksim {

using Memory = std::array<std::uint8_t, 0x10000>;

struct LoadResult {
    bool ok = false;
    std::optional<std::uint16_t> entry;  // the last entry item with mark code 8
    std::uint32_t line = 0;              // where the problem is, 0 when no line applies
    std::string problem;
};

// Reads the image from `in` (opened in binary mode) into `memory`.
LoadResult load_image(std::istream& in, Memory& memory);

// Where the program starts: the entry point, else the word at the reset vector.
std::uint16_t start_address(const LoadResult& loaded, const Memory& memory);

}  // namespace ksim
