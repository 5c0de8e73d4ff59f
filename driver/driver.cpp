#include "driver/driver.hpp"

#include <ostream>

#include "driver/directives.hpp"
#include "driver/limits.hpp"
#include "driver/messages.hpp"
#include "driver/names.hpp"
#include "driver/source_locks.hpp"
#include "driver/vectors.hpp"
#include "host/banner.hpp"
#include "host/files.hpp"
#include "host/outputs.hpp"
#include "host/process.hpp"

namespace kdrive {

namespace {

using messages::fill;
using messages::kDriverName;

void remove_intermediate_files() {
    host::remove_file(std::string(kBodyFile));
    host::remove_file(std::string(kDeclarationFile));
}

void print_source_header(DriverContext& context, const std::string& name) {
    if (context.invocation.source_count > 1)
        context.out << fill(messages::kSourceHeader, {name});
}

void report_command_line_too_long(DriverContext& context, const ArgumentVector& arguments) {
    context.err << fill(messages::kCommandLineTooLong, {kDriverName});
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        context.err << fill(messages::kEchoedArgument, {arguments[i]});
    }
    context.err << '\n';
}

// Parallel drivers in one directory share fixed file names (the intermediate files and
// default.dir); a lock that cannot be taken costs only that protection, so the run goes on
// after saying so, once.
void warn_unlocked(DriverContext& context, const host::CurrentDirectoryLock& lock) {
    if (lock.held() || context.lock_warning_given)
        return;
    context.out << fill(messages::kNoDirectoryLock, {kDriverName, host::error_text(lock.error())});
    context.lock_warning_given = true;
}

void warn_unlocked_sources(DriverContext& context, const SourceLocks& locks) {
    for (const UnlockedSource& source : locks.unlocked()) {
        context.out << fill(messages::kNoSourceLock,
                            {kDriverName, source.name, host::error_text(source.error)});
    }
}

// Every name the user gave: the driver never removes one of these files, whatever a failed
// step was told to write.
std::vector<std::string> named_files(const Invocation& invocation) {
    std::vector<std::string> names;
    for (const std::vector<std::string>* list :
         {&invocation.c_sources, &invocation.assembly_sources, &invocation.objects,
          &invocation.libraries, &invocation.other_files}) {
        names.insert(names.end(), list->begin(), list->end());
    }
    for (const std::optional<std::string>* single :
         {&invocation.directive_file, &invocation.map_file}) {
        if (*single)
            names.push_back(**single);
    }
    return names;
}

// What a failed step was to write is gone afterwards, so that neither a later step nor make
// takes a partial or stale file for a finished one (the step may have died by a signal in the
// middle of writing it).
void discard_failed_output(const DriverContext& context, const std::string& output) {
    if (!host::input_named_as_output(output, named_files(context.invocation)))
        host::discard_output(output);
}

// Assembles one file; its object joins the link when the assembly succeeded.
Flow assemble_file(DriverContext& context, const std::string& assembly_file) {
    ArgumentVector arguments = kasm_vector(context.invocation, assembly_file);
    std::optional<LaunchResult> result = start_program(context, arguments);
    if (!result)
        return Flow::stop;
    std::string object = derived_name(base_name_of(assembly_file), kObjectSuffix);
    if (result->failed)
        discard_failed_output(context, object);
    else
        context.invocation.objects.push_back(object);
    return Flow::go_on;
}

// Runs both compiler passes under the directory lock. Nothing when the driver must end;
// else whether kgen wrote the assembly file.
std::optional<bool> run_compiler_passes(DriverContext& context, const std::string& source,
                                        const std::string& assembly_file) {
    host::CurrentDirectoryLock lock;
    warn_unlocked(context, lock);

    std::optional<LaunchResult> front =
        start_program(context, kfront_vector(context.invocation, source));
    if (!front)
        return std::nullopt;
    if (front->failed) {
        remove_intermediate_files();
        return false;
    }
    std::optional<LaunchResult> gen =
        start_program(context, kgen_vector(context.invocation, assembly_file));
    if (!gen)
        return std::nullopt;
    remove_intermediate_files();
    if (gen->failed)
        discard_failed_output(context, assembly_file);
    return !gen->failed;
}

Flow compile_source(DriverContext& context, const std::string& source) {
    print_source_header(context, source);
    std::string assembly_file = derived_name(base_name_of(source), kAssemblySuffix);
    std::optional<bool> generated = run_compiler_passes(context, source, assembly_file);
    if (!generated)
        return Flow::stop;
    if (!*generated || context.invocation.options.stop_after_generation)
        return Flow::go_on;

    Flow flow = assemble_file(context, assembly_file);
    if (flow == Flow::stop)
        return flow;
    host::remove_file(assembly_file);
    return Flow::go_on;
}

// Nothing when the library name cannot be written as one directive word on one line.
std::optional<std::string> default_directives(DriverContext& context) {
    std::string library = library_to_search(context.shipped_library);
    switch (check_library_name(library)) {
        case LibraryNameProblem::none:
            return default_directive_text(library);
        case LibraryNameProblem::line_too_long:
            context.out << fill(messages::kLibraryLineTooLong,
                                {kDriverName, library, std::to_string(kMaxDirectiveLine)});
            return std::nullopt;
        case LibraryNameProblem::holds_blank:
            context.out << fill(messages::kLibraryPathBlank, {kDriverName, library});
            return std::nullopt;
    }
    return std::nullopt;
}

Flow write_default_directives(DriverContext& context) {
    std::optional<std::string> text = default_directives(context);
    if (!text)
        return Flow::stop;
    std::string path(kDefaultDirectiveFile);
    host::remove_file(path);
    int error = 0;
    if (!write_text_file(path, *text, &error)) {
        context.out << fill(messages::kCantCreateDirectives, {kDriverName});
        context.out.flush();
        context.err << host::error_text(error) << '\n';
        return Flow::stop;
    }
    return Flow::go_on;
}

Flow run_linker(DriverContext& context, const std::string& directive_file) {
    ArgumentVector arguments = klink_vector(context.invocation, directive_file);
    std::optional<LaunchResult> result = start_program(context, arguments);
    if (!result)
        return Flow::stop;
    if (result->failed)
        discard_failed_output(context, klink_output_of(arguments));
    return Flow::go_on;
}

}  // namespace

