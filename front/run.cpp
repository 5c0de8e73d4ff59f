// The phases of one run of pass 1 over the compiler's run state, and the two ways a run ends
// early: the fatal form and an exhausted heap.
#include <cerrno>
#include <new>

#include "front/compiler.hpp"
#include "front/kfront.hpp"
#include "front/messages.hpp"

namespace kfront {

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Compiler compiler(out, err);
    try {
        int status = compiler.parse_command_line(args);
        if (status >= 0)
            return status;
        compiler.write_banner();
        compiler.open_source();
        compiler.init_tables();
        compiler.open_body_file();
        compiler.translation_unit();
        compiler.open_declaration_file();
        compiler.end_of_file_pass();
        return compiler.finish();
    } catch (const host::FatalExit& fatal) {
        out.flush();
        return fatal.status;
    } catch (const std::bad_alloc&) {
        // The heap is exhausted: the fatal form, as for every table that cannot grow.
        try {
            compiler.diag.fatal(msg::kNoMemTree, true, ENOMEM);
        } catch (const host::FatalExit&) {
        }
        return 1;
    }
}

}  // namespace kfront
