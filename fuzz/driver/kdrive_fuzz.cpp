// kdrive's command line: the input is the argument list, arguments separated by NUL bytes. The
// driver runs in-process with a launcher that starts nothing: it checks that every
// vector the driver hands it keeps the limits of a started program, and fails the program
// when the first byte of its last argument is odd, so that the driver's handling of failed
// passes is reached as well.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "driver/launcher.hpp"
#include "driver/limits.hpp"
#include "driver/run.hpp"
#include "driver/vectors.hpp"
#include "fuzz/scratch_dir.hpp"

namespace {

constexpr std::size_t kMaxArguments = 200;

class CheckingLauncher : public kdrive::Launcher {
  public:
    kdrive::LaunchResult launch(const kdrive::ArgumentVector& arguments) override {
        if (arguments.empty() || arguments.size() - 1 > kdrive::kMaxProgramArguments ||
            kdrive::command_line_length(arguments) > kdrive::kMaxCommandLine)
            std::abort();  // the driver must have refused this vector itself
        kdrive::LaunchResult result;
        result.started = true;
        const std::string& last = arguments.back();
        result.failed = !last.empty() && (static_cast<unsigned char>(last[0]) & 1) != 0;
        result.status = result.failed ? 1 : 0;
        return result;
    }
};

// The program name, then the arguments of the input.
std::vector<std::string> arguments_of(std::string_view input) {
    std::vector<std::string> arguments{"kdrive"};
    for (std::string_view part : kfuzz::split(input, std::string_view("\0", 1))) {
        if (arguments.size() == kMaxArguments + 1)
            break;
        arguments.emplace_back(part);
    }
    return arguments;
}

void drive(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    CheckingLauncher launcher;
    kdrive::run(arguments, out, err, launcher, "/opt/k6809/bin");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kfuzz::fresh_scratch_dir();
    drive(arguments_of(kfuzz::as_text(data, size)));
    return 0;
}
