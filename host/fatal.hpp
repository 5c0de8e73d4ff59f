// The one way a program's run ends at a fatal error: thrown where the error is found, caught in
// the program's run(), which returns `status`. Unwinding (rather than exiting) lets the same
// run() be repeated in-process by the unit tests and the fuzz targets.
#pragma once

#include <ostream>
#include <string>
#include <utility>

namespace host {

struct FatalExit {
    explicit FatalExit(int exit_status, std::string out = {}, std::string err = {})
        : status(exit_status), out_text(std::move(out)), err_text(std::move(err)) {}

    // The exit status run() returns.
    int status;
    // Texts still to be printed by the catcher, for a program that builds its messages where the
    // error is found but prints them only once the run is unwound. A program that writes its
    // messages before throwing leaves both empty.
    std::string out_text;
    std::string err_text;

    // The standard-output text first and flushed, then the standard-error text: a reader of
    // both streams sees them in this order.
    void print(std::ostream& out, std::ostream& err) const {
        out << out_text;
        out.flush();
        err << err_text;
    }
};

}  // namespace host
