/*
 * Reports an error that ends the run and throws host::FatalExit with status 1. Errors in the input
 * go through report, which adds the source position; failures to open or write a file go through
 * report_file_failure, which adds the system's reason. report_write_failure is the one public
 * function here that returns.
 */
#include "host/fatal.hpp"

#include <string>
#include <string_view>

#include "codegen/context.hpp"
#include "codegen/messages.hpp"
#include "host/outputs.hpp"

namespace kgen {
namespace {

[[noreturn]] void report(Context& ctx, std::string_view message) {
    std::string path;
    unsigned copied = 0;
    // With no source file open, the position is printed as an empty path and 0.
    if (!ctx.open_files.empty()) {
        path = ctx.open_files.back()->path;
        copied = ctx.open_files.back()->copied;
    }
    ctx.asm_file.flush();
    ctx.out << msg::kFatalPrefix << path << ':' << copied << msg::kFatalLineSeparator
            << ctx.current_line << ':' << message << msg::kFatalSuffix;
    ctx.out.flush();
    throw host::FatalExit{1};
}

}  // namespace

void fatal(Context& ctx, std::string_view message) {
    // An error raised while the buffer is being written out must not start a second flush inside
    // the first.
    if (!ctx.buffer.writing_out())
        ctx.buffer.flush_all();
    report(ctx, message);
}

void fatal_unflushed(Context& ctx, std::string_view message) {
    report(ctx, message);
}

namespace {

// A file that cannot be opened or written: the message, the system's reason on standard error.
void report_file_failure(Context& ctx, std::string_view what, const std::string& path,
                         int error_number) {
    ctx.out << msg::kFileFatalPrefix << what << ' ' << path << "\n";
    ctx.out.flush();
    ctx.err << msg::kSystemError << host::error_text(error_number) << "\n";
    ctx.err.flush();
    ctx.out << msg::kAborted;
    ctx.out.flush();
}

}  // namespace

void fatal_open(Context& ctx, const std::string& path, int error_number) {
    if (!ctx.buffer.writing_out())
        ctx.buffer.flush_all();
    ctx.asm_file.flush();
    report_file_failure(ctx, msg::kCantOpen, path, error_number);
    throw host::FatalExit{1};
}

void fatal_output_is_input(Context& ctx, const std::string& input) {
    ctx.out << msg::kFileFatalPrefix << msg::kOutputPrefix << ctx.options.asm_path
            << msg::kIsTheInputFile << input << '\n'
            << msg::kAborted;
    ctx.out.flush();
    throw host::FatalExit{1};
}

void report_write_failure(Context& ctx) {
    report_file_failure(ctx, msg::kCantWrite, ctx.options.asm_path, ctx.asm_file.error());
    host::discard_output(ctx.options.asm_path);
}

void fatal_write(Context& ctx) {
    // The file is closed before report_write_failure reads its error and discards the output.
    ctx.asm_file.close();
    report_write_failure(ctx);
    throw host::FatalExit{1};
}

}  // namespace kgen
