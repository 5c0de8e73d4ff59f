// Runs kgen on intermediate code written from the compact text form, in a fresh directory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ictest {

struct KgenResult {
    int status = -1;
    std::string out;       // standard output
    std::string err;       // standard error
    std::string assembly;  // the assembly file ("" when none was written)
};

// `options` follow the three file names; "-nh" is added unless `banner` is set.
KgenResult run_kgen(const std::string& description, const std::vector<std::string>& options = {},
                    bool banner = false);

// The lines of the assembly between "\tOPT..." and "\tEND", without section and label-free
// listing lines, joined with '\n': what a test of generated code compares.
std::string code_of(const std::string& assembly);

// A function body wrapped for a test: symbol 1 is the function "f" (global, in the code section)
// with the given DEFINE lines for its autos after FUNCTION, and `body` records; ends with the
// exit label 1 and ENDFUNCTION.
std::string in_function(const std::string& autos, const std::string& body, int params = 0,
                        int result = 2, const std::string& params_defines = "");

// Joins lines with '\n' (and a final '\n').
std::string lines(const std::vector<std::string>& text);

}  // namespace ictest
