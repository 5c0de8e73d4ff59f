// The linker's records: name-table entries, global symbols and memory blocks. Blocks describe
// free memory, reservations and the sections of modules alike.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace klink {

struct GlobalSymbol;
struct PendingEntry;

struct NameEntry {
    std::string text;
    GlobalSymbol* definition = nullptr;
    // Open references to this name held by entries of the unresolved list, and those entries
    // (an entry may appear more than once; completed entries are skipped when read).
    std::uint32_t open_references = 0;
    std::vector<PendingEntry*> waiting;
};

struct GlobalSymbol {
    NameEntry* name = nullptr;
    std::uint16_t value = 0;  // section-relative until the section is placed
    bool multiply_defined = false;
    NameEntry* module = nullptr;  // the module that defined it; none for DEFINE
};

enum class BlockKind : std::uint8_t {
    Asct = 0,
    Dsct = 1,
    Psct = 2,
    Bsct = 3,
    Free = 5,      // free memory or a MODULE reservation
    Unplaced = 6,  // an absolute stretch that no free or reserved memory held
};

struct Block {
    std::uint16_t first = 1;
    std::uint16_t last = 0;
    std::uint16_t base = 0;  // a placed section's displacement
    BlockKind kind = BlockKind::Asct;
    NameEntry* name = nullptr;
    bool common = false;
    NameEntry* module = nullptr;
    std::vector<GlobalSymbol*> symbols;
    // A section without any extent record: it has no bytes (first 1, last 0 until placed).
    bool sized = true;

    std::uint16_t span() const { return static_cast<std::uint16_t>(last - first); }
    std::uint16_t length() const { return static_cast<std::uint16_t>(last - first + 1); }
    bool relocatable() const { return kind != BlockKind::Asct && kind != BlockKind::Unplaced; }
};

// Storage whose elements never move; the newest elements can be dropped again.
template <typename T>
class Arena {
  public:
    T& make() { return items_.emplace_back(); }
    std::size_t size() const { return items_.size(); }
    void truncate(std::size_t count) {
        while (items_.size() > count)
            items_.pop_back();
    }

  private:
    std::deque<T> items_;
};

}  // namespace klink
