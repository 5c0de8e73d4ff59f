// kfront: compiler pass 1, C source to intermediate code.
#include <iostream>
#include <string>
#include <vector>

#include "front/kfront.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    return kfront::run(args, std::cout, std::cerr);
}
