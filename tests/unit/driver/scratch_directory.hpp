// A fresh directory that the test works in; the previous working directory comes back and
// the directory is removed at the end.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/unit/support/scratch_directory.hpp"

class ScratchDirectory {
  public:
    ScratchDirectory() : previous_(std::filesystem::current_path().string()) {
        std::filesystem::current_path(directory_.path());
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return directory_.path(); }

    static void write(const std::string& name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }
    static bool exists(const std::string& name) { return std::filesystem::exists(name); }

  private:
    std::string previous_;
    ktest::ScratchDirectory directory_{"kdrive-test"};
};
