// One run of ksim: the options, the machine, the optional trace and profile, and the phases
// that run() calls in order. Every phase returns false when the run must end with `status`.
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sim/console_io.hpp"
#include "sim/machine.hpp"
#include "sim/options.hpp"
#include "sim/profile.hpp"
#include "sim/trace.hpp"

namespace ksim {

// ksim's own exit statuses; a program that ends through $FF01 gives its own byte, 0 to 255.
inline constexpr int kStatusCycleLimit = 124;  // the cycle limit ran out
inline constexpr int kStatusNotStarted = 125;  // usage error, unreadable or malformed image or map
inline constexpr int kStatusRefused = 126;     // illegal opcode or postbyte, CWAI, SYNC

// The one line on standard error for a stop that is not the program's own exit.
std::string stop_message(const Stop& stop, std::uint64_t cycle_limit);
int exit_status(const Stop& stop);

// The whole run: `args` is the command line with the program name first; the simulated
// program's standard input and output are `in` and `out`; ksim's own messages, the trace and
// the profile go to `err`. Returns the exit status.
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

class Session {
  public:
    Session(std::istream& in, std::ostream& out, std::ostream& err)
        : io_(in, out), out_(out), err_(err), machine_(io_) {}

    bool read_options(const std::vector<std::string>& arguments);
    bool load_image();
    bool load_map();
    void run();
    void report();
    int status() const { return status_; }

  private:
    bool refuse_file(const std::string& path, const std::string& problem);

    ConsoleIo io_;
    std::ostream& out_;
    std::ostream& err_;
    Machine machine_;
    Options options_;
    std::unique_ptr<Profile> profile_;
    std::unique_ptr<Tracer> tracer_;
    int status_ = kStatusNotStarted;
};

}  // namespace ksim
