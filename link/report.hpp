// Error and warning reporting shared by every phase of the link: counted errors, fatal errors,
// file errors and the end-of-link line, on standard output and in the map.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace klink {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitErrors = 1;
inline constexpr int kExitFatal = 2;

class Reporter {
  public:
    Reporter(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    void attach_map(std::ostream* map) { map_ = map; }
    std::ostream& out() { return out_; }
    std::ostream& err() { return err_; }
    std::ostream* map() { return map_; }
    int error_count() const { return error_count_; }
    void count_error() { ++error_count_; }

    // A counted error; the run goes on.
    void error(std::string_view message);
    // A fatal error: the report, the end-of-link line, exit code 2.
    [[noreturn]] void fatal(std::string_view message);
    // A file that cannot be opened, read or created; exit code 2.
    [[noreturn]] void file_error(const std::string& file_name, int error_number);
    // The same, with a reason of the linker's own instead of the system's error text.
    [[noreturn]] void file_error(const std::string& file_name, std::string_view reason);
    // The lines of a file error, without counting it or ending the run.
    void describe_file_error(const std::string& file_name, std::string_view reason);
    // The end-of-link line, then the end of the run (a host::FatalExit) with this code.
    [[noreturn]] void stop(int exit_code);
    void end_of_link_line();

  private:
    std::ostream& out_;
    std::ostream& err_;
    std::ostream* map_ = nullptr;
    int error_count_ = 0;
};

}  // namespace klink
