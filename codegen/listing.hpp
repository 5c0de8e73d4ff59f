// The C source in the assembly comments: FILE, ENDFILE and LINE markers, queued when their
// records are read and turned into NAM, TTL, INFILE, END, STMT and "* " lines when written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kgen {

struct Context;
struct SourceFile;

void queue_file(Context& ctx, const std::string& path);
void queue_endfile(Context& ctx);
void queue_line(Context& ctx, std::uint16_t line_number);

void write_file_marker(Context& ctx, const std::shared_ptr<SourceFile>& file);
void write_endfile_marker(Context& ctx, const std::shared_ptr<SourceFile>& file);
void write_line_marker(Context& ctx, const std::shared_ptr<SourceFile>& file, std::uint16_t n);

// The module name for NAM: the last path component, cut at the first '.' and at 8 characters.
std::string module_name(const std::string& path);

}  // namespace kgen
