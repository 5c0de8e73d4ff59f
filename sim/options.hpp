// ksim's command line: ksim [-v] [-t] [-c cycles] [-p mapfile] image.mik
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ksim {

inline constexpr std::uint64_t kDefaultCycleLimit = 1'000'000'000;
inline constexpr std::string_view kUsage =
    "Usage: ksim [-v] [-t] [-c cycles] [-p mapfile] image.mik";

struct Options {
    bool verbose = false;                            // -v: "instructions N cycles M" at the end
    bool trace = false;                              // -t: every instruction on standard error
    std::uint64_t cycle_limit = kDefaultCycleLimit;  // -c N; 0 runs without a limit
    std::string map_path;                            // -p MAP: profile by the map's global symbols
    std::string image_path;
};

struct ParsedOptions {
    std::optional<Options> options;
    std::string problem;  // empty with no arguments at all: just the usage line
};

ParsedOptions parse_options(const std::vector<std::string>& arguments);

}  // namespace ksim
