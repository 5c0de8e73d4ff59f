// Where break and continue go: the labels of the innermost loop or switch, the stack depth
// each jump returns to, and whether a jump to each label was written (an unused label is not
// placed).
#pragma once

#include <optional>

namespace kfront {

class JumpTargets {
  public:
    // The targets of one loop or switch; what entering replaces and leaving takes back.
    struct Context {
        int break_label = 0;
        int continue_label = 0;
        int depth = 0;           // at the start of the loop or switch: what break releases
        int continue_depth = 0;  // at the start of the innermost loop: what continue releases
        bool break_used = false;
        bool continue_used = false;
    };

    // Enters a loop whose body begins at stack depth `depth`.
    Context enter_loop(int depth) {
        Context saved = current_;
        current_ = Context{};
        current_.depth = depth;
        current_.continue_depth = depth;
        return saved;
    }
    // A continue inside a switch still belongs to the enclosing loop, and must release every
    // block entered since that loop began.
    Context enter_switch(int depth) {
        Context saved = current_;
        current_ = Context{};
        current_.depth = depth;
        current_.continue_label = saved.continue_label;
        current_.continue_used = saved.continue_used;
        current_.continue_depth = saved.continue_depth;
        return saved;
    }
    void leave(Context saved, bool was_switch) {
        if (was_switch)
            saved.continue_used = current_.continue_used;
        current_ = saved;
    }

    void set_break_label(int label) { current_.break_label = label; }
    void set_continue_label(int label) { current_.continue_label = label; }
    bool break_used() const { return current_.break_used; }
    bool continue_used() const { return current_.continue_used; }
    void mark_break_used() { current_.break_used = true; }

    struct Jump {
        int label;
        int depth;  // the stack depth at the target
    };
    // The jump of a break or a continue, its label then counting as used; none outside every
    // loop (and, for break, every switch).
    std::optional<Jump> take_break() {
        if (current_.break_label == 0)
            return std::nullopt;
        current_.break_used = true;
        return Jump{current_.break_label, current_.depth};
    }
    std::optional<Jump> take_continue() {
        if (current_.continue_label == 0)
            return std::nullopt;
        current_.continue_used = true;
        return Jump{current_.continue_label, current_.continue_depth};
    }

  private:
    Context current_;
};

}  // namespace kfront
