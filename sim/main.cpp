// ksim: runs an absolute 6809 image with the I/O page of the toolchain's simulator.
#include <cstdio>
#include <string>
#include <vector>

#include "sim/session.hpp"

int main(int argc, char** argv) {
    ksim::Session session(stdin, stdout, stderr);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!session.read_options(arguments)) return session.status();
    if (!session.load_image()) return session.status();
    if (!session.load_map()) return session.status();
    session.run();
    session.report();
    return session.status();
}
