/*
 * Combines items in the output with the values of external symbols. add_reference gathers one
 * PendingEntry per address and must run before produce_item reaches that address, where the entry
 * is claimed and the item written. If symbols are missing, the entry joins the unresolved list and
 * the waiting list of each such symbol. complete later applies new definitions and rewrites the
 * items that lack nothing more.
 */
#include "link/references.hpp"

#include <algorithm>
#include <new>

#include "link/context.hpp"
#include "link/messages.hpp"

namespace klink {

namespace {

// Wraps modulo 10000 hex: 0001 minus 0002 gives FFFF.
std::uint16_t apply(std::uint16_t accumulated, const GlobalSymbol& definition, bool subtract) {
    return static_cast<std::uint16_t>(subtract ? accumulated - definition.value
                                               : accumulated + definition.value);
}

}  // namespace

objfmt::ProducedBytes write_item(LinkContext& ctx, objfmt::RelocKind kind, std::uint16_t value,
                                 std::uint32_t address) {
    objfmt::ProducedBytes bytes = objfmt::produce(kind, value, static_cast<std::uint16_t>(address));
    for (std::uint8_t i = 0; i < bytes.count; ++i)
        ctx.put_byte(address + i, bytes.byte[i]);
    return bytes;
}

void References::add_reference(LinkContext& ctx, std::uint16_t address, NameEntry& symbol,
                               bool subtract) {
    try {
        // One lookup finds or makes the slot. Entries live in a deque that only grows at its end,
        // so the pointers to them stay valid.
        auto [it, made] = pending_.try_emplace(address, nullptr);
        if (made) {
            PendingEntry& entry = storage_.emplace_back();
            entry.address = address;
            entry.module = ctx.module.name;
            it->second = &entry;
        }
        PendingEntry& entry = *it->second;
        if (symbol.definition != nullptr) {
            entry.accumulated = apply(entry.accumulated, *symbol.definition, subtract);
            return;
        }
        new_unresolved = true;
        entry.references.push_back({subtract, &symbol});
    } catch (const std::bad_alloc&) {
        ctx.report.fatal(msg::kNoMemoryReferences);
    }
}

void References::make_unresolved(PendingEntry& entry) {
    entry.unresolved = true;
    entry.sequence = next_sequence_++;
    entry.position = unresolved_.insert(unresolved_.end(), &entry);
    for (const OpenReference& ref : entry.references) {
        ++ref.symbol->open_references;
        ref.symbol->waiting.push_back(&entry);
    }
}

void References::produce_item(LinkContext& ctx, objfmt::RelocKind kind, std::uint16_t value) {
    std::uint32_t at = ctx.location;
    // The range is checked before narrowing, as location 10000 would otherwise match an entry at
    // 0000.
    auto it =
        at < kAddressSpaceSize ? pending_.find(static_cast<std::uint16_t>(at)) : pending_.end();
    if (it != pending_.end()) {
        PendingEntry& entry = *it->second;
        // An entry serves one item; a later item at the same address does not see it.
        pending_.erase(it);
        value = static_cast<std::uint16_t>(value + entry.accumulated);
        if (!entry.references.empty()) {
            // From here on accumulated includes the item's own value, so complete has only the
            // missing symbols to apply.
            entry.accumulated = value;
            entry.kind = kind;
            try {
                make_unresolved(entry);
            } catch (const std::bad_alloc&) {
                ctx.report.fatal(msg::kNoMemoryReferences);
            }
        }
    }
    objfmt::ProducedBytes bytes = write_item(ctx, kind, value, at);
    if (at + bytes.count > kAddressSpaceSize)
        ctx.section_past_top();
    ctx.location = at + bytes.advance;
}

void References::complete(LinkContext& ctx, const std::vector<NameEntry*>& defined_names) {
    // Only entries that wait for one of the names just defined can have become complete.
    ++visit_;
    std::vector<PendingEntry*> completed;
    for (NameEntry* name : defined_names) {
        for (PendingEntry* entry : name->waiting) {
            // An entry is listed once per reference, so it can turn up several times; the first
            // visit already applies every symbol defined by now.
            if (!entry->unresolved || entry->visit == visit_)
                continue;
            entry->visit = visit_;
            auto& refs = entry->references;
            auto open = std::remove_if(refs.begin(), refs.end(), [&](const OpenReference& ref) {
                if (ref.symbol->definition == nullptr)
                    return false;
                entry->accumulated =
                    apply(entry->accumulated, *ref.symbol->definition, ref.subtract);
                --ref.symbol->open_references;
                return true;
            });
            refs.erase(open, refs.end());
            if (refs.empty())
                completed.push_back(entry);
        }
        name->waiting.clear();
    }
    // Entries were gathered by name; sorting by sequence restores the order of the unresolved
    // list.
    std::sort(completed.begin(), completed.end(), [](const PendingEntry* a, const PendingEntry* b) {
        return a->sequence < b->sequence;
    });
    for (PendingEntry* entry : completed) {
        // The location is not put back afterwards: it stays at the last item rewritten.
        ctx.location = entry->address;
        write_item(ctx, entry->kind, entry->accumulated, entry->address);
        entry->unresolved = false;
        unresolved_.erase(entry->position);
    }
}

}  // namespace klink
