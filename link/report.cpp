/*
 * Sends messages to standard output and, while one is attached, to the map, and counts the errors.
 * The fatal paths all end in stop, which throws host::FatalExit, so that the handler in run can
 * still close or discard the output files.
 */
#include "link/report.hpp"

#include "host/fatal.hpp"
#include "host/files.hpp"
#include "link/messages.hpp"

namespace klink {

void Reporter::error(std::string_view message) {
    ++error_count_;
    out_ << '\n' << msg::kErrorHeading << message << '\n';
    if (map_ != nullptr)
        *map_ << msg::kErrorHeading << message << "\n\n";
}

void Reporter::fatal(std::string_view message) {
    if (map_ != nullptr)
        *map_ << msg::kErrorHeading << message << "\n\n";
    out_ << '\n' << msg::kErrorHeading << message << '\n';
    ++error_count_;
    stop(kExitFatal);
}

void Reporter::file_error(const std::string& file_name, int error_number) {
    file_error(file_name, host::error_text(error_number));
}

void Reporter::file_error(const std::string& file_name, std::string_view reason) {
    describe_file_error(file_name, reason);
    ++error_count_;
    stop(kExitFatal);
}

// The reason goes to err_ alone; out_ and the map get only the file name.
void Reporter::describe_file_error(const std::string& file_name, std::string_view reason) {
    if (map_ != nullptr)
        *map_ << msg::kFileError << file_name << '\n';
    out_ << msg::kFileError << file_name << '\n';
    err_ << reason << '\n';
}

void Reporter::end_of_link_line() {
    out_ << msg::kEndOfLink;
}

void Reporter::stop(int exit_code) {
    end_of_link_line();
    // Flushed before the throw, while the map is still attached.
    out_.flush();
    if (map_ != nullptr)
        map_->flush();
    throw host::FatalExit{exit_code};
}

}  // namespace klink
