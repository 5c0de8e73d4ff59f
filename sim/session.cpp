/*
 * Carries one run from the command line to an exit status. The free run() calls the phases of a
 * Session in a fixed order: options, image, map, execution, report. A reading phase that returns
 * false ends the run with the status held at that moment. Execution leaves its outcome in the
 * machine's stop record, from which exit_status() makes the status and stop_message() the line for
 * the user.
 */
#include "sim/session.hpp"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>

#include "host/files.hpp"
#include "sim/execute.hpp"
#include "sim/loader.hpp"

namespace ksim {

namespace {

// Trace and profile together.
class BothObservers : public Observer {
  public:
    // Keeps references only, so both observers must outlive this object.
    BothObservers(Observer& first, Observer& second) : first_(first), second_(second) {}
    void before(const Machine& m) override {
        first_.before(m);
        second_.before(m);
    }
    void after(const Machine& m) override {
        first_.after(m);
        second_.after(m);
    }

  private:
    Observer& first_;
    Observer& second_;
};

}  // namespace

// An empty result means there is nothing to print, as after the program's own exit. A long detail
// text is cut to fit the buffer.
std::string stop_message(const Stop& stop, std::uint64_t cycle_limit) {
    char text[200];
    switch (stop.reason) {
        case StopReason::CycleLimit:
            std::snprintf(text, sizeof text, "ksim: cycle limit of %llu cycles reached at PC $%04X",
                          static_cast<unsigned long long>(cycle_limit), stop.pc);
            return text;
        case StopReason::IllegalOpcode:
        case StopReason::IllegalPostbyte:
        case StopReason::Wait:
            std::snprintf(text, sizeof text, "ksim: %s at PC $%04X", stop.detail.c_str(), stop.pc);
            return text;
        default:
            return {};
    }
}

// The program's own status passes through unchanged, so it can equal one of the simulator's
// statuses; only the message on standard error tells them apart.
int exit_status(const Stop& stop) {
    switch (stop.reason) {
        case StopReason::Exit:
            return stop.status;
        case StopReason::CycleLimit:
            return kStatusCycleLimit;
        case StopReason::IllegalOpcode:
        case StopReason::IllegalPostbyte:
        case StopReason::Wait:
            return kStatusRefused;
        default:
            return kStatusNotStarted;
    }
}

bool Session::read_options(const std::vector<std::string>& arguments) {
    ParsedOptions parsed = parse_options(arguments);
    if (!parsed.options) {
        // With no arguments at all the problem is empty and the usage line stands alone. The
        // status is left at its initial kStatusNotStarted.
        if (!parsed.problem.empty())
            err_ << "ksim: " << parsed.problem.c_str() << '\n';
        err_ << kUsage << '\n';
        return false;
    }
    options_ = *parsed.options;
    return true;
}

bool Session::refuse_file(const std::string& path, const std::string& problem) {
    // Going through c_str() ends each text at its first NUL. The false result lets callers refuse
    // and return in one statement.
    err_ << "ksim: " << path.c_str() << ": " << problem.c_str() << '\n';
    status_ = kStatusNotStarted;
    return false;
}

bool Session::load_image() {
    const std::string& path = options_.image_path;
    std::ifstream in(path, std::ios::binary);
    // errno is read here, before another call can change it.
    if (!in)
        return refuse_file(path, "cannot open: " + host::error_text(errno));
    LoadResult loaded = ksim::load_image(in, machine_.memory);
    if (!loaded.ok) {
        if (loaded.line == 0)
            return refuse_file(path, loaded.problem);
        return refuse_file(path, "line " + std::to_string(loaded.line) + ": " + loaded.problem);
    }
    // The reset comes after loading because the start address is worked out from the load result
    // and the filled memory.
    reset(machine_, start_address(loaded, machine_.memory));
    return true;
}

bool Session::load_map() {
    if (options_.map_path.empty())
        return true;
    // The map is read before execution starts, so a bad map ends the run before the program has
    // any effect.
    MapReadResult map = read_map(options_.map_path);
    if (!map.ok)
        return refuse_file(options_.map_path, map.problem);
    profile_ = std::make_unique<Profile>(std::move(map.symbols));
    return true;
}

void Session::run() {
    if (options_.trace)
        tracer_ = std::make_unique<Tracer>(err_);
    // Declared outside the branches because observer may point to it until the simulation returns.
    std::unique_ptr<BothObservers> both;
    Observer* observer = nullptr;
    if (tracer_ && profile_) {
        both = std::make_unique<BothObservers>(*tracer_, *profile_);
        observer = both.get();
    } else if (tracer_) {
        observer = tracer_.get();
    } else if (profile_) {
        observer = profile_.get();
    }
    ksim::run(machine_, options_.cycle_limit, observer);
    status_ = exit_status(machine_.stop);
}

void Session::report() {
    // Pushes out the program's output before the closing messages, since the two streams may end
    // up on the same terminal.
    out_.flush();
    std::string message = stop_message(machine_.stop, options_.cycle_limit);
    if (!message.empty())
        err_ << message << '\n';
    if (options_.verbose)
        err_ << "instructions " << machine_.instructions << " cycles " << machine_.cycles << '\n';
    // The machine's total is the base of the percentages, so the share of each symbol is measured
    // against the whole run.
    if (profile_)
        profile_->report(err_, machine_.cycles);
}

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
    // The machine holds the whole 64 KiB address space: it lives on the heap, not the stack.
    auto session = std::make_unique<Session>(in, out, err);
    // Drops the program name. The test keeps begin() + 1 from being formed on an empty vector.
    std::vector<std::string> options(args.empty() ? args.end() : args.begin() + 1, args.end());
    if (!session->read_options(options))
        return session->status();
    if (!session->load_image())
        return session->status();
    if (!session->load_map())
        return session->status();
    session->run();
    session->report();
    return session->status();
}

}  // namespace ksim
