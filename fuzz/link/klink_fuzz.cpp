// klink on one input made of several files: the directive file first (none when that part is
// empty), then user input files, each after "\n@@U\n", and library files, each after "\n@@L\n".
// The whole link runs in-process with a map and verbose progress; every exit status is fine,
// a crash, hang, leak or sanitizer report is not.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/scratch_dir.hpp"
#include "link/session.hpp"

namespace {

constexpr std::string_view kUserSeparator = "\n@@U\n";
constexpr std::string_view kLibrarySeparator = "\n@@L\n";
constexpr std::size_t kMaxFiles = 8;

// Names in directive lines stay inside the scratch directory: no absolute paths, no "..", and
// the output files (in out/) cannot be read back as input while they are written.
std::string confined(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c == '/')
            c = '_';
    return result;
}

struct InputFile {
    bool library;
    std::string_view bytes;
};

// Cuts the text after the directive part into files, each tagged by the separator before it.
std::vector<InputFile> input_files(std::string_view rest) {
    std::vector<InputFile> files;
    bool library = false;
    while (!rest.empty() && files.size() < kMaxFiles) {
        std::size_t user = rest.find(kUserSeparator);
        std::size_t lib = rest.find(kLibrarySeparator);
        std::size_t next = std::min(user, lib);
        files.push_back({library, rest.substr(0, next)});
        if (next == std::string_view::npos)
            break;
        library = next == lib;
        rest.remove_prefix(next + kUserSeparator.size());
    }
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kfuzz::fresh_scratch_dir();
    std::string_view input = kfuzz::as_text(data, size);

    std::size_t first = std::min(input.find(kUserSeparator), input.find(kLibrarySeparator));
    std::string_view directives = input.substr(0, first);
    std::vector<InputFile> files;
    if (first != std::string_view::npos) {
        bool first_is_library =
            input.compare(first, kLibrarySeparator.size(), kLibrarySeparator) == 0;
        files = input_files(input.substr(first + kUserSeparator.size()));
        if (!files.empty())
            files.front().library = first_is_library;
    }

    kfuzz::make_dir("out");
    kfuzz::make_dir("d");  // for "FILE d": a directory where a file is expected
    std::vector<std::string> args{"klink", "-v", "-map", "out/link.map", "-o", "out/link.mik"};
    if (!directives.empty()) {
        kfuzz::write_file("link.dir", confined(directives));
        args.insert(args.end(), {"-d", "link.dir"});
    }
    std::vector<std::string> libraries;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string name = (files[i].library ? "lib" : "user") + std::to_string(i) +
                           (files[i].library ? ".lib" : ".rel");
        kfuzz::write_file(name, files[i].bytes);
        (files[i].library ? libraries : args).push_back(name);
    }
    // Every name after "-l" is a library.
    if (!libraries.empty()) {
        args.push_back("-l");
        args.insert(args.end(), libraries.begin(), libraries.end());
    }
    std::ostringstream out;
    std::ostringstream err;
    klink::run(args, out, err);
    return 0;
}
