#include "asm/run.hpp"

#include <new>
#include <optional>

#include "asm/assembler.hpp"
#include "asm/command_line.hpp"
#include "asm/messages.hpp"
#include "asm/output_file.hpp"

namespace kasm {

namespace {

// The state of one run: what it was asked, where it prints, what it writes.
struct RunContext {
    const std::vector<std::string>& args;
    std::ostream& out;
    std::ostream& err;
    const RunOptions& options;
    CommandLine command_line;
    // Declared before the assembler, which writes through it, so that it outlives it.
    Outputs outputs;
    std::optional<Assembler> assembler;
    int status = 0;
};

void read_command_line(RunContext& run) {
    run.command_line = parse_command_line(run.args);
    run.command_line.pass_lines_max = run.options.pass_lines_max;
}

void open_output_files(RunContext& run) {
    open_outputs(run.command_line, run.outputs);
}

void start_assembler(RunContext& run) {
    run.assembler.emplace(std::move(run.command_line), run.outputs, run.out);
    run.assembler->set_date(date_string());
    run.assembler->print_banner();
}

void assemble_both_passes(RunContext& run) {
    run.assembler->run_pass(1);
    run.assembler->run_pass(2);
    run.assembler->finish();
    run.outputs.inputs_read = true;
    run.status = run.assembler->exit_status();
}

// A run that fails leaves no object file behind (a later step or make would take it for a
// good one); the listing, which shows the errors, is kept when the assembly ran to its end.
void write_outputs(RunContext& run) {
    run.outputs.commit(run.status == 0 || run.options.keep_failed_object);
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return run(args, out, err, RunOptions{});
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const RunOptions& options) {
    RunContext context{args, out, err, options, {}, {}, {}, 0};
    try {
        read_command_line(context);
        open_output_files(context);
        start_assembler(context);
        assemble_both_passes(context);
        write_outputs(context);
        return context.status;
    } catch (const FatalExit& fatal) {
        fatal.print(context.out, context.err);
        context.outputs.discard_all();
        return fatal.status;
    } catch (const std::bad_alloc&) {
        fatal_error(msg::kNotEnoughMemory).print(context.out, context.err);
        context.outputs.discard_all();
        return 1;
    }
}

}  // namespace kasm
