// Inputs that break the assumptions of a reader: zero bytes, comments and includes that never
// end, lines without end, files that open but cannot be read.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "harness.hpp"

using kfront_test::compile;

namespace {

const std::string kNestingFatal = " FATAL ERROR - \nout of memory, too many nested #include's\n  compilation aborted.\n";

TEST(Robust, ZeroByteEndsTheLineText) {
    using namespace std::string_literals;
    // The rest of the line after a zero byte is dropped, the line end and numbering stay.
    auto plain = compile("int x;\0junk ( [\nint y;\nint y;\n"s);
    EXPECT_EQ(plain.out, "t.c:3: at OPERATOR ;   - 'y' redeclared\n");
    // A zero byte in a macro body ends the body: the next line is read as source, not swallowed
    // by the expansion.
    auto body = compile("#define A 1\0junk\nint A;\n"s);
    auto clean = compile("#define A 1\nint A;\n");
    EXPECT_EQ(body.out, clean.out);
    EXPECT_EQ(body.status, 1);
    // ... and in a header.
    auto header = compile("#include \"h.h\"\nint v = N;\n", {{"h.h", "#define N 7\0 junk\n"s}});
    EXPECT_EQ(header.status, 0) << header.out;
    EXPECT_TRUE(header.body_has("EXPR int NUMBER(int,7)")) << header.body;
}

TEST(Robust, CommentOpenAtTheEnd) {
    // In a header the open comment runs on through the including file.
    auto header = compile("#include \"h.h\"\nint y;\n", {{"h.h", "int x; /* open\n"}});
    EXPECT_EQ(header.out, "h.h:1: comment not terminated\n");
    EXPECT_EQ(header.status, 1);
    // In a macro body the comment runs on over the following lines.
    auto body = compile("#define X 1\n#define Y 2 /* open\nint x;\n");
    EXPECT_EQ(body.out, "t.c:2: comment not terminated\n");
    EXPECT_EQ(body.status, 1);
    // A closed comment spanning lines in a body is one blank.
    auto closed = compile("#define X 1 /* a\nb */\nint x = X;\n");
    EXPECT_EQ(closed.status, 0) << closed.out;
}

// h<k>.h includes h<k+1>.h; the last one declares nothing.
std::vector<std::pair<std::string, std::string>> include_chain(int length) {
    std::vector<std::pair<std::string, std::string>> files;
    for (int k = 1; k <= length; ++k) {
        std::string next = k < length ? "#include \"h" + std::to_string(k + 1) + ".h\"\n" : "";
        files.push_back({"h" + std::to_string(k) + ".h", next + "int v" + std::to_string(k) + ";\n"});
    }
    return files;
}

TEST(Robust, IncludeNesting) {
    // 64 included files open at once are accepted, the 65th is fatal.
    auto deepest = compile("#include \"h1.h\"\n", include_chain(64));
    EXPECT_EQ(deepest.out, "");
    EXPECT_EQ(deepest.status, 0);
    auto deeper = compile("#include \"h1.h\"\n", include_chain(65));
    EXPECT_EQ(deeper.out, "h64.h:1: " + kNestingFatal);
    EXPECT_EQ(deeper.err, "\nsystem reports error: : Too many open files\n");
    EXPECT_EQ(deeper.status, 1);
}

TEST(Robust, HeaderIncludingItselfTwiceEnds) {
    // Without a limit below the system's file limit this takes time exponential in the depth.
    auto r = compile("#include \"h.h\"\nint y;\n", {{"h.h", "#include \"h.h\"\n#include \"h.h\"\n"}});
    EXPECT_EQ(r.out, "h.h:1: " + kNestingFatal);
    EXPECT_EQ(r.status, 1);
}

TEST(Robust, UnreadableInclude) {
    // /proc/self/mem opens, but reading it at offset 0 fails: fatal, not an empty file.
    auto r = compile("#include \"/proc/self/mem\"\nint x;\n");
    EXPECT_EQ(r.out, "/proc/self/mem:1:  FATAL ERROR - \ncan't read input file\n  compilation aborted.\n");
    EXPECT_EQ(r.err, "\nsystem reports error: : Input/output error\n");
    EXPECT_EQ(r.status, 1);
}

}  // namespace

namespace {

TEST(Robust, DirectiveExpressionEndsAtItsLine) {
    // Error recovery inside an #if expression skips tokens; the line end is as far as it may go
    // (it used to skip on for ever). Each line ends the directive with a counted error and the
    // conditional still works: the declaration inside it is compiled or skipped, the one after
    // it is compiled.
    const char* lines[] = {
        "#if ++1",                     // lvalue recovery skips to a ';'
        "#if f(1",                     // argument list
        "#if sizeof(struct { int a",   // member list
        "#if sizeof(int (a b",         // formal list
        "#if (1",
        "#if 1 ? 2",
    };
    for (const char* line : lines) {
        auto r = compile(std::string(line) + "\nint y;\n#endif\nint z = y;\n");
        EXPECT_EQ(r.status, 1) << line;
        EXPECT_EQ(r.out.find("t.c:1: "), 0u) << line << '\n' << r.out;
        EXPECT_EQ(r.out.find("t.c:2"), std::string::npos) << line << '\n' << r.out;
        EXPECT_EQ(r.out.find("t.c:3"), std::string::npos) << line << '\n' << r.out;
    }
}

}  // namespace

namespace {

TEST(Robust, RunsShareNothing) {
    // A run that ends by a fatal error deep in the parser leaves nothing behind for the next
    // run in the same process: the same source compiles to the same bytes before and after.
    const std::string source =
        "#define N 3\nstruct s { int a; } v;\nint t[N];\nf(p) int p; { return p + N; }\n";
    auto first = compile(source);
    auto fatal = compile("f() { x = " + std::string(300, '(') + "1" + std::string(300, ')') + "; }\n");
    EXPECT_EQ(fatal.status, 1);
    EXPECT_NE(fatal.out.find("program too complex - nesting too deep"), std::string::npos);
    auto again = compile(source);
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(again.decl, first.decl);
}

}  // namespace

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // freed blocks wait in a quarantine, so the heap peak grows
#else
constexpr bool kSanitized = false;
#endif

long peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(Robust, EndlessLineKeepsMemoryBounded) {
    // A header of 32 MiB of zero bytes without a line end (a sparse file, read as /dev/zero
    // would be): the line is read in pieces of the line buffer's size and the zero bytes
    // dropped, so the peak memory does not grow with it, and the text after it compiles.
    constexpr long kZeroBytes = 32L << 20;
    char pattern[] = "/tmp/kfront-zeros-XXXXXX";
    int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, kZeroBytes), 0);
    close(fd);
    const std::string header = pattern;
    int result = kfront_test::in_child([&] {
        long before = peak_kib();
        auto r = compile("#include \"" + header + "\"\nint x;\n");
        long grown_kib = peak_kib() - before;
        if (r.status != 0 || !r.out.empty() || !r.body_has("NAME 2 \"x\"")) return 1;
        if (!kSanitized && grown_kib > (8L << 10)) return 2;
        return 0;
    });
    std::remove(header.c_str());
    EXPECT_EQ(result, 0) << "1: the run failed; 2: the peak memory grew with the line";
}

}  // namespace
