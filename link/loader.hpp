// Reading modules: the name and header part (sections, extents, global definitions), the
// placing of the module's sections, the data part (bytes, relocation items, external
// references, entry items) and the end of the module. User modules are always linked; library
// modules only when the selection rule asks for them.
#pragma once

#include "link/context.hpp"
#include "link/records_in.hpp"

namespace klink {

// The module name and the header part; absolute symbols are attached to their ASCT blocks.
void read_module_header(LinkContext& ctx, RecordSource& records);
// Whether a library module whose header was read defines a symbol that an unresolved
// reference needs.
bool module_needed(const LinkContext& ctx);
// Places the module read so far, reads its data part and ends it.
void link_module_rest(LinkContext& ctx, RecordSource& records);
// Skips the data part of an unneeded library module and forgets everything it made since the
// snapshot (taken before its header was read).
struct LoadSnapshot {
    NameTable::Snapshot names;
    std::size_t symbols;
    std::size_t blocks;
};
LoadSnapshot take_snapshot(const LinkContext& ctx);
void discard_module(LinkContext& ctx, RecordSource& records, const LoadSnapshot& snapshot);

// Every module of every user input file.
void load_user_files(LinkContext& ctx);
// The library files, while unresolved references remain.
void search_libraries(LinkContext& ctx);

}  // namespace klink
