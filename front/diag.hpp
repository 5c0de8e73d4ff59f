// Diagnostics of pass 1: the position prefix, token descriptions, de-duplication of the
// diagnostics given at a token, error counting and the fatal form.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "front/types.hpp"
#include "host/fatal.hpp"

namespace kfront {

// The count of tokens consumed so far: the token layer's sequence number. It is wide enough
// never to wrap, so a token position is never taken for another one 256 tokens away.
using TokenPosition = std::uint64_t;

// The error count is 16 bits wide and sticks at its maximum: it never wraps to 0.
inline constexpr unsigned kErrorCountMax = 0xFFFF;

// What the diagnostics need from the reader and the token layer.
class DiagnosticSource {
  public:
    virtual ~DiagnosticSource() = default;
    virtual std::string position_prefix() = 0;  // "file:line: "
    virtual std::string describe_token() = 0;   // "at ... - ", may read the current token
    virtual TokenPosition token_sequence() = 0;
    virtual void consume_token() = 0;
};

// The identity of a diagnostic site: the place in pass 1 that raises it. The file and line
// builtins (evaluated at the caller, as default arguments) are what std::source_location is made
// of; they are used directly because clang 14, which builds the fuzz targets, lacks the latter.
struct Site {
    const char* file = nullptr;
    std::uint_least32_t line = 0;
    static Site here(const char* file = __builtin_FILE(),
                     std::uint_least32_t line = __builtin_LINE()) {
        return Site{file, line};
    }
    bool operator==(const Site&) const = default;
};

class Diagnostics {
  public:
    Diagnostics(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    void attach(DiagnosticSource* source) { source_ = source; }
    // Run once by the first fatal error, after its message: what the run leaves behind.
    void on_fatal(std::function<void()> cleanup) { cleanup_ = std::move(cleanup); }

    [[noreturn]] void fatal(const char* message, bool with_system, int error_number = 0);
    void error(const char* message);
    // A counted error at an earlier position, given by its prefix.
    void error_with_prefix(const std::string& prefix, const char* message);
    void warning(const char* message);
    void error_at(const char* message, Site site = Site::here());
    void warning_at(const char* message, Site site = Site::here());
    void name_error_at(const Name& name, const char* message, Site site = Site::here());
    void name_warning_at(const Name& name, const char* message, Site site = Site::here());

    unsigned error_count() const { return error_count_; }
    std::ostream& out() { return out_; }

  private:
    bool suppressed(Site site, bool counts);
    void count_error();
    void at(const char* message, const std::string* name, bool counts, Site site);

    std::ostream& out_;
    std::ostream& err_;
    DiagnosticSource* source_ = nullptr;
    std::function<void()> cleanup_;
    std::uint16_t error_count_ = 0;
    bool have_last_ = false;
    TokenPosition last_sequence_ = 0;
    Site last_site_;
};

}  // namespace kfront
