/*
 * Turns the argument words into an Options value in one pass from left to right, or into a problem
 * text at the first word that cannot be used. Flags may stand before or after the image name, and
 * a repeated -c or -p keeps its last value.
 */
#include "sim/options.hpp"

#include <charconv>

namespace ksim {

namespace {

// The whole text must be digits: "12x" stops at the x and fails, as do a sign, a leading blank and
// a number too large for 64 bits.
bool parse_count(const std::string& text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

ParsedOptions failure(std::string problem) {
    return ParsedOptions{std::nullopt, std::move(problem)};
}

}  // namespace

ParsedOptions parse_options(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return failure("");
    Options options;
    bool have_image = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // Moves i onto the value, so the loop does not read that word as an option. The value may
        // begin with a dash: "-p -v" names a map file "-v".
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size())
                return false;
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (word == "-v") {
            options.verbose = true;
        } else if (word == "-t") {
            options.trace = true;
        } else if (word == "-c") {
            if (!value(text))
                return failure("-c needs a number of cycles");
            if (!parse_count(text, options.cycle_limit))
                return failure("bad cycle limit: " + text);
        } else if (word == "-p") {
            if (!value(options.map_path))
                return failure("-p needs a map file");
        } else if (word.size() > 1 && word[0] == '-') {
            return failure("unknown option: " + word);
        } else if (have_image) {
            return failure("more than one image: " + word);
        } else {
            options.image_path = word;
            have_image = true;
        }
    }
    if (!have_image)
        return failure("no image file");
    return ParsedOptions{options, {}};
}

}  // namespace ksim
