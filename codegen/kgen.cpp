#include "codegen/kgen.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "codegen/context.hpp"
#include "codegen/messages.hpp"
#include "codegen/records.hpp"
#include "host/banner.hpp"
#include "host/fatal.hpp"
#include "host/files.hpp"
#include "host/outputs.hpp"
#include "icode/icode.hpp"

namespace kgen {
namespace {

constexpr int kVersionMajor = 2, kVersionMinor = 0, kRelease = 16;
// Characters of the main source path read ahead from the body file; a longer path is no file
// name the host accepts, so it names no input to protect.
constexpr std::size_t kPathPeekMax = 4096;

struct OptionWord {
    std::string_view word;
    bool Options::*flag;
    bool value;
};

constexpr OptionWord kOptionWords[] = {
    {"-v", &Options::verbose, true},
    {"-ns", &Options::source_listing, false},
    {"-ni", &Options::no_include_listing, true},
    {"-nh", &Options::banner, false},
    {"-np", &Options::param_check, false},
    {"-al", &Options::asm_listing, true},
};

bool read_command_line(Context& ctx, const std::vector<std::string>& args) {
    if (args.size() < 3) {
        ctx.out << msg::kUsage;
        return false;
    }
    ctx.options.body_path = args[0];
    ctx.options.decl_path = args[1];
    ctx.options.asm_path = args[2];
    for (std::size_t i = 3; i < args.size(); ++i) {
        bool known = false;
        for (const OptionWord& o : kOptionWords) {
            if (args[i] != o.word)
                continue;
            ctx.options.*o.flag = o.value;
            known = true;
        }
        if (!known)
            ctx.out << msg::kUnknownOption << args[i] << "\n";
    }
    return true;
}

void print_banner(Context& ctx) {
    if (!ctx.options.banner)
        return;
    ctx.out << msg::kBannerName << kVersionMajor << '.' << kVersionMinor << " r" << kRelease << '\n'
            << ' ' << host::kMakerLine << '\n';
}

// The main source file that the listing will read, named by the FILE record that opens a
// regular body file (a pipe or device is not read ahead: its bytes would be lost).
std::optional<std::string> listed_main_source(const Context& ctx) {
    if (!ctx.options.source_listing || !host::is_regular_file(ctx.options.body_path))
        return std::nullopt;
    std::ifstream in(ctx.options.body_path, std::ios::in | std::ios::binary);
    if (in.get() != static_cast<int>(icode::Record::File))
        return std::nullopt;
    std::string path;
    for (int c = in.get(); c > 0; c = in.get()) {
        if (path.size() >= kPathPeekMax)
            return std::nullopt;
        path.push_back(static_cast<char>(c));
    }
    return path;
}

void open_output(Context& ctx) {
    const std::string& path = ctx.options.asm_path;
    // Opening the output empties it: an input named as the output would be lost before it is
    // read, so the run ends first and leaves it untouched.
    std::vector<std::string> inputs{ctx.options.body_path, ctx.options.decl_path};
    if (std::optional<std::string> source = listed_main_source(ctx))
        inputs.push_back(*source);
    if (std::optional<std::string> input = host::input_named_as_output(path, inputs))
        fatal_output_is_input(ctx, *input);
    // A directory is refused. An old regular file is removed and created anew, so that a
    // program still reading it (the assembler of a parallel build) keeps its contents; a
    // device or pipe is written in place and stays what it is.
    if (const int refusal = host::output_refusal(path))
        fatal_open(ctx, path, refusal);
    host::discard_output(path);
    if (!ctx.asm_file.open(path))
        fatal_open(ctx, path, ctx.asm_file.error());
    ctx.asm_file << (ctx.options.asm_listing ? "\tOPT\tE\n" : "\tOPT\tWC,E\n");
}

void open_input(Context& ctx, std::ifstream& in, const std::string& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        fatal_open(ctx, path, EISDIR);
    errno = 0;
    in.open(path, std::ios::in | std::ios::binary);
    if (!in)
        fatal_open(ctx, path, errno ? errno : ENOENT);
}

void read_declaration_file(Context& ctx) {
    std::ifstream in;
    open_input(ctx, in, ctx.options.decl_path);
    read_declarations(ctx, in);
}

void read_body_file(Context& ctx) {
    std::ifstream in;
    open_input(ctx, in, ctx.options.body_path);
    run_body(ctx, in);
}

void finish(Context& ctx) {
    ctx.buffer.flush_all();
    ctx.asm_file << "\tEND\n";
    if (!ctx.asm_file.close())
        fatal_write(ctx);
    if (ctx.options.verbose) {
        char line[80];
        std::snprintf(line, sizeof line, msg::kEndOfRun, static_cast<unsigned>(ctx.byte_total));
        ctx.out << line;
    }
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Context ctx(out, err);
    try {
        if (!read_command_line(ctx, args))
            return 1;
        print_banner(ctx);
        open_output(ctx);
        read_declaration_file(ctx);
        read_body_file(ctx);
        finish(ctx);
    } catch (const host::FatalExit& exit) {
        // A fatal error leaves the output as far as it was written, unless writing it failed.
        if (ctx.asm_file.is_open() && !ctx.asm_file.close())
            report_write_failure(ctx);
        out.flush();
        return exit.status;
    }
    return 0;
}

}  // namespace kgen
