// kasm: the two-pass 6809 assembler.
#include <iostream>
#include <string>
#include <vector>

#include "asm/run.hpp"

int main(int argc, char** argv) {
    return kasm::run(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
