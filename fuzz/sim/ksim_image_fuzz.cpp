// ksim's image loading on any bytes: the image file first, then, after "\n@@P\n", a map file
// for the profile. A loaded image runs under a small cycle limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/scratch_dir.hpp"
#include "fuzz/sim/ksim_session.hpp"

namespace {
constexpr std::string_view kMapSeparator = "\n@@P\n";
constexpr const char* kCycleLimit = "20000";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kfuzz::fresh_scratch_dir();
    std::vector<std::string_view> parts = kfuzz::split(kfuzz::as_text(data, size), kMapSeparator);
    kfuzz::write_file("image.mik", parts[0]);
    std::vector<std::string> arguments{"-v", "-c", kCycleLimit};
    if (parts.size() > 1) {
        kfuzz::write_file("image.map", parts[1]);
        arguments.insert(arguments.end(), {"-p", "image.map"});
    }
    arguments.push_back("image.mik");
    kfuzz::run_ksim(arguments, parts.size() > 2 ? parts[2] : std::string_view());
    return 0;
}
