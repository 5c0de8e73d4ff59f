#include "codegen/listing.hpp"

#include <cctype>
#include <cerrno>
#include <filesystem>

#include "codegen/context.hpp"
#include "codegen/messages.hpp"
#include "host/outputs.hpp"

namespace kgen {
namespace {

bool listed_as_comment(const Context& ctx, const SourceFile& file) {
    return !ctx.options.source_listing || (ctx.options.no_include_listing && file.included());
}

// Copies source lines while the file's count is below `until` (all remaining lines when
// `until` is empty); a line longer than a chunk becomes several "* " lines.
void copy_source(Context& ctx, SourceFile& file, std::optional<std::uint16_t> until) {
    if (!file.reader)
        return;
    while (!until || file.copied < *until) {
        std::optional<std::string> text = file.reader->next_line();
        if (!text) {
            // A source that opens but cannot be read is no shorter file: its listing would
            // be silently incomplete.
            if (file.reader->failed())
                fatal_open(ctx, file.path, file.reader->error());
            file.reader.reset();
            return;
        }
        std::size_t at = 0;
        do {
            ctx.asm_file << "* " << text->substr(at, kSourceChunk) << '\n';
            at += kSourceChunk;
        } while (at < text->size());
        ++file.copied;
    }
}

// The title line of a listed file. The assembler keeps at most kTitleMax characters of a
// title and rejects a longer one, so a longer path keeps its end, the part that tells files
// apart.
void write_title(Context& ctx, const std::string& path) {
    const std::string title =
        path.size() <= kTitleMax ? path : path.substr(path.size() - kTitleMax);
    ctx.asm_file << "\tTTL\t'" << title << "'\n";
}

}  // namespace

std::string module_name(const std::string& path) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (!std::isalnum(c) && c != '.' && c != '_')
            start = i + 1;
    }
    std::string name = path.substr(start);
    name = name.substr(0, name.find('.'));
    return name.substr(0, 8);
}

void queue_file(Context& ctx, const std::string& path) {
    auto file = std::make_shared<SourceFile>();
    file->path = path;
    file->link = ctx.open_files.empty() ? nullptr : ctx.open_files.back();
    ctx.open_files.push_back(file);
    Line marker;
    marker.item = Item::FileMark;
    marker.file = file;
    ctx.buffer.enter(std::move(marker));
}

void queue_endfile(Context& ctx) {
    if (ctx.open_files.empty())
        return;
    Line marker;
    marker.item = Item::EndFileMark;
    marker.file = ctx.open_files.back();
    ctx.open_files.pop_back();
    ctx.buffer.enter(std::move(marker));
}

void queue_line(Context& ctx, std::uint16_t line_number) {
    ctx.current_line = line_number;
    std::shared_ptr<SourceFile> file = ctx.open_files.empty() ? nullptr : ctx.open_files.back();
    if (ctx.options.no_include_listing && file && file->included())
        return;
    Line marker;
    marker.item = Item::LineMark;
    marker.file = file;
    marker.line_number = line_number;
    ctx.buffer.enter(std::move(marker));
}

void write_file_marker(Context& ctx, const std::shared_ptr<SourceFile>& file) {
    if (!file->included())
        ctx.asm_file << "\tNAM\t" << module_name(file->path) << '\n';
    if (listed_as_comment(ctx, *file)) {
        ctx.asm_file << "*\tINFILE\t" << file->path << '\n';
        return;
    }
    // The listing reads the source again by its name: a device or a pipe would block, never
    // end, or give other lines than pass 1 read.
    std::error_code ignored;
    const auto status = std::filesystem::status(file->path, ignored);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status))
        fatal(ctx, std::string(msg::kCantList) + file->path + std::string(msg::kNotARegularFile));
    // Listing the output into itself would never reach its end.
    if (host::same_file(file->path, ctx.options.asm_path))
        fatal(ctx, std::string(msg::kCantList) + file->path + std::string(msg::kIsTheOutputFile));
    auto reader = std::make_unique<host::TextReader>();
    if (!reader->open(file->path))
        fatal_open(ctx, file->path, reader->error() ? reader->error() : ENOENT);
    file->reader = std::move(reader);
    file->listed = true;
    write_title(ctx, file->path);
}

void write_endfile_marker(Context& ctx, const std::shared_ptr<SourceFile>& file) {
    if (listed_as_comment(ctx, *file)) {
        ctx.asm_file << "*\tEND\t" << file->path << '\n';
        return;
    }
    copy_source(ctx, *file, std::nullopt);
    file->reader.reset();
    if (file->link)
        write_title(ctx, file->link->path);
}

void write_line_marker(Context& ctx, const std::shared_ptr<SourceFile>& file, std::uint16_t n) {
    if (!ctx.options.source_listing) {
        ctx.asm_file << "*\tSTMT\t" << n << '\n';
        return;
    }
    if (file)
        copy_source(ctx, *file, n);
}

}  // namespace kgen
