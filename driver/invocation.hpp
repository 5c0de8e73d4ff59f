// What one run of the driver was asked to do: the option flags, the include option, the five
// name lists and the three single linker names, sorted from the command line.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kdrive {

struct Options {
    bool no_source_listing = false;      // "-ns", for kgen
    bool stop_after_generation = false;  // "-S"
    bool no_include_listing = false;     // "-ni", for kgen
    bool no_link = false;                // "-c"
    bool verbose = false;                // "-v"
    bool listing = false;                // "-list"
    bool assembly_listing = false;       // "-al"
    bool no_banner = false;              // "-nh"
    bool no_parameter_check = false;     // "-np", for kgen

    bool wants_listing() const { return listing || assembly_listing; }
};

struct Invocation {
    Options options;
    std::optional<std::string> include_option;  // the whole last "-I..." argument
    std::vector<std::string> c_sources;
    std::vector<std::string> assembly_sources;
    std::vector<std::string> objects;  // the user's, then those assembled in this run
    std::vector<std::string> libraries;
    std::vector<std::string> other_files;
    std::optional<std::string> directive_file;
    std::optional<std::string> output_file;
    std::optional<std::string> map_file;
    std::size_t source_count = 0;  // C and assembly sources named on the command line
};

struct Classification {
    Invocation invocation;
    int errors = 0;      // counted errors (a linker name given twice)
    bool fatal = false;  // a limit was exceeded: the driver must end at once
};

// Sorts every argument (argv[0] excluded) into the invocation. Messages go to `out`.
Classification classify_arguments(const std::vector<std::string>& arguments, std::ostream& out);

}  // namespace kdrive
