#include "asm/command_line.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "asm/limits.hpp"
#include "host/files.hpp"

namespace kasm {

namespace {

[[noreturn]] void command_line_fatal(const char* message) {
    std::printf("  %s: %s\n", kProgramName, message);
    throw FatalExit{1};
}

// Closes the output files created so far and ends the run: a file made before the failure
// stays (empty), as it would if the program had simply exited.
[[noreturn]] void output_fatal(CommandLine& result, const char* message) {
    for (std::FILE** slot : {&result.object_file, &result.listing_file}) {
        if (*slot != nullptr) std::fclose(*slot);
        *slot = nullptr;
    }
    command_line_fatal(message);
}

struct OutputOption {
    bool object;
    std::string name;
};

// Whether two names denote the same file (an output must never overwrite a source).
bool same_file(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

}  // namespace

CommandLine parse_command_line(int argc, char** argv) {
    if (argc < 2) {
        std::printf("Usage: %s input-files [-l listing-file] [-o output-file] [-nh]\n", kProgramName);
        throw FatalExit{1};
    }
    CommandLine result;
    std::vector<OutputOption> outputs;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (word[0] != '-') {
            result.inputs.emplace_back(word);
            continue;
        }
        switch (lower(word[1])) {
        case 'n': result.banner = false; break;
        case 'o':
        case 'l':
            if (i + 1 >= argc) command_line_fatal("no option specification");
            outputs.push_back({lower(word[1]) == 'o', argv[++i]});
            break;
        default: command_line_fatal("unknown option specification");
        }
    }
    // The files are created in the order of their options, after the whole line is known to
    // be valid and no output names one of the inputs. Object and listing may not be one file
    // either: their writes would mix.
    std::string object_name;
    std::string listing_name;
    for (const OutputOption& output : outputs) {
        const char* failure = output.object ? "can't open output file" : "can't open listing file";
        for (const std::string& input : result.inputs)
            if (same_file(input, output.name)) output_fatal(result, failure);
        const std::string& other = output.object ? listing_name : object_name;
        if (!other.empty() && same_file(other, output.name)) output_fatal(result, failure);
        std::FILE* file = std::fopen(output.name.c_str(), "w");
        if (file == nullptr) output_fatal(result, failure);
        std::FILE*& slot = output.object ? result.object_file : result.listing_file;
        if (slot != nullptr) std::fclose(slot);
        slot = file;
        (output.object ? object_name : listing_name) = output.name;
    }
    return result;
}

// The year field has two digits: years since 1900 would print 126 in 2026, so the year is taken
// modulo 100 and the header keeps its fixed width.
std::string date_string() {
    std::tm now = host::local_time_now();
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d    %02d:%02d:%02d", now.tm_mon + 1, now.tm_mday,
                  now.tm_year % 100, now.tm_hour, now.tm_min, now.tm_sec);
    return text;
}

}  // namespace kasm
