/*
 * Takes a run from the raw command line to its exit code. The first overload finds the driver's
 * directory and builds a HostLauncher from it and PATH; the second sorts the arguments, builds the
 * DriverContext and hands over to run_driver.
 */
#include "driver/run.hpp"

#include <cstdlib>
#include <new>
#include <optional>
#include <utility>

#include "driver/directives.hpp"
#include "driver/driver.hpp"
#include "driver/messages.hpp"
#include "host/process.hpp"

namespace kdrive {

namespace {

std::optional<std::string> own_directory_of(const std::vector<std::string>& args) {
    if (args.empty())
        return std::nullopt;
    return host::running_program_directory(args.front().c_str());
}

// The programs are looked for beside the driver first, then along PATH.
int run_from(const std::string& own_directory, const std::vector<std::string>& args,
             std::ostream& out, std::ostream& err) {
    const char* path_variable = std::getenv("PATH");
    // getenv returns null when PATH is unset, and a std::string must not be built from null.
    HostLauncher launcher(own_directory, path_variable != nullptr ? path_variable : "");
    return run(args, out, err, launcher, own_directory);
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The handler also covers the second overload when it is reached from here; called directly,
    // that one lets bad_alloc through to its caller.
    try {
        std::optional<std::string> own_directory = own_directory_of(args);
        if (!own_directory) {
            out << messages::fill(messages::kNoOwnDirectory, {messages::kDriverName});
            return kFatalExit;
        }
        return run_from(*own_directory, args, out, err);
    } catch (const std::bad_alloc&) {
        out << messages::fill(messages::kOutOfMemory, {messages::kDriverName});
        return kFatalExit;
    }
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        Launcher& launcher, const std::string& own_directory) {
    // Drops the program name; an empty list has none, and begin() + 1 would then pass the end.
    std::vector<std::string> arguments(args.empty() ? args.end() : args.begin() + 1, args.end());
    Classification classification = classify_arguments(arguments, out);
    if (classification.fatal)
        return kFatalExit;
    // Counted errors do not stop the run here; they travel on in the context.
    DriverContext context{
        std::move(classification.invocation), classification.errors, out, err, launcher,
        shipped_library_path(own_directory)};
    return run_driver(context);
}

}  // namespace kdrive
