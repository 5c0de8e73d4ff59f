// The run of the driver: compile each C source, assemble each assembly source, link.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "driver/invocation.hpp"
#include "driver/launcher.hpp"

namespace kdrive {

struct DriverContext {
    Invocation invocation;
    int errors = 0;
    std::ostream& out;  // banner, headers, the driver's own file errors
    std::ostream& err;  // the messages about starting a program
    Launcher& launcher;
    std::string shipped_library;  // the library to name when none is in the current directory
    bool lock_warning_given = false;
};

// Whether the run goes on or ends at once with exit code 1.
enum class Flow { go_on, stop };

// The exit code of a run that ends at once.
inline constexpr int kFatalExit = 1;

void print_banner(DriverContext& context);
Flow compile_sources(DriverContext& context);
Flow assemble_sources(DriverContext& context);
Flow link_program(DriverContext& context);
int exit_code(const DriverContext& context);

// The whole run after the command line has been sorted: the banner, then every step in turn,
// with the sources locked against other drivers until the link has ended. The exit code.
int run_driver(DriverContext& context);

// Starts one program: checks the vector against the limits, flushes the output and starts
// it. Nothing when the driver must end at once (the message is printed); else the result,
// with a failure counted as an error.
std::optional<LaunchResult> start_program(DriverContext& context, const ArgumentVector& arguments);

}  // namespace kdrive
