// Inputs at the edges of what the assembler reads: operands that are missing or cut short by a
// NUL, lines longer than a source line, lines the listing must still end, and runs that end in
// a fatal error, which must hand control back with the message and status of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asm/limits.hpp"
#include "asm/messages.hpp"
#include "asm/run.hpp"
#include "asm/source.hpp"
#include "harness.hpp"
#include "tests/unit/support/scratch_directory.hpp"

using kasm_test::assemble;
using kasm_test::hex_text;

namespace {

struct OperandCase {
    std::string line;
    const char* bytes;
    std::vector<std::string> messages;
};

// A memory instruction without an operand reads an empty expression (0, "invalid
// expression") and takes the direct form; a NUL ends the operand like the end of the line.
// (Under the sanitizers these once read outside the operand text, and large products
// overflowed a signed int.)
TEST(Robust, MissingOrNulEndedOperands) {
    using namespace std::string_literals;
    const OperandCase cases[] = {
        {"\tLDA", "96 00", {"invalid expression"}},
        {"\tLDA\t", "96 00", {"invalid expression"}},
        {"\tJMP", "0E 00", {"invalid expression"}},
        {"\tSTD", "DD 00", {"invalid expression"}},
        {"\tLDA\t5\0junk"s, "96 05", {}},
        {"\tLDA\t>5\0"s, "B6 00 05", {}},
        {"\tLDA\t\0"s, "96 00", {"invalid expression"}},
        {"\tFCB\t1\0002"s, "01", {}},
        // Products keep their low 16 bits, however large the factors.
        {"\tFDB\t$FE97*$80D7,$FFFF*$FFFF", "50 D1 00 01", {}},
    };
    for (const OperandCase& c : cases) {
        SCOPED_TRACE(c.line);
        auto result = assemble(c.line + "\n\tEND\n");
        EXPECT_EQ(hex_text(result.absolute_bytes()), c.bytes);
        EXPECT_EQ(result.messages(), c.messages);
    }
}

// An error line whose text a NUL cuts short still ends with its newline before the message.
TEST(Robust, ErrorLineWithNulEnds) {
    using namespace std::string_literals;
    auto result = assemble("\tFCC\t/a\0b/\n\tEND\n"s);
    EXPECT_EQ(result.output, "S    0000   61          \tFCC\t/a\nstring improperly terminated\n");
}

// Under option WC the listing shows a line from its third character on; a lone "*" has none
// there, and its listing line must still end.
TEST(Robust, ShortCommentLineUnderWcEnds) {
    auto result = assemble("\tOPT\tWC\n*\n* a\n\tEND\n", true);
    EXPECT_NE(result.listing.find("\n      0000 0000 \n      0000 0000 a\n"), std::string::npos)
        << result.listing;
}

class SourceFile : public testing::Test {
protected:
    void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    const ktest::ScratchDirectory scratch_{"kasm-source"};
    const std::filesystem::path path_{scratch_.path() + "/source.asm"};
};

struct Piece {
    std::size_t length;  // without the newline
    bool continued;
};

// A physical line is read as pieces of 131 characters; only the first is not a continuation.
TEST_F(SourceFile, LongLinesComeInPieces) {
    struct Case {
        std::size_t length;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {131, {{131, false}}},
        {132, {{131, false}, {1, true}}},
        {262, {{131, false}, {131, true}}},
        {1000, {{131, false}, {131, true}, {131, true}, {131, true}, {131, true}, {131, true}, {131, true},
                {83, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        write(std::string(c.length, 'a') + "\nb");
        kasm::Source source;
        ASSERT_TRUE(source.push(path_.string()));
        for (const Piece& piece : c.pieces) {
            auto line = source.next_line();
            ASSERT_TRUE(line.has_value());
            EXPECT_EQ(*line, std::string(piece.length, 'a') + "\n");
            EXPECT_EQ(source.continued(), piece.continued);
        }
        EXPECT_EQ(source.next_line(), "b\n");
        EXPECT_FALSE(source.continued());
        EXPECT_EQ(source.next_line(), std::nullopt);
        EXPECT_FALSE(source.read_failed());
    }
}

// Whole runs in this process, one after the other, as the fuzzer makes them.
class Runs : public testing::Test {
protected:
    std::string file(const std::string& name, const std::string& text = "") {
        std::string path = (dir_ / name).string();
        if (!text.empty()) std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    struct Outcome {
        int status;
        std::string output;
    };
    Outcome run(std::vector<std::string> words, std::int32_t pass_lines_max = kasm::kPassLinesMax) {
        words.insert(words.begin(), "kasm");
        kasm::RunOptions options;
        options.pass_lines_max = pass_lines_max;
        std::ostringstream out;
        std::ostringstream err;
        int status = kasm::run(words, out, err, options);
        return {status, out.str()};
    }

    const ktest::ScratchDirectory scratch_{"kasm-runs"};
    const std::filesystem::path dir_{scratch_.path()};
};

TEST_F(Runs, FatalErrorsReturnTheirStatusAndTheNextRunIsFresh) {
    std::string good = file("good.asm", "\tNOP\n\tEND\n");
    std::string object = file("good.rel");
    struct Case {
        std::vector<std::string> words;
        std::string output;
    };
    auto fatal = [](const char* message) { return "  kasm: " + std::string(message) + "\n"; };
    const Case fatal_runs[] = {
        {{}, "Usage: kasm input-files [-l listing-file] [-o output-file] [-nh]\n"},
        {{"-x", good}, fatal(kasm::msg::kUnknownOption)},
        {{good, "-o"}, fatal(kasm::msg::kOptionWithoutFile)},
        {{"-nh", file("missing.asm")}, "  kasm: can't open input file\n"},
        {{"-nh", good, "-o", good}, "  kasm: can't open output file\n"},
        {{"-nh", good, "-o", object, "-l", good}, "  kasm: can't open listing file\n"},
        // Object and listing in one file would mix their lines.
        {{"-nh", good, "-o", object, "-l", object}, "  kasm: can't open listing file\n"},
        {{"-nh", good, "-l", object, "-o", dir_.string() + "/./good.rel"}, "  kasm: can't open output file\n"},
    };
    for (const Case& c : fatal_runs) {
        Outcome outcome = run(c.words);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.output, c.output);
        Outcome after = run({"-nh", good, "-o", object});
        EXPECT_EQ(after.status, 0);
        EXPECT_EQ(after.output, "");
    }
    std::ifstream in(object);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "S4060000000000F9");  // the extent of the one NOP at 0000
}

// The lines of a pass, expansions and includes counted, are bounded; the bound ends the run.
TEST_F(Runs, PassLineBound) {
    std::string two_lines = file("two.asm", "\tNOP\n\tEND\n");
    EXPECT_EQ(run({"-nh", two_lines}, 2).status, 0);
    Outcome over = run({"-nh", two_lines}, 1);
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.output, "  kasm: too many source lines\n");
    // A macro that calls itself three times at each of 16 levels would make 3^16 lines.
    std::string bomb = file("bomb.asm", "b\tMACRO\n\tNOP\n\tb\n\tb\n\tb\n\tENDM\n\tb\n\tEND\n");
    Outcome bombed = run({"-nh", bomb}, 10000);
    EXPECT_EQ(bombed.status, 1);
    EXPECT_EQ(bombed.output, "  kasm: too many source lines\n");
}

// An endless input (a device without line ends) is read in pieces of a source line, so memory
// stays bounded and the pass line bound ends the run, for a source and for an INCLUDE alike; the
// failed run leaves neither output.
TEST_F(Runs, EndlessInputEndsAtTheLineBound) {
    std::string including = file("zero.asm", "\tINCLUDE\t/dev/zero\n\tEND\n");
    for (const std::string& source : {std::string("/dev/zero"), including}) {
        SCOPED_TRACE(source);
        std::string object = file("zero.rel");
        std::string listing = file("zero.lst");
        Outcome outcome = run({"-nh", source, "-o", object, "-l", listing}, 20000);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.output, "  kasm: too many source lines\n");
        EXPECT_FALSE(std::filesystem::exists(object));
        EXPECT_FALSE(std::filesystem::exists(listing));
    }
}

}  // namespace
