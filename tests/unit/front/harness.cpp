#include "harness.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "front/compiler.hpp"
#include "icode/dump.hpp"

namespace front_test {

namespace fs = std::filesystem;

namespace {

std::string dump_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<absent>";
    std::ostringstream out;
    icode::dump(in, out);
    return out.str();
}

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
    fs::remove_all(dir);
    fs::create_directories(dir);
    write(dir / "t.c", source);
    for (const auto& [name, text] : files) write(dir / name, text);
    fs::path previous = fs::current_path();
    fs::current_path(dir);

    std::vector<std::string> words = {"kfront", outputs.first, outputs.second, "t.c", "-nh"};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    std::ostringstream out, err;
    Result r;
    {
        front::Compiler c(out, err);
        try {
            r.status = c.parse_command_line(static_cast<int>(words.size()), argv.data());
            if (r.status < 0) {
                c.write_banner();
                c.open_source();
                c.init_tables();
                c.open_body_file();
                c.translation_unit();
                c.open_declaration_file();
                c.end_of_file_pass();
                r.status = c.finish();
            }
        } catch (const front::FatalError&) {
            r.status = 1;
        }
    }
    r.out = out.str();
    r.err = err.str();
    r.body = dump_file(dir / "i1");
    r.decl = dump_file(dir / "i2");
    fs::current_path(previous);
    fs::remove_all(dir);
    return r;
}

int in_child(const std::function<int()>& body) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) return -1;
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
        if (line.rfind("FUNCTION", 0) == 0) in_function = true;
        if (in_function && line.rfind("EXPR", 0) == 0) return line;
    }
    return "<none> " + r.out;
}

}  // namespace front_test
