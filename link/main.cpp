// klink: links relocatable object modules and library modules into an absolute S-record image.
#include <iostream>
#include <string>
#include <vector>

#include "link/context.hpp"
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
    return klink::run_link(ctx);
}
