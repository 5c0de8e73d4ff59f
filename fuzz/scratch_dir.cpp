#include "fuzz/scratch_dir.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kfuzz {

namespace {

std::filesystem::path& scratch_path() {
    static std::filesystem::path path;
    return path;
}

void remove_scratch_dir() {
    std::error_code ignored;
    if (!scratch_path().empty()) std::filesystem::remove_all(scratch_path(), ignored);
}

}  // namespace

void fresh_scratch_dir() {
    std::filesystem::path& path = scratch_path();
    if (path.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kfuzz.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("kfuzz: mkdtemp");
            std::abort();
        }
        path = pattern;
        if (::chdir(path.c_str()) != 0) {
            std::perror("kfuzz: chdir");
            std::abort();
        }
        std::atexit(remove_scratch_dir);
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(path))
        std::filesystem::remove_all(entry.path());
}

void make_dir(const std::string& name) { std::filesystem::create_directory(name); }

void write_file(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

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
