// Starting one program for the driver. The driver decides what to start and what a result
// means; a launcher only finds the program file and runs it.
#pragma once

#include <string>

#include "driver/vectors.hpp"

namespace kdrive {

struct LaunchResult {
    bool started = false;
    int start_error = 0;  // errno value when the program could not be started
    bool failed = false;  // non-zero exit status or death by a signal
    int status = 0;       // exit status, or the signal number
};

class Launcher {
  public:
    virtual ~Launcher() = default;
    virtual LaunchResult launch(const ArgumentVector& arguments) = 0;
};

// The program file named by argument 0 without its ".exe", looked for in the driver's own
// directory and then on PATH, never implicitly in the current directory.
class HostLauncher : public Launcher {
  public:
    HostLauncher(std::string own_directory, std::string search_path);
    LaunchResult launch(const ArgumentVector& arguments) override;

    static std::string host_file_name(const std::string& program_name);

  private:
    std::string own_directory_;
    std::string search_path_;
};

}  // namespace kdrive
