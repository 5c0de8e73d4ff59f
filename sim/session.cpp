#include "sim/session.hpp"

#include <cerrno>
#include <fstream>

#include "host/files.hpp"
#include "sim/execute.hpp"
#include "sim/loader.hpp"

namespace ksim {

namespace {

// Trace and profile together.
class BothObservers : public Observer {
public:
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

int exit_status(const Stop& stop) {
    switch (stop.reason) {
    case StopReason::Exit: return stop.status;
    case StopReason::CycleLimit: return kStatusCycleLimit;
    case StopReason::IllegalOpcode:
    case StopReason::IllegalPostbyte:
    case StopReason::Wait: return kStatusRefused;
    default: return kStatusNotStarted;
    }
}

bool Session::read_options(const std::vector<std::string>& arguments) {
    ParsedOptions parsed = parse_options(arguments);
    if (!parsed.options) {
        if (!parsed.problem.empty()) std::fprintf(err_, "ksim: %s\n", parsed.problem.c_str());
        std::fprintf(err_, "%.*s\n", static_cast<int>(kUsage.size()), kUsage.data());
        return false;
    }
    options_ = *parsed.options;
    return true;
}

bool Session::refuse_file(const std::string& path, const std::string& problem) {
    std::fprintf(err_, "ksim: %s: %s\n", path.c_str(), problem.c_str());
    status_ = kStatusNotStarted;
    return false;
}

bool Session::load_image() {
    const std::string& path = options_.image_path;
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse_file(path, "cannot open: " + host::error_text(errno));
    LoadResult loaded = ksim::load_image(in, machine_.memory);
    if (!loaded.ok) {
        if (loaded.line == 0) return refuse_file(path, loaded.problem);
        return refuse_file(path, "line " + std::to_string(loaded.line) + ": " + loaded.problem);
    }
    reset(machine_, start_address(loaded, machine_.memory));
    return true;
}

bool Session::load_map() {
    if (options_.map_path.empty()) return true;
    MapReadResult map = read_map(options_.map_path);
    if (!map.ok) return refuse_file(options_.map_path, map.problem);
    profile_ = std::make_unique<Profile>(std::move(map.symbols));
    return true;
}

void Session::run() {
    if (options_.trace) tracer_ = std::make_unique<Tracer>(err_);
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
    std::fflush(out_);
    std::string message = stop_message(machine_.stop, options_.cycle_limit);
    if (!message.empty()) std::fprintf(err_, "%s\n", message.c_str());
    if (options_.verbose)
        std::fprintf(err_, "instructions %llu cycles %llu\n", static_cast<unsigned long long>(machine_.instructions),
                     static_cast<unsigned long long>(machine_.cycles));
    if (profile_) profile_->report(err_, machine_.cycles);
}

}  // namespace ksim
