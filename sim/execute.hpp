// Running the machine: instruction by instruction until the program stops or the cycle budget
// is used up.
#pragma once

#include <cstdint>

#include "sim/machine.hpp"

namespace ksim {

// Watches a run instruction by instruction (trace, profile); slower than a plain run.
class Observer {
  public:
    virtual ~Observer() = default;
    virtual void before(const Machine& machine) = 0;
    virtual void after(const Machine& machine) = 0;
};

// Executes one instruction at PC.
void step(Machine& machine);

// Runs until the program stops or `cycle_limit` cycles have gone by (0: no limit); the stop
// reason is then in machine.stop (CycleLimit when the budget ran out).
void run(Machine& machine, std::uint64_t cycle_limit, Observer* observer = nullptr);

// Puts the machine in its start state: registers as after reset, PC at `start`.
void reset(Machine& machine, std::uint16_t start);

}  // namespace ksim
