#include "link/session.hpp"

#include <algorithm>

#include "host/fatal.hpp"
#include "host/files.hpp"
#include "host/outputs.hpp"
#include "link/directives.hpp"
#include "link/loader.hpp"
#include "link/map_report.hpp"
#include "link/messages.hpp"
#include "link/options.hpp"

namespace klink {

namespace {

// The options after the program name; the usage text instead when they are not enough to run.
bool read_command_line(LinkContext& ctx, const std::vector<std::string>& args) {
    std::vector<std::string> options(args.empty() ? args.end() : args.begin() + 1, args.end());
    if (!parse_options(options, ctx.options)) {
        ctx.out() << msg::kUsage;
        return false;
    }
    // Progress on standard output keeps its place among the messages on standard error.
    ctx.out() << std::unitbuf;
    return true;
}

void read_directive_file(LinkContext& ctx) {
    if (ctx.options.directive_file)
        ctx.directives = load_directive_file(*ctx.options.directive_file);
}

void write_banners(LinkContext& ctx) {
    if (!ctx.options.no_banner)
        write_banner(ctx.out());
    if (ctx.map() != nullptr)
        write_banner(*ctx.map());
}

// Every file the link reads: the user files and libraries of the command line and of the FILE
// and LIBRARY lines, and the directive file.
std::vector<std::string> input_files(const LinkContext& ctx) {
    const Options& options = ctx.options;
    std::vector<std::string> inputs = options.user_files;
    inputs.insert(inputs.end(), options.library_files.begin(), options.library_files.end());
    if (options.directive_file)
        inputs.push_back(*options.directive_file);
    if (ctx.directives) {
        std::vector<std::string> named = named_files(*ctx.directives);
        inputs.insert(inputs.end(), named.begin(), named.end());
    }
    return inputs;
}

// By the same name (a file that does not exist yet), or by device and inode.
bool is_input(const std::string& output, const std::vector<std::string>& inputs) {
    return std::find(inputs.begin(), inputs.end(), output) != inputs.end() ||
           host::input_named_as_output(output, inputs).has_value();
}

// Opening an output file empties it: one that is also an input (or the other output) would
// lose its contents before they are read, so the run ends before any output is opened.
void refuse_inputs_as_outputs(LinkContext& ctx) {
    const Options& options = ctx.options;
    std::vector<std::string> outputs{options.output_file};
    if (options.map && options.map_file) {
        const std::string& map = *options.map_file;
        if (map == options.output_file || host::same_file(map, options.output_file))
            ctx.report.file_error(map, msg::kMapIsOutput);
        outputs.push_back(map);
    }
    std::vector<std::string> inputs = input_files(ctx);
    for (const std::string& output : outputs)
        if (is_input(output, inputs))
            ctx.report.file_error(output, msg::kOutputIsInput);
}

void create(LinkContext& ctx, OutputFile& file, const std::string& name) {
    if (int error = file.open(name))
        ctx.report.file_error(name, error);
}

void create_output_files(LinkContext& ctx) {
    refuse_inputs_as_outputs(ctx);
    create(ctx, ctx.image_file, ctx.options.output_file);
    ctx.output.attach(&ctx.image_file.stream());
    ctx.output.on_write_failure(
        [&ctx] { ctx.report.file_error(ctx.options.output_file, ctx.image_file.error()); });
    if (ctx.options.map && ctx.options.map_file) {
        create(ctx, ctx.map_file, *ctx.options.map_file);
        ctx.report.attach_map(&ctx.map_file.stream());
    }
}

void close_image(LinkContext& ctx) {
    if (int error = ctx.image_file.close())
        ctx.report.file_error(ctx.options.output_file, error);
}

// Closes the map, which is written last; a map whose writing failed is removed. Returns the
// error, 0 when there was none.
int finish_map(LinkContext& ctx) {
    if (!ctx.map_file.is_open())
        return 0;
    ctx.report.attach_map(nullptr);
    int error = ctx.map_file.close();
    if (error != 0)
        host::discard_output(ctx.map_file.path());
    return error;
}

void close_map(LinkContext& ctx) {
    if (int error = finish_map(ctx))
        ctx.report.file_error(ctx.map_file.path(), error);
}

void discard_image(LinkContext& ctx) {
    if (!ctx.image_file.was_opened())
        return;
    ctx.image_file.close();
    host::discard_output(ctx.image_file.path());
}

// After a fatal error: no image; the map keeps the errors unless writing it failed as well.
void abandon_outputs(LinkContext& ctx) {
    discard_image(ctx);
    if (int error = finish_map(ctx))
        ctx.report.describe_file_error(ctx.map_file.path(), host::error_text(error));
}

int final_status(LinkContext& ctx) {
    if (ctx.report.error_count() == 0) {
        if (!ctx.entry_point)
            ctx.report.err() << msg::kStderrPrefix << msg::kNoEntryPointWarning
                             << ctx.options.output_file << '\n';
        return kExitSuccess;
    }
    discard_image(ctx);
    ctx.report.end_of_link_line();
    return kExitErrors;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    LinkContext ctx(out, err);
    if (!read_command_line(ctx, args))
        return kExitFatal;
    try {
        read_directive_file(ctx);
        create_output_files(ctx);
        write_banners(ctx);
        read_directives(ctx);
        write_file_list(ctx);
        load_user_files(ctx);
        search_libraries(ctx);
        ctx.output.finish();
        close_image(ctx);
        finish_link(ctx);
        report_unresolved(ctx);
        close_map(ctx);
        return final_status(ctx);
    } catch (const host::FatalExit& stop) {
        abandon_outputs(ctx);
        return stop.status;
    }
}

}  // namespace klink
