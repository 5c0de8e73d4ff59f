/*
 * Runs one simulator session in-process, with the given string as its standard input and both
 * output streams sent to /dev/null. The stages run in a fixed order, and a setup stage that
 * returns false ends the run early with the session's status.
 */
#include "fuzz/ksim_session.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "sim/session.hpp"

namespace kfuzz {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File open_or_abort(std::FILE* file) {
    if (file == nullptr) {
        std::perror("kfuzz: stream");
        std::abort();
    }
    return File(file);
}

}  // namespace

int run_ksim(const std::vector<std::string>& arguments, std::string_view standard_input) {
    // fmemopen wants a buffer of at least one byte; an empty input is a "r" stream at its end.
    std::string input(standard_input);
    // The stream reads straight from input's buffer, so input is declared first and outlives it.
    File in = open_or_abort(input.empty() ? std::fopen("/dev/null", "r") : fmemopen(input.data(), input.size(), "r"));
    File out = open_or_abort(std::fopen("/dev/null", "w"));
    File err = open_or_abort(std::fopen("/dev/null", "w"));
    // Declared after the streams and so destroyed before they are closed.
    auto session = std::make_unique<ksim::Session>(in.get(), out.get(), err.get());
    if (!session->read_options(arguments)) return session->status();
    if (!session->load_image()) return session->status();
    if (!session->load_map()) return session->status();
    session->run();
    session->report();
    return session->status();
}

}  // namespace kfuzz
