// The name table: one entry per distinct name (module, section and symbol names alike), so that
// an entry's identity stands for its name. Entries made since a snapshot can be dropped again,
// which is how an unneeded library module leaves no names behind.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "link/model.hpp"

namespace klink {

class NameTable {
  public:
    NameTable();

    // The entry for the name, made when the name is new.
    NameEntry& intern(std::string_view name);
    // The entry for the name, or nothing when the name has none.
    NameEntry* find(std::string_view name) const;

    NameEntry& free_entry() const { return *free_; }
    NameEntry& unused_entry() const { return *unused_; }
    NameEntry& any_entry() const { return *any_; }

    using Snapshot = std::size_t;
    Snapshot snapshot() const { return entries_.size(); }
    // Drops every entry made after the snapshot.
    void roll_back(Snapshot snapshot);

  private:
    Arena<NameEntry> entries_;
    std::deque<NameEntry*> order_;  // entries in the order they were made
    std::unordered_map<std::string_view, NameEntry*> index_;
    NameEntry* free_;
    NameEntry* unused_;
    NameEntry* any_;
};

}  // namespace klink
