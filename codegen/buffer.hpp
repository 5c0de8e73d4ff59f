// The instruction buffer: holds back the newest line records so that the peephole rules can
// rewrite them and long branches can be shortened, then writes them out oldest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "codegen/line.hpp"

namespace kgen {

struct Context;

// What the buffer needs from the run: the size of an instruction, the writing out of a record,
// and the end of the run on a record it cannot handle.
class LineSink {
  public:
    // The size in bytes of an instruction in its addressing mode (fatal when it is not allowed).
    virtual int size_of(const Line& line) = 0;
    // Writes the record's text and counts its bytes in the program total.
    virtual void write(const Line& line) = 0;
    // Ends the run with a fatal message, without writing out the buffer first.
    [[noreturn]] virtual void fail(std::string_view message) = 0;

  protected:
    ~LineSink() = default;
};

inline constexpr std::size_t kBufferRecords = 100;
inline constexpr std::size_t kHoldRecords = 30;

// What the held load or store through U becomes when U's life ends: the instruction that
// formed U takes the access over.
enum class HoldKind : std::uint8_t {
    None,
    ImmediateAddress,   // LDU #addr: extended at addr plus the offset
    ExtendedPointer,    // LDU ptr: indirect through ptr
    IndexedPointer,     // LDU n,S or n,U: indirect through that slot
    AccumulatorOffset,  // LEAU D,U: the access through D,U
    ConstantOffset,     // LEAU n,U: indexed at n plus the offset
};

class Buffer {
  public:
    explicit Buffer(LineSink& sink) : sink_(sink) {}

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
    // Peephole rules, named for what they do to the newest records.
    bool drop_unreachable();
    void drop_branch_to_next_label();
    void drop_oldest_branch_to_next();
    void invert_branch_over_jump();
    bool drop_reload_of_pushed_u();
    void drop_test_after_flag_setter();
    void drop_compare_after_d_setter();
    void merge_load_into_indirect_use();
    void fold_constant_addition();
    void merge_call_with_stack_release();
    bool start_hold_after_leau();
    bool start_hold_after_ldu();
    void clear_instead_of_loading_zero();
    void drop_repeated_clra();
    void shorten_branches();
    void shorten(Line& branch);
    void hold(Line line);
    void replay();
    void merge_held_pair();

    LineSink& sink_;
    std::deque<Line> ring_;
    std::vector<Line> held_;
    HoldKind hold_kind_ = HoldKind::None;
    bool unreachable_ = false;
    bool writing_out_ = false;
};

// The size in bytes of an instruction in its addressing mode (fatal when the mode is not allowed).
int instruction_size(Context& ctx, const Line& line);
// Writes the text of a line record to the assembly file.
void write_line(Context& ctx, const Line& line);

}  // namespace kgen
