// Sorting the command line: the nine options compared exactly, then "-I", then the extension
// compared without regard to case; whatever is left is an "other file" for the linker.
#include <array>
#include <ostream>
#include <string_view>

#include "driver/invocation.hpp"
#include "driver/limits.hpp"
#include "driver/messages.hpp"
#include "driver/names.hpp"

namespace kdrive {

namespace {

struct OptionRow {
    std::string_view text;
    bool Options::*flag;
};

constexpr std::array<OptionRow, 9> kOptionTable{{
    {"-ns", &Options::no_source_listing},
    {"-S", &Options::stop_after_generation},
    {"-ni", &Options::no_include_listing},
    {"-c", &Options::no_link},
    {"-v", &Options::verbose},
    {"-list", &Options::listing},
    {"-al", &Options::assembly_listing},
    {"-nh", &Options::no_banner},
    {"-np", &Options::no_parameter_check},
}};

constexpr std::string_view kIncludePrefix = "-I";

// A list of names and how its messages call it.
struct ListRow {
    std::vector<std::string> Invocation::*names;
    std::string_view description;
    bool is_source;  // counts as a source and needs room for derived names
};

// A single linker name that may be given once.
struct SingleRow {
    std::optional<std::string> Invocation::*name;
    std::string_view given_twice;
};

struct ExtensionRow {
    std::string_view extension;
    const ListRow* list;      // set for names that go into a list
    const SingleRow* single;  // set for the three single linker names
};

constexpr ListRow kCSources{&Invocation::c_sources, "C source files", true};
constexpr ListRow kAssemblySources{&Invocation::assembly_sources, "assembly source files", true};
constexpr ListRow kObjects{&Invocation::objects, "object files", false};
constexpr ListRow kLibraries{&Invocation::libraries, "library files", false};
constexpr ListRow kOtherFiles{&Invocation::other_files, "other files", false};

constexpr SingleRow kDirectiveFile{&Invocation::directive_file, messages::kDirectiveFileTwice};
constexpr SingleRow kOutputFile{&Invocation::output_file, messages::kOutputFileTwice};
constexpr SingleRow kMapFile{&Invocation::map_file, messages::kMapFileTwice};

constexpr std::array<ExtensionRow, 8> kExtensionTable{{
    {".c", &kCSources, nullptr},
    {".kq", &kCSources, nullptr},
    {".asm", &kAssemblySources, nullptr},
    {".rel", &kObjects, nullptr},
    {".lib", &kLibraries, nullptr},
    {".dir", nullptr, &kDirectiveFile},
    {".mik", nullptr, &kOutputFile},
    {".map", nullptr, &kMapFile},
}};

const OptionRow* find_option(std::string_view argument) {
    for (const OptionRow& row : kOptionTable) {
        if (row.text == argument)
            return &row;
    }
    return nullptr;
}

const ExtensionRow* find_extension(std::string_view name) {
    std::string_view extension = extension_of(name);
    if (extension.empty())
        return nullptr;
    for (const ExtensionRow& row : kExtensionTable) {
        if (same_ignoring_case(row.extension, extension))
            return &row;
    }
    return nullptr;
}

std::string limit_text(std::size_t limit) {
    return std::to_string(limit);
}

void add_to_list(Classification& result, const ListRow& list, const std::string& name,
                 std::ostream& out) {
    std::vector<std::string>& names = result.invocation.*list.names;
    if (names.size() >= kMaxListNames) {
        out << messages::fill(messages::kTooManyNames,
                              {messages::kDriverName, list.description, limit_text(kMaxListNames)});
        result.fatal = true;
        return;
    }
    if (list.is_source && !base_name_fits(name)) {
        out << messages::fill(messages::kNameTooLong,
                              {name, limit_text(kMaxDerivedName - kAssemblySuffix.size())});
        result.fatal = true;
        return;
    }
    names.push_back(name);
    if (list.is_source)
        ++result.invocation.source_count;
}

void set_single(Classification& result, const SingleRow& single, const std::string& name,
                std::ostream& out) {
    std::optional<std::string>& slot = result.invocation.*single.name;
    if (slot) {
        out << messages::fill(single.given_twice, {name});
        ++result.errors;
        return;
    }
    slot = name;
}

// argument: option | "-I" directory | name
void classify_argument(Classification& result, const std::string& argument, std::ostream& out) {
    if (const OptionRow* option = find_option(argument)) {
        result.invocation.options.*option->flag = true;
    } else if (argument.starts_with(kIncludePrefix)) {
        result.invocation.include_option = argument;
    } else if (const ExtensionRow* row = find_extension(argument)) {
        if (row->list != nullptr) {
            add_to_list(result, *row->list, argument, out);
        } else {
            set_single(result, *row->single, argument, out);
        }
    } else {
        add_to_list(result, kOtherFiles, argument, out);
    }
}

// Each assembled source adds an object for the link, so the object list must have room for
// them all; checked once every name is known, before any program runs.
void check_object_room(Classification& result, std::ostream& out) {
    const Invocation& invocation = result.invocation;
    std::size_t assembled = invocation.assembly_sources.size();
    if (!invocation.options.stop_after_generation)
        assembled += invocation.c_sources.size();
    if (invocation.objects.size() + assembled > kMaxListNames) {
        out << messages::fill(messages::kTooManyObjects,
                              {messages::kDriverName, limit_text(kMaxListNames)});
        result.fatal = true;
    }
}

}  // namespace

Classification classify_arguments(const std::vector<std::string>& arguments, std::ostream& out) {
    Classification result;
    for (const std::string& argument : arguments) {
        classify_argument(result, argument, out);
        if (result.fatal)
            return result;
    }
    check_object_room(result, out);
    return result;
}

}  // namespace kdrive
