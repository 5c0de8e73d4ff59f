#include "asm/run.hpp"

#include <cstdio>
#include <new>

#include "asm/assembler.hpp"
#include "asm/command_line.hpp"
#include "asm/limits.hpp"

namespace kasm {

int run(int argc, char** argv, std::int32_t pass_lines_max) {
    try {
        CommandLine command_line = parse_command_line(argc, argv);
        command_line.pass_lines_max = pass_lines_max;
        Assembler assembler(std::move(command_line));
        assembler.set_date(date_string());
        assembler.print_banner();
        assembler.run_pass(1);
        assembler.run_pass(2);
        assembler.finish();
        return assembler.exit_status();
    } catch (const FatalExit& fatal) {
        return fatal.status;
    } catch (const std::bad_alloc&) {
        std::printf("  %s: %s\n", kProgramName, "not enough memory");
        std::fflush(stdout);
        return 1;
    }
}

}  // namespace kasm
