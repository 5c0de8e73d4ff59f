// Compiler pass 1 on a whole C source file with one header. The input up to its first NUL byte
// is the source prog.c; the rest is a header the source may include as "inc.h" (found beside
// it) or as <inc.h> (found in include/). kfront's run goes in-process, as main() calls it, and
// writes both intermediate files into the scratch directory.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "front/kfront.hpp"
#include "fuzz/scratch_dir.hpp"

namespace {

// An include name may be any path. Device and process files would block on a terminal or read
// without end, which says nothing about the compiler; their names are bent so they are not found.
std::string without_device_paths(std::string_view text) {
    std::string out(text);
    for (std::string_view root : {"/dev/", "/proc/", "/sys/"}) {
        for (std::size_t at = out.find(root); at != std::string::npos; at = out.find(root, at + 1))
            out[at] = '_';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kfuzz::fresh_scratch_dir();
    std::string input = without_device_paths(kfuzz::as_text(data, size));
    std::size_t split = input.find('\0');
    std::string_view whole(input);
    kfuzz::write_file("prog.c", whole.substr(0, split));
    kfuzz::make_dir("include");
    if (split != std::string::npos) {
        std::string_view header = whole.substr(split + 1);
        kfuzz::write_file("inc.h", header);
        kfuzz::write_file("include/inc.h", header);
    }
    std::ostringstream out;
    std::ostringstream err;
    kfront::run({"kfront", "icf1.icf", "icf2.icf", "prog.c", "-nh"}, out, err);
    return 0;
}
