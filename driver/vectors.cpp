/*
 * Builds the argument vectors of the four programs from one Invocation, and reads a klink vector
 * back to learn which file it will write. Each option table pairs an Options flag with the text to
 * pass, and pass_options appends the texts of the set flags in row order. kfront and kgen receive
 * the same two fixed intermediate names whatever the source is.
 */
#include "driver/vectors.hpp"

#include <array>

#include "driver/names.hpp"

namespace kdrive {

namespace {

// An option passed on to a started program when its flag is set, in vector order.
struct PassedOption {
    // A pointer to member, so one constant table serves whichever Options object is passed in.
    bool Options::*flag;
    std::string_view text;
};

constexpr std::array<PassedOption, 2> kFrontOptions{{
    {&Options::verbose, "-v"},
    {&Options::no_banner, "-nh"},
}};

constexpr std::array<PassedOption, 6> kGenOptions{{
    {&Options::no_source_listing, "-ns"},
    {&Options::no_include_listing, "-ni"},
    {&Options::verbose, "-v"},
    {&Options::no_banner, "-nh"},
    {&Options::assembly_listing, "-al"},
    {&Options::no_parameter_check, "-np"},
}};

constexpr std::array<PassedOption, 2> kLinkOptions{{
    {&Options::verbose, "-v"},
    {&Options::no_banner, "-nh"},
}};

template <std::size_t N>
void pass_options(ArgumentVector& vector, const Options& options,
                  const std::array<PassedOption, N>& table) {
    for (const PassedOption& row : table) {
        if (options.*row.flag)
            vector.emplace_back(row.text);
    }
}

void append_all(ArgumentVector& vector, const std::vector<std::string>& names) {
    vector.insert(vector.end(), names.begin(), names.end());
}

}  // namespace

ArgumentVector kfront_vector(const Invocation& invocation, const std::string& source) {
    ArgumentVector vector{"kfront.exe", std::string(kBodyFile), std::string(kDeclarationFile),
                          source};
    pass_options(vector, invocation.options, kFrontOptions);
    // The include option is one whole argument and comes last, after the flags.
    if (invocation.include_option)
        vector.push_back(*invocation.include_option);
    return vector;
}

ArgumentVector kgen_vector(const Invocation& invocation, const std::string& assembly_file) {
    ArgumentVector vector{"kgen.exe", std::string(kBodyFile), std::string(kDeclarationFile),
                          assembly_file};
    pass_options(vector, invocation.options, kGenOptions);
    return vector;
}

ArgumentVector kasm_vector(const Invocation& invocation, const std::string& assembly_file) {
    // The base is a view into assembly_file. For "src/a.asm" it is "src/a", which gives "-o
    // src/a.rel" and, when either listing flag is set, "-l src/a.lst".
    std::string_view base = base_name_of(assembly_file);
    ArgumentVector vector{"kasm.exe", assembly_file, "-o", derived_name(base, kObjectSuffix)};
    if (invocation.options.wants_listing()) {
        vector.emplace_back("-l");
        vector.push_back(derived_name(base, kListingSuffix));
    }
    if (invocation.options.no_banner)
        vector.emplace_back("-nh");
    return vector;
}

ArgumentVector klink_vector(const Invocation& invocation, const std::string& directive_file) {
    ArgumentVector vector{"klink.exe"};
    pass_options(vector, invocation.options, kLinkOptions);
    vector.emplace_back("-d");
    vector.push_back(directive_file);
    if (invocation.map_file) {
        vector.emplace_back("-map");
        vector.push_back(*invocation.map_file);
    }
    append_all(vector, invocation.objects);
    // One "-l" introduces the whole library list, and it is left out when the list is empty.
    if (!invocation.libraries.empty())
        vector.emplace_back("-l");
    append_all(vector, invocation.libraries);
    if (invocation.output_file) {
        vector.emplace_back("-o");
        vector.push_back(*invocation.output_file);
    }
    append_all(vector, invocation.other_files);
    return vector;
}

std::string klink_output_of(const ArgumentVector& arguments) {
    std::string output(kDefaultLinkOutput);
    // The bound leaves out the last argument, since an option there has no name after it. A later
    // "-o" replaces the result of an earlier one.
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-o")
            output = arguments[i + 1];
        // Steps over the name, so that it is not taken for an option: in "klink.exe -d -o x" the
        // "-o" is the directive file's name and the result stays kDefaultLinkOutput.
        if (argument == "-o" || argument == "-d" || argument == "-map")
            ++i;
    }
    return output;
}

// Blanks between arguments are not counted: "klink.exe", "-d" and "default.dir" give 9 + 2 + 11 =
// 22.
std::size_t command_line_length(const ArgumentVector& arguments) {
    std::size_t length = 0;
    for (const std::string& argument : arguments)
        length += argument.size();
    return length;
}

}  // namespace kdrive
