/*
 * Runs the front end inside the test process on sources written to a scratch directory, and turns
 * its two binary outputs into text. compile does the whole round of setup, run, dump and cleanup,
 * and statement_expr builds on it to pick out a single expression. Working directory and run
 * counter are process-wide, so calls to compile must not overlap.
 */
#include "harness.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "front/kfront.hpp"
#include "icode/dump.hpp"

namespace kfront_test {

namespace fs = std::filesystem;

namespace {

std::string dump_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<absent>";
    std::ostringstream out;
    icode::dump(in, out);
    return out.str();
}

// The stream is a temporary, so the file is closed before the front end opens it.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

bool Result::body_has(const std::string& line) const {
    std::istringstream in(body);
    std::string l;
    while (std::getline(in, l))
        if (l == line) return true;
    return false;
}

Result compile(const std::string& source, const std::vector<std::pair<std::string, std::string>>& files,
               const std::vector<std::string>& options,
               const std::pair<std::string, std::string>& outputs) {
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() /
                   ("kfront-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // A process id can be reused, so leftovers of an earlier run may be in the way.
    fs::remove_all(dir);
    fs::create_directories(dir);
    write(dir / "t.c", source);
    for (const auto& [name, text] : files) write(dir / name, text);
    fs::path previous = fs::current_path();
    // run receives bare file names, which resolve against the current directory.
    fs::current_path(dir);

    std::vector<std::string> args = {"kfront", outputs.first, outputs.second, "t.c", "-nh"};
    args.insert(args.end(), options.begin(), options.end());
    std::ostringstream out, err;
    Result r;
    r.status = kfront::run(args, out, err);
    r.out = out.str();
    r.err = err.str();
    r.body = dump_file(dir / "i1");
    r.decl = dump_file(dir / "i2");
    // Leave the directory before it is deleted.
    fs::current_path(previous);
    fs::remove_all(dir);
    return r;
}

int in_child(const std::function<int()>& body) {
    // Otherwise the child would inherit a copy of unwritten output.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) return -1;
    // _exit skips exit handlers and destructors that belong to the parent; only the low 8 bits of
    // the result survive.
    if (child == 0) _exit(body());
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string statement_expr(const std::string& statement, const std::string& decls) {
    Result r = compile("int x; long l; unsigned u; char c; short s; int *p; int *q;\n" + decls +
                       "\nf()\n{\n" + statement + "\n}\n");
    std::istringstream in(r.body);
    std::string line;
    bool in_function = false;
    while (std::getline(in, line)) {
        // Static initializers also write EXPR lines, so those before the function are passed over.
        if (line.rfind("FUNCTION", 0) == 0) in_function = true;
        if (in_function && line.rfind("EXPR", 0) == 0) return line;
    }
    return "<none> " + r.out;
}

}  // namespace kfront_test
