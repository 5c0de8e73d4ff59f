// ksim: runs an absolute 6809 image with the I/O page of the toolchain's simulator.
#include <iostream>
#include <string>
#include <vector>

#include "sim/session.hpp"

int main(int argc, char** argv) {
    // A message or trace line on standard error does not flush the program's output first:
    // the C library under the streams decides when that goes out, as for any program.
    std::cerr.tie(nullptr);
    return ksim::run(std::vector<std::string>(argv, argv + argc), std::cin, std::cout, std::cerr);
}
