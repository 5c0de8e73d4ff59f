// The program's standard streams as the I/O page sees them.
#pragma once

#include <cstdio>

#include "sim/machine.hpp"

namespace ksim {

class ConsoleIo : public Io {
public:
    ConsoleIo(std::FILE* in, std::FILE* out) : in_(in), out_(out) {}
    void put(std::uint8_t byte) override { std::fputc(byte, out_); }
    int get() override {
        int c = std::fgetc(in_);
        return c == EOF ? -1 : c;
    }
    bool at_end() override {
        int c = std::fgetc(in_);
        if (c == EOF) return true;
        std::ungetc(c, in_);
        return false;
    }

private:
    std::FILE* in_;
    std::FILE* out_;
};

}  // namespace ksim
