#include "asm/run.hpp"

#include <cstdio>
#include <new>

#include "asm/assembler.hpp"
#include "asm/command_line.hpp"
#include "asm/limits.hpp"
#include "asm/output_file.hpp"

namespace kasm {

// A run that fails leaves no object file behind (a later step or make would take it for a
// good one); the listing, which shows the errors, is kept when the assembly ran to its end.
int run(int argc, char** argv, std::int32_t pass_lines_max) {
    Outputs outputs;
    try {
        CommandLine command_line = parse_command_line(argc, argv);
        command_line.pass_lines_max = pass_lines_max;
        open_outputs(command_line, outputs);
        Assembler assembler(std::move(command_line), outputs);
        assembler.set_date(date_string());
        assembler.print_banner();
        assembler.run_pass(1);
        assembler.run_pass(2);
        assembler.finish();
        outputs.inputs_read = true;
        int status = assembler.exit_status();
        outputs.commit(status == 0);
        return status;
    } catch (const FatalExit& fatal) {
        outputs.discard_all();
        return fatal.status;
    } catch (const std::bad_alloc&) {
        std::printf("  %s: %s\n", kProgramName, "not enough memory");
        std::fflush(stdout);
        outputs.discard_all();
        return 1;
    }
}

}  // namespace kasm
