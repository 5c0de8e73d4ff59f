// The instruction trace: one line per executed instruction on a stream (standard error),
// with its address, bytes and disassembly and the registers after it.
#pragma once

#include <ostream>
#include <string>

#include "sim/disassemble.hpp"
#include "sim/execute.hpp"

namespace ksim {

// CC as the letters EFHINZVC, "." for each clear bit.
std::string condition_code_text(std::uint8_t cc);

// Writes one line per instruction, such as
// "1000  8E 12 34        LDX   #$1234           A=00 B=00 X=1234 Y=0000 U=0000 S=0000 DP=00
// CC=.F.I...."
class Tracer : public Observer {
  public:
    explicit Tracer(std::ostream& out) : out_(out) {}
    void before(const Machine& machine) override;
    void after(const Machine& machine) override;

  private:
    std::ostream& out_;
    std::uint16_t address_ = 0;
    std::string bytes_;
    Disassembly dis_;
};

}  // namespace ksim
