/*
 * Exercises the host file layer on real files: text read by line or in bounded pieces, whole
 * files, system error codes, removal, and output names checked against input names. The fixture
 * holds a scratch directory; a test writes its input there by name and passes the returned path to
 * the function under test. Some tests use /dev/zero, /dev/null or /proc/self/mem instead, so they
 * need a host that provides those paths.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/files.hpp"
#include "host/outputs.hpp"
#include "tests/unit/support/scratch_directory.hpp"

namespace {

namespace fs = std::filesystem;

class HostFiles : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        // The temporary stream dies at the end of this statement, which flushes and closes the
        // file before its path is returned. Binary mode keeps "\r\n" exactly as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    const ktest::ScratchDirectory scratch_{"host-files"};
    // Initialised from scratch_, so scratch_ has to stay declared before it.
    const fs::path dir_{scratch_.path()};
};

TEST_F(HostFiles, TextLinesAcceptLfAndCrLf) {
    host::TextReader reader;
    ASSERT_TRUE(reader.open(write("t.txt", "one\r\ntwo\n\r\nlast")));
    std::vector<std::string> lines;
    while (auto line = reader.next_line()) lines.push_back(*line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
    EXPECT_EQ(reader.line_number(), 4u);
    // next_line gives nothing both at the end and after a failed read, so only failed() tells the
    // two apart.
    EXPECT_FALSE(reader.failed());
}

TEST_F(HostFiles, OpenFailuresCarryTheSystemError) {
    host::TextReader reader;
    EXPECT_FALSE(reader.open((dir_ / "missing").string()));
    EXPECT_EQ(reader.error(), ENOENT);
    // The same reader is used again after a failed open, so its error must change from ENOENT to
    // EISDIR.
    EXPECT_FALSE(reader.open(dir_.string())) << "a directory is not a text file";
    EXPECT_EQ(reader.error(), EISDIR);
    int error = 0;
    EXPECT_FALSE(host::read_file(dir_.string(), &error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_EQ(host::error_text(ENOENT), "No such file or directory");
}

TEST_F(HostFiles, WholeFilesAndRemoval) {
    // The explicit length is needed because the literal begins with a NUL, which would otherwise
    // make the string empty.
    std::string path = write("b.bin", std::string("\0\x01\r\n", 4));
    auto bytes = host::read_file(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0, 1, '\r', '\n'})) << "binary files stay exact";
    EXPECT_TRUE(host::is_regular_file(path));
    EXPECT_TRUE(host::remove_file(path));
    EXPECT_FALSE(host::is_regular_file(path));
    EXPECT_TRUE(host::remove_file(path)) << "a missing file counts as removed";
}

TEST_F(HostFiles, LongLinesComeInPiecesOfTheLimit) {
    host::TextReader reader;
    ASSERT_TRUE(reader.open(write("l.txt", "abcdefg\r\nxyz\r\nabc\r\n\nend")));
    struct Piece { std::string text; bool cut; std::uint32_t line; };
    std::vector<Piece> pieces;
    while (auto piece = reader.next_line(3)) pieces.push_back({*piece, reader.line_was_cut(), reader.line_number()});
    std::vector<Piece> expected{{"abc", true, 1}, {"def", true, 1}, {"g", false, 1}, {"xyz", false, 2},
                                {"abc", false, 3}, {"", false, 4},   {"end", false, 5}};
    ASSERT_EQ(pieces.size(), expected.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].text, expected[i].text) << i;
        EXPECT_EQ(pieces[i].cut, expected[i].cut) << i;
        EXPECT_EQ(pieces[i].line, expected[i].line) << i;
    }
}

TEST_F(HostFiles, AnEndlessLineKeepsMemoryBounded) {
    host::TextReader reader;
    ASSERT_TRUE(reader.open("/dev/zero"));
    for (int i = 0; i < 1000; ++i) {
        auto piece = reader.next_line(200);
        ASSERT_TRUE(piece);
        ASSERT_EQ(piece->size(), 200u);
        ASSERT_TRUE(reader.line_was_cut());
    }
    EXPECT_EQ(reader.line_number(), 1u);
}

TEST_F(HostFiles, AFailedReadIsAnErrorNotAnEnd) {
    host::TextReader reader;
    ASSERT_TRUE(reader.open("/proc/self/mem")) << "opens, but reading at offset 0 fails";
    EXPECT_FALSE(reader.next_line(100));
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(reader.error(), EIO);
}

TEST_F(HostFiles, OutputsNamingAnInputAndDiscardedOutputs) {
    std::string source = write("s.c", "x");
    std::string other = write("o.c", "y");
    // The extra "." gives the same file a second spelling, which a plain comparison of strings
    // would take for another file.
    std::string spelled = (dir_ / "." / "s.c").string();
    EXPECT_TRUE(host::same_file(source, spelled));
    EXPECT_FALSE(host::same_file(source, other));
    EXPECT_FALSE(host::same_file(source, (dir_ / "missing").string()));
    // The answer is the input as listed, not as spelled in the output name, and the search must go
    // past an input that does not match.
    EXPECT_EQ(host::input_named_as_output(spelled, {other, source}), source);
    EXPECT_EQ(host::input_named_as_output((dir_ / "new").string(), {source}), std::nullopt);
    EXPECT_EQ(host::output_refusal(dir_.string()), EISDIR);
    EXPECT_EQ(host::output_refusal("/dev/null"), 0);
    // A result of 0 means no objection, so a path that does not exist yet is acceptable as an
    // output.
    EXPECT_EQ(host::output_refusal((dir_ / "new").string()), 0);
    host::discard_output(source);
    EXPECT_FALSE(host::is_regular_file(source));
    host::discard_output("/dev/null");
    EXPECT_TRUE(host::identity_of("/dev/null")) << "only regular files are ever removed";
}

}  // namespace
