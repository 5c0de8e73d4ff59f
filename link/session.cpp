#include "link/session.hpp"

#include <sys/stat.h>

#include <cerrno>

#include "link/directives.hpp"
#include "link/loader.hpp"
#include "link/map_report.hpp"
#include "link/messages.hpp"

namespace klink {

namespace {

bool same_file(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat first, second;
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Creating an output file empties it: one that is also an input (or the other output) would
// lose its contents before they are read, so the run ends first. Files that FILE and LIBRARY
// lines add are not known yet.
void refuse_inputs_as_outputs(LinkContext& ctx) {
    const Options& options = ctx.options;
    std::vector<std::string> inputs = options.user_files;
    inputs.insert(inputs.end(), options.library_files.begin(), options.library_files.end());
    if (options.directive_file) inputs.push_back(*options.directive_file);
    std::vector<std::string> outputs{options.output_file};
    if (options.map && options.map_file) {
        if (same_file(*options.map_file, options.output_file)) ctx.report.file_error(*options.map_file, msg::kMapIsOutput);
        outputs.push_back(*options.map_file);
    }
    for (const std::string& output : outputs)
        for (const std::string& input : inputs)
            if (same_file(output, input)) ctx.report.file_error(output, msg::kOutputIsInput);
}

void create(LinkContext& ctx, std::ofstream& file, const std::string& name) {
    errno = 0;
    file.open(name, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) ctx.report.file_error(name, errno != 0 ? errno : EACCES);
}

}  // namespace

void create_output_files(LinkContext& ctx) {
    refuse_inputs_as_outputs(ctx);
    create(ctx, ctx.output_file, ctx.options.output_file);
    ctx.output.attach(&ctx.output_file);
    if (ctx.options.map && ctx.options.map_file) {
        create(ctx, ctx.map_file, *ctx.options.map_file);
        ctx.report.attach_map(&ctx.map_file);
    }
}

int final_status(LinkContext& ctx) {
    if (ctx.report.error_count() == 0) return kExitSuccess;
    ctx.report.end_of_link_line();
    return kExitErrors;
}

int run_link(LinkContext& ctx) {
    try {
        create_output_files(ctx);
        if (!ctx.options.no_banner) write_banner(ctx.out());
        if (ctx.map() != nullptr) write_banner(*ctx.map());
        read_directives(ctx);
        write_file_list(ctx);
        load_user_files(ctx);
        search_libraries(ctx);
        ctx.output.finish();
        finish_link(ctx);
        report_unresolved(ctx);
        return final_status(ctx);
    } catch (const LinkStop& stop) {
        return stop.exit_code;
    }
}

}  // namespace klink
