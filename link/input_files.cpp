// The order in which input files are read: every user file from front to back, then the
// libraries, each rescanned while its last pass left new unresolved references.
#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "link/loader.hpp"

namespace klink {

namespace {

// The stream is reopened in place, not replaced, because search_libraries builds one reader over
// it for the whole search.
void open_input(LinkContext& ctx, std::ifstream& in, const std::string& file_name) {
    if (in.is_open())
        in.close();
    ctx.current_file = file_name;
    struct stat info;
    // On POSIX systems opening a directory can succeed and fail only at the first read, so
    // directories are caught here.
    if (::stat(file_name.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        ctx.report.file_error(file_name, EISDIR);
    // Clearing errno keeps an older error out of the report; if the open fails without setting it,
    // ENOENT stands in.
    errno = 0;
    in.open(file_name, std::ios::binary);
    if (!in.is_open())
        ctx.report.file_error(file_name, errno != 0 ? errno : ENOENT);
}

}  // namespace

void load_user_files(LinkContext& ctx) {
    std::ifstream in;
    for (const std::string& file_name : ctx.options.user_files) {
        open_input(ctx, in, file_name);
        objfmt::RecordReader reader(in);
        RecordSource records(ctx, reader);
        while (records.peek()) {
            read_module_header(ctx, records);
            link_module_rest(ctx, records);
        }
    }
}

void search_libraries(LinkContext& ctx) {
    const auto& libraries = ctx.options.library_files;
    if (ctx.references.unresolved().empty() || libraries.empty())
        return;
    ctx.references.new_unresolved = false;
    std::ifstream in;
    std::size_t index = 0;
    open_input(ctx, in, libraries[index]);
    objfmt::RecordReader reader(in);
    RecordSource records(ctx, reader);
    while (!ctx.references.unresolved().empty()) {
        if (!records.peek()) {
            // If module B precedes module A in the library and A brings in a reference to B, this
            // pass has already gone by B; the rescan finds it.
            if (ctx.references.new_unresolved) {
                ctx.references.new_unresolved = false;
                // A read that ran into the end can leave the fail bit set, and seekg would then do
                // nothing.
                in.clear();
                in.seekg(0);
                records.restart();
                continue;
            }
            if (++index == libraries.size())
                return;
            open_input(ctx, in, libraries[index]);
            records.restart();
            continue;
        }
        // Reading the header already interns names and creates symbols and blocks, so the sizes to
        // return to must be noted first.
        LoadSnapshot snapshot = take_snapshot(ctx);
        read_module_header(ctx, records);
        if (module_needed(ctx))
            link_module_rest(ctx, records);
        else
            discard_module(ctx, records, snapshot);
    }
}

}  // namespace klink
