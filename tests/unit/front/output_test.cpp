// The intermediate files as outputs: a failed write is fatal with the system's reason and
// leaves no partial file behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <string>

#include "harness.hpp"

using kfront_test::compile;

namespace {

const std::string kWriteFatal = " FATAL ERROR - \ncan't write to intermediate code file\n  compilation aborted.\n";

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string globals(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "int v" + std::to_string(i) + ";\n";
    return s;
}

TEST(Output, FailedWriteIsFatalAndLeavesNoFile) {
    // A file size limit below the body file's size (its signal ignored, so the write reports
    // EFBIG) stands for a full disk.
    int result = kfront_test::in_child([] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        auto r = compile(globals(400));
        if (r.status != 1 || !ends_with(r.out, kWriteFatal)) return 1;
        if (r.err != "\nsystem reports error: : File too large\n") return 2;
        if (r.body != "<absent>" || r.decl != "<absent>") return 3;
        return 0;
    });
    EXPECT_EQ(result, 0) << "1: status or message; 2: the system's reason; 3: a file was left";
}

TEST(Output, FullDevice) {
    // Only where the host has a full device: naming a missing one would create a regular file.
    struct stat info;
    if (stat("/dev/full", &info) != 0 || !S_ISCHR(info.st_mode)) GTEST_SKIP() << "no /dev/full";
    const std::string reason = "\nsystem reports error: : No space left on device\n";
    auto body = compile("int x;\n", {}, {}, {"/dev/full", "i2"});
    EXPECT_EQ(body.status, 1);
    EXPECT_TRUE(ends_with(body.out, kWriteFatal)) << body.out;
    EXPECT_EQ(body.err, reason);
    EXPECT_EQ(body.decl, "<absent>");
    // The body file was complete, but the run failed: it is removed too.
    auto decl = compile("int x;\n", {}, {}, {"i1", "/dev/full"});
    EXPECT_EQ(decl.status, 1);
    EXPECT_TRUE(ends_with(decl.out, kWriteFatal)) << decl.out;
    EXPECT_EQ(decl.err, reason);
    EXPECT_EQ(decl.body, "<absent>");
}

}  // namespace
