// The memory lists and the placing of a module's sections: reservations first, then free
// memory; absolute stretches are cut out exactly, relocatable sections take their length from
// the start of what they are given (a COMMON reservation is taken whole).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "link/model.hpp"

namespace klink {

struct LinkContext;

using BlockList = std::list<Block*>;

struct MemoryLists {
    Arena<Block> blocks;
    BlockList free;
    BlockList reserve;
    // Every block of every linked module, by first address; equal addresses keep their order.
    std::multimap<std::uint16_t, Block*> allocated;

    void allocate(Block& block) { allocated.emplace(block.first, &block); }
    std::vector<const Block*> allocated_in_order() const;
};

// Cuts first..last out of the block at `at`, which contains it: the block shrinks at its front or
// back, or is split in two with the part after the range placed right behind it. A block left
// without any address is removed.
void cut_range(LinkContext& ctx, BlockList& list, BlockList::iterator at, std::uint16_t first,
               std::uint16_t last);

// Carves every directive reservation out of free memory; a reservation that no free block holds
// ends the run.
void apply_reservations(LinkContext& ctx);

// Places every block of the current module (its list, in order).
void place_module(LinkContext& ctx);

// Whether a block needs no more than the found block offers.
bool fits(const Block& block, const Block& found);

}  // namespace klink
