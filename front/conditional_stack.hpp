// The open conditionals (#if, #ifdef, #ifndef) and whether each leaves its lines in. The
// bottom entry stands for the file outside every conditional and is always on.
#pragma once

#include <cstddef>
#include <vector>

namespace kfront {

inline constexpr std::size_t kConditionalMax = 20;

class ConditionalStack {
  public:
    // The current lines are read (not left out by a conditional).
    bool active() const { return active_.back(); }
    bool any_open() const { return active_.size() > 1; }
    bool full() const { return active_.size() - 1 >= kConditionalMax; }
    void open(bool lines_active) { active_.push_back(lines_active); }
    // #else: the lines are read when they were not before and the enclosing ones are.
    void flip() {
        bool enclosing = active_[active_.size() - 2];
        active_.back() = !active_.back() && enclosing;
    }
    void close() { active_.pop_back(); }

  private:
    std::vector<bool> active_{true};
};

}  // namespace kfront
