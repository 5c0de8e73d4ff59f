/*
 * Hands out address ranges by cutting them from lists of blocks. apply_reservations must run
 * before place_module, because it takes the reserved ranges out of the free list that sections
 * fall back on. For each section, find_memory tries the matching reservations and then free
 * memory, taking the first block that fits, and place_block adds the resulting displacement to the
 * section's symbols. Ranges include both end addresses, and address arithmetic wraps at sixteen
 * bits.
 */
#include "link/memory.hpp"

#include <algorithm>

#include "link/context.hpp"
#include "link/map_format.hpp"
#include "link/messages.hpp"

namespace klink {

std::vector<const Block*> MemoryLists::allocated_in_order() const {
    std::vector<const Block*> blocks;
    blocks.reserve(allocated.size());
    for (const auto& [first, block] : allocated)
        blocks.push_back(block);
    return blocks;
}

void cut_range(LinkContext& ctx, BlockList& list, BlockList::iterator at, std::uint16_t first,
               std::uint16_t last) {
    Block& holder = **at;
    if (holder.first == first) {
        if (holder.last == last) {
            list.erase(at);  // used up exactly
            return;
        }
        // Cutting 0000-00FF from 0000-FFFF leaves 0100-FFFF. The sum cannot wrap, since
        // holder.last lies above last here.
        holder.first = static_cast<std::uint16_t>(last + 1);
    } else if (holder.last == last) {
        holder.last = static_cast<std::uint16_t>(first - 1);
    } else {
        // A range in the middle needs a second block: cutting 1000-1FFF from 0000-FFFF leaves
        // 0000-0FFF and makes 2000-FFFF. The holder's old end must be copied before it is
        // shortened.
        Block& after = ctx.make_block();
        after.first = after.base = static_cast<std::uint16_t>(last + 1);
        after.last = holder.last;
        after.kind = holder.kind;
        after.name = holder.name;
        after.common = holder.common;
        after.module = holder.module;
        holder.last = static_cast<std::uint16_t>(first - 1);
        list.insert(std::next(at), &after);
    }
}

namespace {

bool contains(const Block& holder, std::uint16_t first, std::uint16_t last) {
    return holder.first <= first && last <= holder.last;
}

[[noreturn]] void reservation_not_free(LinkContext& ctx, const Block& reservation) {
    ctx.out() << '\n'
              << msg::kErrorHeading << msg::kSectionLabel << section_description(reservation)
              << msg::kModuleLabel << module_column(reservation.module) << msg::kReservationNotFree1
              << msg::kReservationNotFree2;
    ctx.report.stop(kExitFatal);
}

}  // namespace

void apply_reservations(LinkContext& ctx) {
    for (const Block* reservation : ctx.memory.reserve) {
        auto& free = ctx.memory.free;
        // One free block must hold the whole reservation. After 1000-1FFF is carved out, a
        // reservation of 1800-27FF finds no holder and ends the run.
        auto holder = std::find_if(free.begin(), free.end(), [&](const Block* block) {
            return contains(*block, reservation->first, reservation->last);
        });
        if (holder == free.end())
            reservation_not_free(ctx, *reservation);
        cut_range(ctx, free, holder, reservation->first, reservation->last);
    }
}

bool fits(const Block& block, const Block& found) {
    if (!block.relocatable())
        return block.first <= block.last && found.first <= found.last &&
               contains(found, block.first, block.last);
    if (!block.sized)
        return true;  // a section without bytes needs no memory
    // Spans are lengths less one, so the full range 0000-FFFF compares as FFFF where its length
    // would wrap to 0. An empty block has first above last and is refused before its span is read.
    return found.first <= found.last && block.span() <= found.span();
}

namespace {

bool is_candidate(const LinkContext& ctx, const Block& reservation, const Block& block) {
    // A reservation for the current module takes any of its sections; otherwise kind, COMMON mark
    // and name must agree, with the any entry matching every name.
    if (reservation.module != nullptr && reservation.module == ctx.module.name)
        return true;
    return reservation.kind == block.kind && reservation.common == block.common &&
           (reservation.name == block.name || reservation.name == &ctx.names.any_entry());
}

void print_lists_for_failure(LinkContext& ctx) {
    if (!ctx.options.verbose)
        return;
    const NameEntry& free_entry = ctx.names.free_entry();
    const auto& lists = ctx.memory;
    print_titled_list(ctx.out(), msg::kFreeListTitle,
                      std::vector<const Block*>(lists.free.begin(), lists.free.end()), free_entry);
    print_titled_list(ctx.out(), msg::kReserveListTitle,
                      std::vector<const Block*>(lists.reserve.begin(), lists.reserve.end()),
                      free_entry);
    print_titled_list(ctx.out(), msg::kAllocatedListTitle, lists.allocated_in_order(), free_entry);
    print_titled_list(ctx.out(), msg::kModuleListTitle,
                      std::vector<const Block*>(ctx.module.blocks.begin(), ctx.module.blocks.end()),
                      free_entry);
}

[[noreturn]] void placing_failed(LinkContext& ctx, const Block& block, std::string_view line1,
                                 std::string_view line2) {
    ctx.out() << '\n'
              << msg::kErrorHeading << msg::kSectionLabel << section_description(block)
              << msg::kModuleLabel << ctx.module.name->text << '\n'
              << line1 << line2 << ctx.current_file << '\n';
    print_lists_for_failure(ctx);
    ctx.report.stop(kExitFatal);
}

void take_for_section(BlockList& list, BlockList::iterator at, Block& section) {
    Block& found = **at;
    std::uint16_t new_first = found.first;
    // An unsized section still has its default first address 1, which is no real start, so the
    // displacement is counted from 0.
    std::uint16_t old_first = section.sized ? section.first : 0;
    if (found.common) {
        section.last = found.last;
        list.erase(at);
    } else if (!section.sized) {
        // Ends one below its start, so the length is 0 and `found` keeps all its memory.
        section.last = static_cast<std::uint16_t>(new_first - 1);
    } else {
        std::uint16_t span = section.span();
        section.last = static_cast<std::uint16_t>(new_first + span);
        // Equal spans use the block up; moving its start instead would put it past its end.
        if (span == found.span())
            list.erase(at);
        else
            found.first = static_cast<std::uint16_t>(found.first + span + 1);
    }
    section.first = new_first;
    // A section 0010-002F given 2000-2FFF becomes 2000-201F with displacement 1FF0, and the block
    // keeps 2020-2FFF. A symbol at 0015 then moves to 2005.
    section.base = static_cast<std::uint16_t>(new_first - old_first);
}

void take(LinkContext& ctx, BlockList& list, BlockList::iterator at, Block& block) {
    if (block.relocatable()) {
        take_for_section(list, at, block);
    } else {
        cut_range(ctx, list, at, block.first, block.last);
        block.base = 0;
    }
}

// Finds the memory for one block and takes it; false when neither list holds any.
bool find_memory(LinkContext& ctx, Block& block) {
    bool candidate_seen = false;
    auto& reserve = ctx.memory.reserve;
    for (auto it = reserve.begin(); it != reserve.end(); ++it) {
        if (!is_candidate(ctx, **it, block))
            continue;
        candidate_seen = true;
        if (fits(block, **it)) {
            // `take` may erase the list element, so the loop must not step `it` afterwards.
            take(ctx, reserve, it, block);
            return true;
        }
    }
    // A matching reservation that is too small ends the run; free memory is not tried in its
    // place.
    if (candidate_seen)
        placing_failed(ctx, block, msg::kTooSmall1, msg::kTooSmall2);
    auto& free = ctx.memory.free;
    for (auto it = free.begin(); it != free.end(); ++it) {
        if (fits(block, **it)) {
            take(ctx, free, it, block);
            return true;
        }
    }
    return false;
}

void place_block(LinkContext& ctx, Block& block) {
    // An absolute section that no extent record sized holds nothing to place.
    if (!block.relocatable() && !block.sized)
        return;
    if (!find_memory(ctx, block)) {
        if (block.relocatable())
            placing_failed(ctx, block, msg::kCantFind1, msg::kCantFind2);
        // An absolute stretch keeps its addresses and the link goes on, so that finish_link can
        // find it by this kind and count the error.
        block.kind = BlockKind::Unplaced;
        block.base = 0;
    }
    for (GlobalSymbol* symbol : block.symbols)
        symbol->value = static_cast<std::uint16_t>(symbol->value + block.base);
    if (block.kind == BlockKind::Bsct && block.last > 0x00FF)
        ctx.out() << msg::kWarningHeading << msg::kBsctWarning1 << ctx.current_file
                  << msg::kBsctWarning2;
    // Sorted after the displacement is added, because wrapping can change the order. Symbols of
    // equal value keep their order.
    std::stable_sort(
        block.symbols.begin(), block.symbols.end(),
        [](const GlobalSymbol* a, const GlobalSymbol* b) { return a->value < b->value; });
}

}  // namespace

void place_module(LinkContext& ctx) {
    for (Block* block : ctx.module.blocks)
        place_block(ctx, *block);
    // These values are absolute, so no displacement is added. The clear below keeps another call
    // from listing them again.
    for (GlobalSymbol* symbol : ctx.module.absolute_symbols)
        ctx.system_symbols.push_back(symbol);
    ctx.module.absolute_symbols.clear();
}

}  // namespace klink
