/*
 * Hands kgen::run the words after the program name and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "codegen/kgen.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return kgen::run(args, std::cout, std::cerr);
}
