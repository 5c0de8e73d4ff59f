// The program's standard streams as the I/O page sees them.
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "sim/machine.hpp"

namespace ksim {

class ConsoleIo : public Io {
  public:
    // Byte by byte through the stream buffers: this is the program's console, as fast as the
    // C library's own character calls; a failed write is the program's concern, not ksim's.
    ConsoleIo(std::istream& in, std::ostream& out) : in_(*in.rdbuf()), out_(*out.rdbuf()) {}
    void put(std::uint8_t byte) override { out_.sputc(static_cast<char>(byte)); }
    int get() override {
        std::streambuf::int_type c = in_.sbumpc();
        return c == std::streambuf::traits_type::eof() ? -1 : static_cast<int>(c);
    }
    bool at_end() override { return in_.sgetc() == std::streambuf::traits_type::eof(); }

  private:
    std::streambuf& in_;
    std::streambuf& out_;
};

}  // namespace ksim
