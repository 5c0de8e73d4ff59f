// icdump FILE...: prints intermediate code files in readable form, one record per line.
#include <fstream>
#include <iostream>

#include "host/files.hpp"
#include "icode/dump.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: icdump file...\n";
        return 1;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << "icdump: can't open " << argv[i] << "\n";
            status = 1;
            continue;
        }
        if (argc > 2)
            std::cout << "== " << argv[i] << '\n';
        if (!icode::dump(in, std::cout))
            status = 1;
    }
    return status;
}
