#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/files.hpp"

namespace {

namespace fs = std::filesystem;

class HostFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("host_files_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path dir_;
};

TEST_F(HostFiles, TextLinesAcceptLfAndCrLf) {
    host::TextReader reader;
    ASSERT_TRUE(reader.open(write("t.txt", "one\r\ntwo\n\r\nlast")));
    std::vector<std::string> lines;
    while (auto line = reader.next_line()) lines.push_back(*line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
    EXPECT_EQ(reader.line_number(), 4u);
    EXPECT_FALSE(reader.failed());
}

TEST_F(HostFiles, OpenFailuresCarryTheSystemError) {
    host::TextReader reader;
    EXPECT_FALSE(reader.open((dir_ / "missing").string()));
    EXPECT_EQ(reader.error(), ENOENT);
    EXPECT_FALSE(reader.open(dir_.string())) << "a directory is not a text file";
    EXPECT_EQ(reader.error(), EISDIR);
    int error = 0;
    EXPECT_FALSE(host::read_file(dir_.string(), &error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_EQ(host::error_text(ENOENT), "No such file or directory");
}

TEST_F(HostFiles, WholeFilesAndRemoval) {
    std::string path = write("b.bin", std::string("\0\x01\r\n", 4));
    auto bytes = host::read_file(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0, 1, '\r', '\n'})) << "binary files stay exact";
    EXPECT_TRUE(host::is_regular_file(path));
    EXPECT_TRUE(host::remove_file(path));
    EXPECT_FALSE(host::is_regular_file(path));
    EXPECT_TRUE(host::remove_file(path)) << "a missing file counts as removed";
}

}  // namespace
