/*
 * Writes diagnostics to the output stream, each led by a position, and counts those that are
 * errors. The forms given at a token all go through at(), which first asks suppressed() whether
 * the same site has just reported at the same token; error() and warning() write without that
 * test. fatal() flushes its message, runs the registered cleanup and throws, so control does not
 * come back to its caller.
 */
#include "front/diag.hpp"

#include <cstring>
#include <utility>

#include "front/messages.hpp"
#include "host/files.hpp"

namespace kfront {

void Diagnostics::fatal(const char* message, bool with_system, int error_number) {
    out_ << (source_ ? source_->position_prefix() : std::string(":0: ")) << msg::kFatalHead
         << message;
    out_.flush();
    if (with_system)
        err_ << msg::kSystemReports << host::error_text(error_number) << '\n';
    out_ << msg::kAborted;
    out_.flush();
    // The member is emptied before the callback runs, so a fatal error raised inside the cleanup
    // does not start it a second time.
    if (cleanup_)
        std::exchange(cleanup_, nullptr)();
    // The message is written; kfront::run ends the run with status 1.
    throw host::FatalExit{1};
}

void Diagnostics::count_error() {
    // Emitter::gated() tests the count against 0, so a 16-bit count that wrapped would let records
    // be written again after errors.
    if (error_count_ < kErrorCountMax)
        ++error_count_;
}

void Diagnostics::error(const char* message) {
    count_error();
    warning(message);
}

void Diagnostics::error_with_prefix(const std::string& prefix, const char* message) {
    count_error();
    out_ << prefix << message << '\n';
}

void Diagnostics::warning(const char* message) {
    out_ << (source_ ? source_->position_prefix() : std::string(":0: ")) << message << '\n';
}

// A second diagnostic from the same site at the same token writes nothing. A repeated error
// also skips the token, so that recovery loops always move on; a warning never changes which
// tokens are read.
bool Diagnostics::suppressed(Site site, bool counts) {
    TokenPosition sequence = source_ ? source_->token_sequence() : 0;
    // Only the latest diagnostic is remembered: two sites taking turns at one token both write
    // each time.
    if (have_last_ && last_site_ == site && last_sequence_ == sequence) {
        if (source_ && counts)
            source_->consume_token();
        return true;
    }
    return false;
}

void Diagnostics::at(const char* message, const std::string* name, bool counts, Site site) {
    if (suppressed(site, counts))
        return;
    std::string prefix = source_ ? source_->position_prefix() : std::string(":0: ");
    std::string token = source_ ? source_->describe_token() : std::string();
    have_last_ = true;
    last_site_ = site;
    // Taken after describe_token(), which may read a token, so a repeat is compared with the
    // position as it stands now.
    last_sequence_ = source_ ? source_->token_sequence() : 0;
    if (counts)
        count_error();
    out_ << prefix << token;
    if (name)
        out_ << '\'' << *name << "' ";
    out_ << message << '\n';
}

void Diagnostics::error_at(const char* message, Site site) {
    at(message, nullptr, true, site);
}
void Diagnostics::warning_at(const char* message, Site site) {
    at(message, nullptr, false, site);
}

void Diagnostics::name_error_at(const Name& name, const char* message, Site site) {
    std::string text = name_text(name);
    at(message, &text, true, site);
}

void Diagnostics::name_warning_at(const Name& name, const char* message, Site site) {
    std::string text = name_text(name);
    at(message, &text, false, site);
}

}  // namespace kfront
