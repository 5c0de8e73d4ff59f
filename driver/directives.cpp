/*
 * Chooses the run-time library and produces the default directive file that names it.
 * default_directive_text inserts the name as given, so check_library_name has to accept it first.
 */
#include "driver/directives.hpp"

#include <cerrno>
#include <fstream>

#include "driver/limits.hpp"
#include "host/files.hpp"
#include "host/process.hpp"

namespace kdrive {

namespace {

constexpr std::string_view kLibraryKeyword = "LIBRARY ";

constexpr std::string_view kDirectiveLinesBeforeLibrary = "*  Default linker directives\n";
constexpr std::string_view kDirectiveLinesAfterLibrary =
    "0-DFFF\n"
    "SECTION * BSCT @ 0-FF\n"
    "END\n";

bool readable_file(const std::string& path) {
    if (!host::is_regular_file(path))
        return false;
    // Opening the file tests actual read access, which a look at the file type alone does not
    // show.
    std::ifstream in(path, std::ios::binary);
    return in.is_open();
}

}  // namespace

std::string shipped_library_path(const std::string& driver_directory) {
    std::string prefix = host::parent_directory(driver_directory);
    return host::join_path(host::join_path(prefix, "lib"), std::string(kLibraryFileName));
}

std::string library_to_search(const std::string& shipped_library) {
    std::string local(kLibraryFileName);
    return readable_file(local) ? local : shipped_library;
}

LibraryNameProblem check_library_name(const std::string& library) {
    if (library.find_first_of(" \t") != std::string::npos)
        return LibraryNameProblem::holds_blank;
    // The 1 counts the newline: "krtlib.lib" needs 8 + 10 + 1 = 19 characters.
    if (kLibraryKeyword.size() + library.size() + 1 > kMaxDirectiveLine) {
        return LibraryNameProblem::line_too_long;
    }
    return LibraryNameProblem::none;
}

std::string default_directive_text(const std::string& library) {
    std::string text(kDirectiveLinesBeforeLibrary);
    text += kLibraryKeyword;
    text += library;
    text += '\n';
    text += kDirectiveLinesAfterLibrary;
    return text;
}

bool write_text_file(const std::string& path, const std::string& text, int* error) {
    // Cleared so that an old error is not reported. Streams need not set errno, hence the fallback
    // codes below.
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        *error = errno != 0 ? errno : EACCES;
        return false;
    }
    out << text;
    // Closing flushes the buffer, so a full disk may show up only here; fail() must be tested
    // afterwards.
    out.close();
    if (out.fail()) {
        *error = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

}  // namespace kdrive
