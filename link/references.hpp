// External references: pending entries wait for the item at their address, unresolved entries
// wait for their symbols. Producing an item applies what is known and writes the bytes; an item
// whose symbols are still missing is written with the partial value and written again, complete,
// when a later module defines them.
#pragma once

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "link/model.hpp"
#include "objfmt/records.hpp"

namespace klink {

struct LinkContext;

struct OpenReference {
    bool subtract = false;
    NameEntry* symbol = nullptr;
};

struct PendingEntry {
    std::uint16_t address = 0;
    std::uint16_t accumulated = 0;
    objfmt::RelocKind kind = objfmt::RelocKind::Word;
    std::vector<OpenReference> references;
    NameEntry* module = nullptr;  // the module whose records made the entry
    bool unresolved = false;      // on the unresolved list
    std::uint64_t sequence = 0;   // place on the unresolved list
    std::uint64_t visit = 0;
    std::list<PendingEntry*>::iterator position;
};

class References {
  public:
    // An external reference record: the item at `address` uses `symbol`.
    void add_reference(LinkContext& ctx, std::uint16_t address, NameEntry& symbol, bool subtract);
    // Produces an item of `kind` with `value` at the current location and advances it; an item
    // that does not end by FFFF is reported.
    void produce_item(LinkContext& ctx, objfmt::RelocKind kind, std::uint16_t value);
    // Completes the unresolved entries whose symbols are now all defined, given the names that
    // the module just read defined; their bytes are written again in list order.
    void complete(LinkContext& ctx, const std::vector<NameEntry*>& defined_names);

    bool new_unresolved = false;
    const std::list<PendingEntry*>& unresolved() const { return unresolved_; }

  private:
    void make_unresolved(PendingEntry& entry);

    std::deque<PendingEntry> storage_;
    std::unordered_map<std::uint16_t, PendingEntry*> pending_;
    std::list<PendingEntry*> unresolved_;
    std::uint64_t next_sequence_ = 0;
    std::uint64_t visit_ = 0;
};

// Writes the bytes of an item of `kind` with its final value at `address` (bytes past FFFF are
// dropped); returns the bytes, their count and how far the location moves.
objfmt::ProducedBytes write_item(LinkContext& ctx, objfmt::RelocKind kind, std::uint16_t value,
                                 std::uint32_t address);

}  // namespace klink
