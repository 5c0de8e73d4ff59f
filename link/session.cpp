#include "link/session.hpp"

#include <cerrno>

namespace klink {

namespace {

void create(LinkContext& ctx, std::ofstream& file, const std::string& name) {
    errno = 0;
    file.open(name, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) ctx.report.file_error(name, errno != 0 ? errno : EACCES);
}

}  // namespace

void create_output_files(LinkContext& ctx) {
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

}  // namespace klink
