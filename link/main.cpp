// klink: links relocatable object modules and library modules into an absolute S-record image.
#include <iostream>
#include <string>
#include <vector>

#include "link/session.hpp"

int main(int argc, char** argv) {
    return klink::run(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
