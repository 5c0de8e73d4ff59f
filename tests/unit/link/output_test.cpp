/*
 * Checks the text records made from single bytes and the file they are written to. AbsoluteOutput
 * gathers bytes at consecutive addresses into one record and closes it on a jump, an entry item, a
 * full record or a flush; finish adds the end record. The record tests run on string streams,
 * while the OutputFile tests use real files in a scratch directory and a lowered file size limit
 * to provoke write errors.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "link/output.hpp"
#include "link/output_file.hpp"
#include "tests/unit/support/scratch_directory.hpp"

namespace klink {
namespace {

std::string records_of(void (*write)(AbsoluteOutput&)) {
    std::ostringstream text;
    AbsoluteOutput output(&text);
    write(output);
    return text.str();
}

TEST(AbsoluteOutput, ThreeBytesMakeOneRecord) {
    // The count 06 covers two address bytes, three data bytes and the checksum. The checksum is
    // the complement of the sum: 06+10+00+01+02+03 = 1C, and ~1C = E3.
    EXPECT_EQ(records_of([](AbsoluteOutput& out) {
                  for (std::uint8_t i = 1; i <= 3; ++i) out.put_byte(0x0FFF + i, i);
                  out.finish();
              }),
              "S1061000010203E3\nS9030000FC\n");
}

TEST(AbsoluteOutput, ThirtySixBytesSplitAfterThirtyFive) {
    std::string text = records_of([](AbsoluteOutput& out) {
        for (unsigned i = 0; i < 36; ++i) out.put_byte(static_cast<std::uint16_t>(0x2000 + i), 0xAA);
        out.flush();
    });
    // A full record holds 35 data bytes: 2 + 35 + 1 = 38 = 0x26. Its text takes 81 characters with
    // the line feed, so the second record starts at index 81, with address 0x2000 + 35 = 0x2023.
    ASSERT_EQ(text.size(), (4 + 4 + 70 + 2 + 1) + (4 + 4 + 2 + 2 + 1));
    EXPECT_EQ(text.substr(0, 8), "S1262000");
    EXPECT_EQ(text.substr(81), "S1042023AA0E\n");
}

TEST(AbsoluteOutput, AddressJumpStartsANewRecord) {
    EXPECT_EQ(records_of([](AbsoluteOutput& out) {
                  out.put_byte(0x1000, 0x01);
                  out.put_byte(0x1002, 0x02);
                  out.flush();
              }),
              "S104100001EA\nS104100202E7\n");
}

TEST(AbsoluteOutput, EntryItemIsARecordOfItsOwn) {
    EXPECT_EQ(records_of([](AbsoluteOutput& out) {
                  out.put_byte(0x01FF, 0x39);
                  // 0x0200 would continue the run from 0x01FF, so the entry item has to close the
                  // pending record itself to keep its place in the order.
                  out.put_entry(0x0200, 0x08);
                  out.put_byte(0x0200, 0x12);
                  out.finish();
              }),
              "S10401FF39C2\nSD0502000008F0\nS104020012E7\nS9030000FC\n");
}

TEST(AbsoluteOutput, EmptyLinkWritesOnlyTheEndRecord) {
    EXPECT_EQ(records_of([](AbsoluteOutput& out) { out.finish(); }), "S9030000FC\n");
}

TEST(AbsoluteOutput, RecordDoesNotWrapPastTheTopOfMemory) {
    EXPECT_EQ(records_of([](AbsoluteOutput& out) {
                  // In 16 bits 0x0000 follows 0xFFFF, so a plain address + 1 comparison would join
                  // these two bytes.
                  out.put_byte(0xFFFF, 0x01);
                  out.put_byte(0x0000, 0x02);
                  out.flush();
              }),
              "S104FFFF01FC\nS104000002F9\n");
}

TEST(AbsoluteOutput, AFailedWriteIsReportedAtOnce) {
    std::ostringstream text;
    AbsoluteOutput output(&text);
    int failures = 0;
    output.on_write_failure([&] { ++failures; });
    output.put_byte(0x1000, 0x01);
    text.setstate(std::ios::badbit);  // as a stream whose file is full
    output.flush();
    EXPECT_EQ(failures, 1);
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The inode number tells a file emptied in place, which keeps it, from a new file put under the
// same name.
ino_t inode_of(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_ino;
}

TEST(OutputFile, EmptiesAnExistingFileInPlaceAndRefusesADirectory) {
    ktest::ScratchDirectory scratch("klink-test");
    std::string path = scratch.path() + "/klink_output_file_test.mik";
    std::ofstream(path) << "an earlier image, longer than the new one\n";
    ino_t before = inode_of(path);
    OutputFile file;
    ASSERT_EQ(file.open(path), 0);
    file.stream() << "S9030000FC\n";
    EXPECT_EQ(file.close(), 0);
    EXPECT_EQ(contents(path), "S9030000FC\n");
    EXPECT_EQ(inode_of(path), before);
    std::remove(path.c_str());
    EXPECT_EQ(OutputFile().open(scratch.path()), EISDIR);
}

// A file size limit makes writes fail with EFBIG once SIGXFSZ is ignored; both are put back.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        // Lowering just the soft limit lets the destructor raise it again without privileges.
        setrlimit(RLIMIT_FSIZE, &limit);
        // The default action of SIGXFSZ ends the process, so it must be ignored for a write to
        // return EFBIG instead.
        saved_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, saved_signal_);
    }

private:
    rlimit saved_{};
    void (*saved_signal_)(int) = nullptr;
};

TEST(OutputFile, TheFirstWriteErrorIsKeptAndCloseReturnsIt) {
    ktest::ScratchDirectory scratch("klink-test");
    std::string path = scratch.path() + "/klink_output_file_full.mik";
    {
        // Declared ahead of both files, the limit outlives them, and it is lifted also when an
        // ASSERT returns early.
        FileSizeLimit limit(4096);
        OutputFile file;
        ASSERT_EQ(file.open(path), 0);
        file.stream() << std::string(20000, 'x');  // more than the buffer holds
        EXPECT_FALSE(file.stream());
        EXPECT_EQ(file.error(), EFBIG);
        EXPECT_EQ(file.close(), EFBIG);

        OutputFile small;  // the buffered bytes go out only at the close
        ASSERT_EQ(small.open(path), 0);
        // 5000 bytes exceed the 4096-byte limit yet fit in the buffer, so no write has failed when
        // error is read.
        small.stream() << std::string(5000, 'y');
        EXPECT_EQ(small.error(), 0);
        EXPECT_EQ(small.close(), EFBIG);
    }
}

}  // namespace
}  // namespace klink
