// kfront: compiler pass 1, C source to intermediate code.
#include <cerrno>
#include <iostream>
#include <new>

#include "front/compiler.hpp"
#include "front/messages.hpp"

int main(int argc, char** argv) {
    front::Compiler compiler(std::cout, std::cerr);
    try {
        int status = compiler.parse_command_line(argc, argv);
        if (status >= 0) return status;
        compiler.write_banner();
        compiler.open_source();
        compiler.init_tables();
        compiler.open_body_file();
        compiler.translation_unit();
        compiler.open_declaration_file();
        compiler.end_of_file_pass();
        return compiler.finish();
    } catch (const front::FatalError&) {
        std::cout.flush();
        return 1;
    } catch (const std::bad_alloc&) {
        // The heap is exhausted: the fatal form, as for every table that cannot grow.
        try {
            compiler.diag.fatal(front::msg::kNoMemTree, true, ENOMEM);
        } catch (const front::FatalError&) {
        }
        return 1;
    }
}
