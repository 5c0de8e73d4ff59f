/*
 * Calls ksim::run on string streams local to the call, so no text carries over between runs, and
 * puts "ksim" first as argument 0.
 */
#include "fuzz/sim/ksim_session.hpp"

#include <sstream>
#include <string>
#include <vector>

#include "sim/session.hpp"

namespace kfuzz {

int run_ksim(const std::vector<std::string>& arguments, std::string_view standard_input) {
    std::istringstream in{std::string(standard_input)};
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string> args{"ksim"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return ksim::run(args, in, out, err);
}

}  // namespace kfuzz
