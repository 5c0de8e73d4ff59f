// icwrite DESCRIPTION BODYFILE DECLFILE: builds intermediate code files for kgen's test cases.
#include <fstream>
#include <iostream>
#include <sstream>

#include "icwrite.hpp"

// Exits with 2 on any reported failure and 0 on success.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: icwrite description body-file declaration-file\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "icwrite: can't read " << argv[1] << "\n";
        return 2;
    }
    std::stringstream text;
    // The description is read in full before the output files are opened, so an unreadable one
    // leaves existing files untouched. They are binary because the records are raw bytes.
    text << in.rdbuf();
    std::ofstream body(argv[2], std::ios::binary), decl(argv[3], std::ios::binary);
    std::string error;
    if (!ictest::write_intermediate(text.str(), body, decl, error)) {
        std::cerr << "icwrite: " << argv[1] << ": " << error << "\n";
        return 2;
    }
    return 0;
}
