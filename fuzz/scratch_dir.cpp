/*
 * Keeps one scratch directory per process in a function-local static and gives the helpers that
 * fill it. fresh_scratch_dir must come before make_dir and write_file, because its chdir is what
 * makes their relative names land there. split touches no files.
 */
#include "fuzz/scratch_dir.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/unit/support/scratch_directory.hpp"

namespace kfuzz {

namespace {

// Made on first use; removed with everything in it when the process exits.
std::unique_ptr<ktest::ScratchDirectory>& scratch_directory() {
    static std::unique_ptr<ktest::ScratchDirectory> directory;
    return directory;
}

}  // namespace

void fresh_scratch_dir() {
    std::unique_ptr<ktest::ScratchDirectory>& directory = scratch_directory();
    if (directory) {
        directory->empty();
        return;
    }
    try {
        directory = std::make_unique<ktest::ScratchDirectory>("kfuzz");
    } catch (const std::exception& error) {
        // Going on without the directory would put an input's files wherever the process was
        // started.
        std::fprintf(stderr, "kfuzz: %s\n", error.what());
        std::abort();
    }
    if (::chdir(directory->path().c_str()) != 0) {
        std::perror("kfuzz: chdir");
        std::abort();
    }
}

void make_dir(const std::string& name) { std::filesystem::create_directory(name); }

void write_file(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The parts are views into the caller's bytes. "a--b--" split at "--" gives "a", "b" and "", and
// empty input gives one empty part, so part 0 exists for any input. An empty separator would match
// at 0 without end.
std::vector<std::string_view> split(std::string_view input, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        std::size_t at = input.find(separator);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + separator.size());
    }
    parts.push_back(input);
    return parts;
}

}  // namespace kfuzz
