// A directory of its own for each fuzzing process, emptied before every input, so that one
// input's files never reach the next run. The process works inside it: the programs under test
// see plain relative file names, and a name an input makes up cannot reach other files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kfuzz {

// Makes the directory on first use and changes into it; later calls empty it again.
void fresh_scratch_dir();

// Makes a directory in the scratch directory.
void make_dir(const std::string& name);

// Writes the bytes to a file of the scratch directory.
void write_file(const std::string& name, std::string_view bytes);

// The input split at every occurrence of `separator`; the text before the first one is part 0.
std::vector<std::string_view> split(std::string_view input, std::string_view separator);

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kfuzz
