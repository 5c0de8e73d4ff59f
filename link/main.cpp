// klink: links relocatable object modules and library modules into an absolute S-record image.
#include <iostream>
#include <string>
#include <vector>

#include "link/context.hpp"
#include "link/directives.hpp"
#include "link/loader.hpp"
#include "link/map_report.hpp"
#include "link/messages.hpp"
#include "link/options.hpp"
#include "link/session.hpp"

int main(int argc, char** argv) {
    klink::LinkContext ctx(std::cout, std::cerr);
    if (!klink::parse_options(std::vector<std::string>(argv + 1, argv + argc), ctx.options)) {
        std::cout << klink::msg::kUsage;
        return klink::kExitFatal;
    }
    std::cout << std::unitbuf;
    try {
        klink::create_output_files(ctx);
        if (!ctx.options.no_banner) klink::write_banner(std::cout);
        if (ctx.map() != nullptr) klink::write_banner(*ctx.map());
        klink::read_directives(ctx);
        klink::write_file_list(ctx);
        klink::load_user_files(ctx);
        klink::search_libraries(ctx);
        ctx.output.finish();
        klink::finish_link(ctx);
        klink::report_unresolved(ctx);
        return klink::final_status(ctx);
    } catch (const klink::LinkStop& stop) {
        return stop.exit_code;
    }
}
