// kasm: the two-pass 6809 assembler.
#include "asm/run.hpp"

int main(int argc, char** argv) { return kasm::run(argc, argv); }
