// kdrive: sorts its command line by extension and runs kfront, kgen, kasm and klink on it.
#include <iostream>
#include <string>
#include <vector>

#include "driver/run.hpp"

int main(int argc, char** argv) {
    return kdrive::run(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
