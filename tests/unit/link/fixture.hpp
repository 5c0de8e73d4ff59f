// A link context whose standard output, standard error and map are strings.
#pragma once

#include <sstream>
#include <string>

#include "link/context.hpp"

namespace klink::testing {

// ctx is built from out and err, so both must stay declared above it.
struct TestLink {
    std::ostringstream out;
    std::ostringstream err;
    std::ostringstream map;
    std::ostringstream image;
    LinkContext ctx{out, err};

    TestLink() { ctx.output.attach(&image); }
    void with_map() { ctx.report.attach_map(&map); }

    // Appends to the free list, so the order of the calls is the order in which the list is
    // searched and printed. The block carries the name table's free entry as both name and module.
    // The context makes the block; the caller gets only a reference.
    Block& free_block(std::uint16_t first, std::uint16_t last) {
        Block& block = ctx.make_block();
        block.first = block.base = first;
        block.last = last;
        block.name = block.module = &ctx.names.free_entry();
        ctx.memory.free.push_back(&block);
        return block;
    }
    // The module is not set here; a test that needs a reservation for one module sets it on the
    // returned block.
    Block& reservation(std::uint16_t first, std::uint16_t last, BlockKind kind, NameEntry* name = nullptr,
                       bool common = false) {
        Block& block = ctx.make_block();
        block.first = block.base = first;
        block.last = last;
        block.kind = kind;
        block.name = name;
        block.common = common;
        ctx.memory.reserve.push_back(&block);
        return block;
    }
    // A block of the current module.
    Block& section(BlockKind kind, std::uint16_t first, std::uint16_t last, NameEntry* name = nullptr,
                   bool common = false) {
        Block& block = ctx.make_block();
        block.first = first;
        block.last = last;
        block.kind = kind;
        block.name = name;
        block.common = common;
        // The module name is copied at this moment, so a test has to set ctx.module.name before it
        // adds sections.
        block.module = ctx.module.name;
        ctx.module.blocks.push_back(&block);
        return block;
    }
    std::string ranges(const BlockList& list) const {
        std::string text;
        for (const Block* block : list) {
            // One range takes ten characters and the closing zero, so 16 bytes are enough.
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%04X-%04X ", block->first, block->last);
            text += buffer;
        }
        return text;
    }
};

}  // namespace klink::testing
