// A fresh directory that the test works in; the previous working directory comes back and
// the directory is removed at the end.
#pragma once

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kdrive-test-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        if (made != nullptr)
            path_ = std::filesystem::canonical(made).string();
        previous_ = std::filesystem::current_path().string();
        std::filesystem::current_path(path_);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }

    static void write(const std::string& name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }
    static bool exists(const std::string& name) { return std::filesystem::exists(name); }

  private:
    std::string path_;
    std::string previous_;
};
