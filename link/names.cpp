/*
 * Keeps one entry per distinct name, with a list in order of creation beside the index so that
 * roll_back can undo the newest entries one by one.
 */
#include "link/names.hpp"

#include "link/messages.hpp"

namespace klink {

NameTable::NameTable()
    : free_(&intern(msg::kFreeName)),
      unused_(&intern(msg::kUnusedName)),
      any_(&intern(msg::kAnyName)) {}

NameEntry& NameTable::intern(std::string_view name) {
    if (NameEntry* found = find(name))
        return *found;
    NameEntry& entry = entries_.make();
    entry.text = std::string(name);
    order_.push_back(&entry);
    index_.emplace(std::string_view(entry.text), &entry);
    return entry;
}

NameEntry* NameTable::find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second;
}

void NameTable::roll_back(Snapshot snapshot) {
    while (order_.size() > snapshot) {
        // The index key is a view of the entry's text, so it must go before truncate destroys the
        // entry.
        index_.erase(std::string_view(order_.back()->text));
        order_.pop_back();
    }
    entries_.truncate(snapshot);
}

}  // namespace klink
