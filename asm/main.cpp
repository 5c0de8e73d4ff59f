// kasm: the two-pass 6809 assembler.
#include <cstdio>
#include <new>

#include "asm/assembler.hpp"
#include "asm/command_line.hpp"
#include "asm/limits.hpp"

int main(int argc, char** argv) {
    try {
        kasm::CommandLine command_line = kasm::parse_command_line(argc, argv);
        kasm::Assembler assembler(std::move(command_line));
        assembler.set_date(kasm::date_string());
        assembler.print_banner();
        assembler.run_pass(1);
        assembler.run_pass(2);
        assembler.finish();
        return assembler.exit_status();
    } catch (const std::bad_alloc&) {
        std::printf("  %s: %s\n", kasm::kProgramName, "not enough memory");
        return 1;
    }
}