std::optional<LaunchResult> start_program(DriverContext& context, const ArgumentVector& arguments) {
    if (arguments.size() - 1 > kMaxProgramArguments) {
        context.err << fill(messages::kTooManyArguments,
                            {kDriverName, arguments[0], std::to_string(kMaxProgramArguments)});
        return std::nullopt;
    }
    if (command_line_length(arguments) > kMaxCommandLine) {
        report_command_line_too_long(context, arguments);
        return std::nullopt;
    }
    context.out.flush();
    context.err.flush();
    LaunchResult result = context.launcher.launch(arguments);
    if (!result.started) {
        context.err << fill(messages::kCantRun,
                            {kDriverName, arguments[0], std::to_string(result.start_error)});
        return std::nullopt;
    }
    if (result.failed)
        ++context.errors;
    return result;
}

void print_banner(DriverContext& context) {
    if (!context.invocation.options.no_banner)
        context.out << messages::kBannerTitle << messages::kBannerIndent << host::kMakerLine
                    << '\n';
}

Flow compile_sources(DriverContext& context) {
    for (const std::string& source : context.invocation.c_sources) {
        if (compile_source(context, source) == Flow::stop)
            return Flow::stop;
    }
    return Flow::go_on;
}

Flow assemble_sources(DriverContext& context) {
    for (const std::string& source : context.invocation.assembly_sources) {
        print_source_header(context, source);
        if (assemble_file(context, source) == Flow::stop)
            return Flow::stop;
    }
    return Flow::go_on;
}

Flow link_program(DriverContext& context) {
    const Options& options = context.invocation.options;
    if (context.errors != 0 || options.no_link || options.stop_after_generation) {
        return Flow::go_on;
    }
    if (context.invocation.directive_file)
        return run_linker(context, *context.invocation.directive_file);

    // default.dir is one fixed name in the current directory: it is written, used and deleted
    // under the directory lock, so that a driver beside this one neither replaces nor deletes
    // it while this link reads it.
    host::CurrentDirectoryLock lock;
    warn_unlocked(context, lock);
    if (write_default_directives(context) == Flow::stop)
        return Flow::stop;
    std::string directive_file(kDefaultDirectiveFile);
    if (run_linker(context, directive_file) == Flow::stop)
        return Flow::stop;
    host::remove_file(directive_file);
    return Flow::go_on;
}

int exit_code(const DriverContext& context) {
    return context.errors == 0 ? 0 : 1;
}

int run_driver(DriverContext& context) {
    print_banner(context);
    std::vector<std::string> sources = context.invocation.c_sources;
    sources.insert(sources.end(), context.invocation.assembly_sources.begin(),
                   context.invocation.assembly_sources.end());
    SourceLocks locks(sources);
    warn_unlocked_sources(context, locks);
    if (compile_sources(context) == Flow::stop || assemble_sources(context) == Flow::stop ||
        link_program(context) == Flow::stop) {
        return kFatalExit;
    }
    return exit_code(context);
}

}  // namespace kdrive
