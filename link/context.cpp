/*
 * Gives the linker's run state its guarded operations: section displacements, image bytes kept
 * within the 64K address space, and allocations that turn bad_alloc into a fatal report.
 */
#include "link/context.hpp"

#include <new>

#include "link/messages.hpp"

namespace klink {

std::uint16_t LinkContext::displacement(std::uint8_t section) const {
    // A section number beyond the module's table gives 0 instead of an access outside it.
    if (section == objfmt::kSectionAbsolute || section >= module.sections.size())
        return 0;
    const Block* block = module.sections[section];
    return block == nullptr ? 0 : block->base;
}

void LinkContext::put_byte(std::uint32_t address, std::uint8_t value) {
    // Checked before the cast, which would wrap 0x10000 round to address 0.
    if (address < kAddressSpaceSize)
        output.put_byte(static_cast<std::uint16_t>(address), value);
}

void LinkContext::section_past_top() {
    if (module.past_top_reported)
        return;
    module.past_top_reported = true;
    std::string message(msg::kPastTop1);
    message += module.name != nullptr ? module.name->text : std::string();
    message += msg::kPastTop2;
    message += current_file;
    report.error(message);
}

GlobalSymbol& LinkContext::make_symbol() {
    try {
        return symbol_store.make();
    } catch (const std::bad_alloc&) {
        // fatal() ends the run, so no reference has to be returned on this path.
        report.fatal(msg::kNoMemorySymbols);
    }
}

Block& LinkContext::make_block() {
    try {
        return memory.blocks.make();
    } catch (const std::bad_alloc&) {
        report.fatal(msg::kNoMemoryBlocks);
    }
}

NameEntry& LinkContext::intern(std::string_view name) {
    try {
        return names.intern(name);
    } catch (const std::bad_alloc&) {
        report.fatal(msg::kNoMemoryNames);
    }
}

}  // namespace klink
