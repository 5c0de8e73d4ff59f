#include "asm/command_line.hpp"

#include <cstdio>

#include "asm/messages.hpp"
#include "host/files.hpp"
#include "host/outputs.hpp"

namespace kasm {

namespace {

[[noreturn]] void command_line_fatal(const char* message) {
    throw fatal_error(message);
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
    if (args.size() < 2)
        throw FatalExit{1, msg::kUsageLine, ""};
    CommandLine result;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word[0] != '-') {
            result.inputs.emplace_back(word);
            continue;
        }
        switch (lower(word[1])) {
            case 'n':
                result.banner = false;
                break;
            case 'o':
            case 'l':
                if (i + 1 >= args.size())
                    command_line_fatal(msg::kOptionWithoutFile);
                result.outputs.push_back({lower(word[1]) == 'o', args[++i]});
                break;
            default:
                command_line_fatal(msg::kUnknownOption);
        }
    }
    return result;
}

// The files are opened after the whole line is known to be valid. Object and listing may not
// be one file either: their writes would mix.
void open_outputs(const CommandLine& command_line, Outputs& outputs) {
    for (const OutputOption& option : command_line.outputs) {
        OutputFile& output = option.object ? outputs.object : outputs.listing;
        const OutputFile& other = option.object ? outputs.listing : outputs.object;
        const char* failure = output.role().open_failure;
        if (auto input = host::input_named_as_output(option.name, command_line.inputs))
            file_fatal(failure, option.name, msg::kSameFileAsInput + *input);
        if (other.is_open() && other.identity() &&
            host::identity_of(option.name) == other.identity())
            file_fatal(failure, option.name, std::string(msg::kSameFileAsThe) + other.role().name);
        output.open(option.name);
    }
}

// The year field has two digits: years since 1900 would print 126 in 2026, so the year is taken
// modulo 100 and the header keeps its fixed width.
std::string date_string() {
    std::tm now = host::local_time_now();
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d    %02d:%02d:%02d", now.tm_mon + 1,
                  now.tm_mday, now.tm_year % 100, now.tm_hour, now.tm_min, now.tm_sec);
    return text;
}

}  // namespace kasm
