/*
 * Sorts the command line into an Options in one pass from left to right. When a file name option
 * is repeated, the last name given wins.
 */
#include "link/options.hpp"

#include <optional>

namespace klink {

bool parse_options(const std::vector<std::string>& args, Options& options) {
    if (args.empty())
        return false;
    // Plain names go where this points: "a -l b c" makes a a user file and b and c libraries, with
    // no option to switch back.
    std::vector<std::string>* targets = &options.user_files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool has_name = i + 1 < args.size();
        if (arg == "-map") {
            options.map = true;
            if (has_name)
                options.map_file = args[++i];
        } else if (arg == "-nh") {
            options.no_banner = true;
        } else if (arg == "-v") {
            options.verbose = true;
        } else if (arg == "-d") {
            if (has_name)
                options.directive_file = args[++i];
        } else if (arg == "-o") {
            if (has_name)
                options.output_file = args[++i];
        } else if (arg == "-l") {
            targets = &options.library_files;
        } else {
            targets->push_back(arg);
        }
    }
    return !(options.map && !options.map_file);
}

}  // namespace klink
