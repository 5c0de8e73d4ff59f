#include "codegen/kgen.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "codegen/context.hpp"
#include "codegen/records.hpp"

namespace kgen {
namespace {

constexpr std::string_view kUsage =
    "Usage: kgen icfile1 icfile2 asmfile [-v] [-ns] [-ni] [-nh] [-np] [-al]\n";
constexpr std::string_view kBannerName = " Dorvel 6809 Code Generator, V";
constexpr int kVersionMajor = 2, kVersionMinor = 0, kRelease = 16;
constexpr std::string_view kMakerLine = " Dorvel Systems, 6809 cross-development tools";

struct OptionWord {
    std::string_view word;
    bool Options::*flag;
    bool value;
};

constexpr OptionWord kOptionWords[] = {
    {"-v", &Options::verbose, true},        {"-ns", &Options::source_listing, false},
    {"-ni", &Options::no_include_listing, true}, {"-nh", &Options::banner, false},
    {"-np", &Options::param_check, false},  {"-al", &Options::asm_listing, true},
};

bool read_command_line(Context& ctx, const std::vector<std::string>& args) {
    if (args.size() < 3) {
        ctx.out << kUsage;
        return false;
    }
    ctx.options.body_path = args[0];
    ctx.options.decl_path = args[1];
    ctx.options.asm_path = args[2];
    for (std::size_t i = 3; i < args.size(); ++i) {
        bool known = false;
        for (const OptionWord& o : kOptionWords) {
            if (args[i] != o.word) continue;
            ctx.options.*o.flag = o.value;
            known = true;
        }
        if (!known) ctx.out << "unknown option: " << args[i] << "\n";
    }
    return true;
}

void print_banner(Context& ctx) {
    if (!ctx.options.banner) return;
    ctx.out << kBannerName << kVersionMajor << '.' << kVersionMinor << " r" << kRelease << '\n'
            << kMakerLine << '\n';
}

void open_output(Context& ctx) {
    // Only a file of that name is replaced: remove() would also delete an empty directory.
    std::error_code ignored;
    if (std::filesystem::is_directory(ctx.options.asm_path, ignored))
        fatal_open(ctx, ctx.options.asm_path, EISDIR);
    std::remove(ctx.options.asm_path.c_str());
    errno = 0;
    ctx.asm_file.open(ctx.options.asm_path, std::ios::out | std::ios::trunc);
    if (!ctx.asm_file) fatal_open(ctx, ctx.options.asm_path, errno ? errno : EACCES);
    ctx.asm_file << (ctx.options.asm_listing ? "\tOPT\tE\n" : "\tOPT\tWC,E\n");
}

void open_input(Context& ctx, std::ifstream& in, const std::string& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) fatal_open(ctx, path, EISDIR);
    errno = 0;
    in.open(path, std::ios::in | std::ios::binary);
    if (!in) fatal_open(ctx, path, errno ? errno : ENOENT);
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
    ctx.asm_file.flush();
    if (ctx.options.verbose) {
        char line[80];
        std::snprintf(line, sizeof line, " End code-gen.  %5u program bytes generated.\n",
                      static_cast<unsigned>(ctx.byte_total));
        ctx.out << line;
    }
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Context ctx(out, err);
    try {
        if (!read_command_line(ctx, args)) return 1;
        print_banner(ctx);
        open_output(ctx);
        read_declaration_file(ctx);
        read_body_file(ctx);
        finish(ctx);
    } catch (const ExitRun& exit) {
        ctx.asm_file.flush();
        out.flush();
        return exit.status;
    }
    return 0;
}

}  // namespace kgen
