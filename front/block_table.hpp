// The open blocks: for each, what it is (file, parameters, body, compound, struct or union
// body), its nesting level, the bytes of local storage it holds, and the symbol that headed the
// list when it opened, which closing it unwinds to. The pending parameter-name list of a
// function declarator is kept here too, since a block that opens stores it away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "front/diag.hpp"
#include "front/types.hpp"

namespace kfront {

inline constexpr std::size_t kBlockMax = 25;

enum BlockKind : std::uint8_t {
    kFileBlock = 1,
    kParamBlock = 2,
    kBodyBlock = 3,
    kCompoundBlock = 5,
    kStructBlock = 6,
    kUnionBlock = 7,
};

struct ParamName {
    Name name{};
    Symbol* symbol = nullptr;
};

class BlockTable {
  public:
    explicit BlockTable(Diagnostics& diag) : diag_(diag) {}
    BlockTable(const BlockTable&) = delete;
    BlockTable& operator=(const BlockTable&) = delete;

    // Opens a block above the current one; `list_head` is the head of the symbol list now.
    // Beyond kBlockMax fatal.
    void open(BlockKind kind, Symbol* list_head);
    // Closes the innermost block (there must be one) and restores the one around it.
    void close();

    bool none_open() const { return blocks_.empty(); }
    // The symbol list's head when the innermost (or the outermost) open block opened.
    Symbol* innermost_head() const { return blocks_.back().head; }
    Symbol* outermost_head() const { return blocks_.front().head; }
    BlockKind kind() const { return kind_; }
    int level() const { return level_; }
    int local_size() const { return local_size_; }
    void add_local(int bytes) { local_size_ += bytes; }

    // The pending parameter-name list, or null.
    std::vector<ParamName>* params() { return params_ ? &*params_ : nullptr; }
    bool has_params() const { return params_.has_value(); }
    void set_params(std::vector<ParamName> names) { params_ = std::move(names); }
    void drop_params() { params_.reset(); }

  private:
    struct Entry {
        BlockKind kind;
        std::uint8_t level;
        Symbol* head;
        int local_size;
        std::optional<std::vector<ParamName>> params;
    };

    Diagnostics& diag_;
    std::vector<Entry> blocks_;
    BlockKind kind_ = kFileBlock;
    int level_ = 0;
    int local_size_ = 0;
    std::optional<std::vector<ParamName>> params_;
};

}  // namespace kfront
