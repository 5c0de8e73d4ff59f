#include <string>

#include "codegen/context.hpp"

namespace kgen {
namespace {

[[noreturn]] void report(Context& ctx, const std::string& message) {
    std::string path;
    unsigned copied = 0;
    if (!ctx.open_files.empty()) {
        path = ctx.open_files.back()->path;
        copied = ctx.open_files.back()->copied;
    }
    ctx.asm_file.flush();
    ctx.out << "CODE GEN:" << path << ':' << copied << " to " << ctx.current_line << ':' << message
            << "\nFATAL ERROR - compilation aborted\n";
    ctx.out.flush();
    throw ExitRun{1};
}

}  // namespace

void fatal(Context& ctx, const std::string& message) {
    if (!ctx.buffer.writing_out()) ctx.buffer.flush_all();
    report(ctx, message);
}

void fatal_unflushed(Context& ctx, const std::string& message) { report(ctx, message); }

void fatal_open(Context& ctx, const std::string& path, int error_number) {
    if (!ctx.buffer.writing_out()) ctx.buffer.flush_all();
    ctx.asm_file.flush();
    ctx.out << "\nCODE GEN: FATAL ERROR - can't open " << path << "\n";
    ctx.out.flush();
    ctx.err << "system error: " << host::error_text(error_number) << "\n";
    ctx.err.flush();
    ctx.out << "\ncompilation aborted\n";
    ctx.out.flush();
    throw ExitRun{1};
}

}  // namespace kgen
