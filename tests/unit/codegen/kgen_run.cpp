/*
 * Runs the code generator inside the test process on a program given as text, and gathers its
 * status, both output streams and the assembly. The other functions serve the same tests: one
 * wraps a body in a complete function, one reduces assembly to the lines that matter for code, and
 * one joins expected lines into text that can be compared with it.
 */
#include "kgen_run.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "codegen/kgen.hpp"
#include "icwrite.hpp"
#include "tests/unit/support/scratch_directory.hpp"

namespace ictest {

KgenResult run_kgen(const std::string& description, const std::vector<std::string>& options,
                    bool banner) {
    const ktest::ScratchDirectory scratch("kgen-test");
    const std::filesystem::path base(scratch.path());
    const std::string body = (base / "icf1.icf").string();
    const std::string decl = (base / "icf2.icf").string();
    const std::string asm_path = (base / "out.asm").string();
    {
        // The streams close at the end of this block, so both files are complete on disk before
        // kgen opens them.
        std::ofstream b(body, std::ios::binary), d(decl, std::ios::binary);
        std::string error;
        // A malformed description is a mistake in the test itself, so it is thrown and can't be
        // taken for a failed kgen run.
        if (!write_intermediate(description, b, d, error)) throw std::runtime_error(error);
    }
    std::vector<std::string> args{body, decl, asm_path};
    args.insert(args.end(), options.begin(), options.end());
    if (!banner) args.push_back("-nh");
    std::ostringstream out, err;
    KgenResult result;
    result.status = kgen::run(args, out, err);
    result.out = out.str();
    result.err = err.str();
    // If kgen left no output file, nothing is read and the assembly stays empty.
    std::ifstream a(asm_path);
    std::stringstream text;
    text << a.rdbuf();
    result.assembly = text.str();
    // KGEN_TEST_ASM_DIR keeps every complete assembly file, to check them with the assembler.
    if (const char* keep = std::getenv("KGEN_TEST_ASM_DIR"); keep && result.status == 0) {
        // The counter lasts for the whole process, so the files are named unit1.asm, unit2.asm and
        // so on, and a later process overwrites them.
        static int counter = 0;
        std::filesystem::copy_file(asm_path, std::filesystem::path(keep) /
                                                 ("unit" + std::to_string(++counter) + ".asm"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return result;
}

std::string code_of(const std::string& assembly) {
    std::istringstream in(assembly);
    std::string line, result;
    while (std::getline(in, line)) {
        // Whole lines are compared, so a labelled section such as romdata PSCT is kept. The test
        // for * looks only at the first column, which leaves label lines with EQU * in place.
        if (line == "\tOPT\tWC,E" || line == "\tOPT\tE" || line == "\tEND" || line == "\tPSCT" ||
            line == "\tDSCT" || line.rfind("*", 0) == 0)
            continue;
        result += line + "\n";
    }
    return result;
}

// Symbol 1 and label 1 are taken by the function and its return point, so callers number their own
// from 2 and return to label 1.
std::string in_function(const std::string& autos, const std::string& body, int params, int result,
                        const std::string& params_defines) {
    std::ostringstream s;
    s << "NAME 1 f\n" << params_defines << "CODESECT\nDEFINE 1 0 1\nFUNCTION " << params << " "
      << result << "\n"
      << autos << body << "LABEL 1\nENDFUNCTION " << params << " " << result << "\n";
    return s.str();
}

std::string lines(const std::vector<std::string>& text) {
    std::string result;
    for (const std::string& l : text) result += l + "\n";
    return result;
}

}  // namespace ictest
