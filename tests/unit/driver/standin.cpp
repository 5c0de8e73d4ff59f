// A stand-in for kfront, kgen, kasm and klink in the driver's tests. Copied beside a copy of
// kdrive under one of those names, it prints where it was started from and its whole argument
// vector on one line, makes the files the real program would make, and ends with the status
// that the file "standin.rules" in the current directory chooses for it.
//
// standin.rules: lines "<program> <status> [<argument>]"; the first line whose program is this
// file's name and whose argument (when given) is among this call's arguments sets the exit
// status; the status "signal" ends the stand-in by SIGTERM instead. Default: status 0.
//
// Effects: kfront writes its first two arguments (the intermediate files, naming the source);
// kgen checks that the body file names a source with its assembly file's base (else it says so
// and fails) and writes its third argument (the assembly file); kasm writes the names after
// "-o" and "-l"; klink prints the directive file named after "-d" (the current directory
// written as "<cwd>") and writes the name after "-o" (a.mik without one).
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string resolved(const char* path) {
    char* full = ::realpath(path, nullptr);
    if (full == nullptr)
        return path;
    std::string result = full;
    std::free(full);
    return result;
}

std::string current_directory() {
    return resolved(".");
}

// Replaces every occurrence of the current directory so that outputs compare exactly.
std::string without_cwd(std::string text, const std::string& cwd) {
    for (std::string::size_type at = text.find(cwd); at != std::string::npos;
         at = text.find(cwd, at)) {
        text.replace(at, cwd.size(), "<cwd>");
    }
    return text;
}

std::string file_name_of(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool has_argument(const std::vector<std::string>& arguments, const std::string& wanted) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == wanted)
            return true;
    }
    return false;
}

// The status line chosen for this call: "0" unless a rule says otherwise.
std::string chosen_status(const std::string& program, const std::vector<std::string>& arguments) {
    std::ifstream rules("standin.rules");
    std::string line;
    while (std::getline(rules, line)) {
        std::istringstream words(line);
        std::string name, status, argument;
        if (!(words >> name >> status) || name != program)
            continue;
        if (words >> argument && !has_argument(arguments, argument))
            continue;
        return status;
    }
    return "0";
}

void make_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The argument after `option`, or nothing.
std::string value_after(const std::vector<std::string>& arguments, const std::string& option) {
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == option)
            return arguments[i + 1];
    }
    return {};
}

void show_directive_file(const std::string& path, const std::string& cwd) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        std::cout << "  | (cannot open " << path << ")\n";
        return;
    }
    std::string line;
    while (std::getline(in, line))
        std::cout << "  | " << without_cwd(line, cwd) << "\n";
}

std::string base_of(const std::string& name) {
    std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The body file must come from the source this assembly file is named after.
void check_intermediate_file(const std::string& body_file, const std::string& assembly_file) {
    std::ifstream in(body_file, std::ios::binary);
    std::string line;
    std::getline(in, line);
    std::string prefix = "body of ";
    bool matches =
        line.starts_with(prefix) && base_of(line.substr(prefix.size())) == base_of(assembly_file);
    if (!matches) {
        std::cout << "  | " << body_file << " holds \"" << line << "\", not the body for "
                  << assembly_file << "\n";
        std::cout.flush();
        std::exit(1);
    }
}

void make_outputs(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& cwd) {
    if (program == "kfront" && arguments.size() > 3) {
        make_file(arguments[1], "body of " + arguments[3] + "\n");
        make_file(arguments[2], "declarations of " + arguments[3] + "\n");
        // Leaves time for a driver running beside this one to overwrite the files, should
        // the drivers fail to take turns.
        ::usleep(20000);
    } else if (program == "kgen" && arguments.size() > 3) {
        check_intermediate_file(arguments[1], arguments[3]);
        make_file(arguments[3], "* generated\n");
    } else if (program == "kasm") {
        for (const char* option : {"-o", "-l"}) {
            std::string name = value_after(arguments, option);
            if (!name.empty())
                make_file(name, "assembled\n");
        }
    } else if (program == "klink") {
        std::string directives = value_after(arguments, "-d");
        if (!directives.empty())
            show_directive_file(directives, cwd);
        std::string output = value_after(arguments, "-o");
        make_file(output.empty() ? "a.mik" : output, "S9030000FC\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    std::string self = resolved("/proc/self/exe");
    std::string program = file_name_of(self);
    std::string cwd = current_directory();

    std::string location = self;
    if (location.starts_with(cwd + "/"))
        location = location.substr(cwd.size() + 1);
    std::cout << "[" << location << "]";
    for (const std::string& argument : arguments)
        std::cout << " " << argument;
    std::cout << "\n";

    make_outputs(program, arguments, cwd);
    std::string status = chosen_status(program, arguments);
    std::cout.flush();
    if (status == "signal") {
        std::raise(SIGTERM);
        return 99;  // not reached while SIGTERM ends the process
    }
    return std::atoi(status.c_str());
}
