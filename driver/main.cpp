// kdrive: sorts its command line by extension and runs kfront, kgen, kasm and klink on it.
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "driver/directives.hpp"
#include "driver/driver.hpp"
#include "driver/launcher.hpp"
#include "driver/messages.hpp"
#include "host/process.hpp"

namespace {

using kdrive::kFatalExit;

int run(int argc, char** argv) {
    using namespace kdrive;

    std::optional<std::string> own_directory = host::running_program_directory(argv[0]);
    if (!own_directory) {
        std::cout << messages::fill(messages::kNoOwnDirectory, {messages::kDriverName});
        return kFatalExit;
    }
    const char* path_variable = std::getenv("PATH");
    HostLauncher launcher(*own_directory, path_variable != nullptr ? path_variable : "");

    Classification classification =
        classify_arguments(std::vector<std::string>(argv + 1, argv + argc), std::cout);
    if (classification.fatal)
        return kFatalExit;

    DriverContext context{
        std::move(classification.invocation), classification.errors, std::cout, std::cerr, launcher,
        shipped_library_path(*own_directory)};
    return run_driver(context);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cout << kdrive::messages::fill(kdrive::messages::kOutOfMemory,
                                            {kdrive::messages::kDriverName});
        return kFatalExit;
    }
}
