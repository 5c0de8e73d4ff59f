// The instruction buffer: holds back the newest line records so that the peephole rules can
// rewrite them and long branches can be shortened, then writes them out oldest first.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "codegen/line.hpp"

namespace kgen {

struct Context;

inline constexpr std::size_t kBufferRecords = 100;
inline constexpr std::size_t kHoldRecords = 30;

class Buffer {
public:
    explicit Buffer(Context& ctx) : ctx_(ctx) {}

    // Enters a line record (instruction, label definition, directive or queued item).
    void enter(Line line);
    // Writes out every record (at the end, and before a fatal message).
    void flush_all();
    bool writing_out() const { return writing_out_; }

private:
    void enter_normally(Line line);
    void apply_rules();
    void remove_newest() { ring_.pop_back(); }
    void write_oldest();
    void write_out_sized_zero();
    bool branch_to_next(std::size_t index) const;
    void rule_branch_to_next_oldest();
    bool rule_branch_over_jump();
    void rule_drop_test();
    void rule_drop_compare();
    void rule_fold_indexed_load();
    void rule_fold_constant();
    void rule_merge_routine();
    bool rule_start_hold_lea();
    bool rule_start_hold_ldu();
    void rule_clear();
    void branch_check();
    void shorten(Line& branch);
    void hold(Line line);
    void replay();
    void merge_held_pair();

    Context& ctx_;
    std::deque<Line> ring_;
    std::vector<Line> held_;
    int hold_kind_ = 0;  // 0: not holding
    bool unreachable_ = false;
    bool writing_out_ = false;
};

// The size in bytes of an instruction in its addressing mode (fatal when the mode is not allowed).
int instruction_size(Context& ctx, const Line& line);
// Writes the text of a line record to the assembly file.
void write_line(Context& ctx, const Line& line);

}  // namespace kgen
