// The case labels and the default label of the innermost switch, for its case table.
#pragma once

#include <utility>
#include <vector>

#include "front/emitter.hpp"

namespace kfront {

class SwitchCases {
  public:
    // What a switch replaces when it begins, and takes back when it ends.
    struct Context {
        bool active = false;
        std::vector<Emitter::CaseEntry> cases;  // oldest first
        int default_label = 0;
    };

    Context enter() {
        Context saved = std::move(current_);
        current_ = Context{};
        current_.active = true;
        return saved;
    }
    void leave(Context saved) { current_ = std::move(saved); }

    // Inside a switch (case and default labels belong to it).
    bool active() const { return current_.active; }
    bool has_case(int value) const {
        for (const auto& c : current_.cases)
            if (c.value == value)
                return true;
        return false;
    }
    void add_case(int value, int label) { current_.cases.push_back({value, label}); }
    int default_label() const { return current_.default_label; }
    void set_default_label(int label) { current_.default_label = label; }
    std::vector<Emitter::CaseEntry> newest_first() const {
        return std::vector<Emitter::CaseEntry>(current_.cases.rbegin(), current_.cases.rend());
    }

  private:
    Context current_;
};

}  // namespace kfront
