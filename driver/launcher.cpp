/*
 * Turns an argument vector into a finished child run. Argument 0 becomes a host file name, the
 * lookup turns that into a path, and the outcome is copied into a LaunchResult. A failed lookup
 * returns early with started still false and the lookup's error in start_error.
 */
#include "driver/launcher.hpp"

#include <cstdio>

#include "driver/names.hpp"
#include "host/process.hpp"

namespace kdrive {

HostLauncher::HostLauncher(std::string own_directory, std::string search_path)
    : own_directory_(std::move(own_directory)), search_path_(std::move(search_path)) {}

std::string HostLauncher::host_file_name(const std::string& program_name) {
    std::string_view extension = extension_of(program_name);
    if (same_ignoring_case(extension, ".exe"))
        return std::string(base_name_of(program_name));
    return program_name;
}

LaunchResult HostLauncher::launch(const ArgumentVector& arguments) {
    LaunchResult result;
    host::ProgramLookup lookup =
        host::find_program(host_file_name(arguments.at(0)), own_directory_, search_path_);
    if (lookup.path.empty()) {
        result.start_error = lookup.error;
        return result;
    }
    std::fflush(nullptr);  // the started program writes to the same streams
    // The vector goes on unchanged, so argument 0 keeps the ".exe" that the lookup left out.
    host::ProgramOutcome outcome = host::run_program(lookup.path, arguments);
    result.started = outcome.started;
    result.start_error = outcome.start_error;
    result.failed = outcome.failed();
    result.status = outcome.exit_status;
    return result;
}

}  // namespace kdrive
