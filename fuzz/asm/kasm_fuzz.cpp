// kasm on one input made of source files: the main source first, then further files, each
// after a line "@@F name" (for INCLUDE; a '/' in a name becomes '_', so that every file stays
// in the scratch directory). The whole assembly runs in-process with an object file and a
// listing; the scratch directory also holds a directory "d" for "INCLUDE d". Every exit
// status is fine, a crash, hang, leak or sanitizer report is not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "asm/run.hpp"
#include "fuzz/scratch_dir.hpp"

namespace {

constexpr std::string_view kFileSeparator = "\n@@F ";
constexpr std::size_t kMaxFiles = 8;
// Recursive macros and includes can multiply lines into the billions; this keeps a run within
// the fuzzer's time limit and still far above any source of the tests.
constexpr std::int32_t kPassLinesMax = 10000;

std::string confined(std::string_view name) {
    std::string result(name);
    for (char& c : result)
        if (c == '/' || c == '\0') c = '_';
    if (result.empty() || result == "." || result == "..") result = "unnamed";
    return result;
}

void write_input_files(std::string_view input) {
    std::vector<std::string_view> parts = kfuzz::split(input, kFileSeparator);
    kfuzz::write_file("in.asm", parts.front());
    for (std::size_t i = 1; i < parts.size() && i <= kMaxFiles; ++i) {
        std::string_view part = parts[i];
        std::size_t end = part.find('\n');
        std::string name = confined(part.substr(0, end));
        if (name == "in.asm" || name == "out.rel" || name == "out.lst" || name == "d") continue;
        kfuzz::write_file(name, end == std::string_view::npos ? "" : part.substr(end + 1));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kfuzz::fresh_scratch_dir();
    kfuzz::make_dir("d");
    write_input_files(kfuzz::as_text(data, size));
    kasm::RunOptions options;
    options.pass_lines_max = kPassLinesMax;
    // The run's messages are dropped (a stream without a buffer writes nothing) unless
    // KFUZZ_KASM_STDOUT asks to see them; the fuzzer's own reports go to standard error.
    static const bool show_output = std::getenv("KFUZZ_KASM_STDOUT") != nullptr;
    std::ostream discarded(nullptr);
    std::ostream& out = show_output ? std::cout : discarded;
    std::ostream& err = show_output ? std::cerr : discarded;
    kasm::run({"kasm", "in.asm", "-l", "out.lst", "-o", "out.rel"}, out, err, options);
    return 0;
}
