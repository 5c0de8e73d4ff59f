// Runs pass 1 over a source text in a scratch directory and returns what it produced: the
// standard output, the exit status and readable dumps of both intermediate files.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kfront_test {

struct Result {
    int status = 0;
    std::string out;   // standard output (diagnostics)
    std::string err;   // standard error
    std::string body;  // dump of the body file, one record per line
    std::string decl;  // dump of the declaration file
    bool contains(const std::string& text) const { return out.find(text) != std::string::npos; }
    bool body_has(const std::string& line) const;  // a whole line of the body dump
};

// Extra files are written next to the source (name relative to the scratch directory). The
// intermediate files are named i1 and i2 unless `outputs` names others; body and decl are the
// dumps of i1 and i2 ("<absent>" when the run left no such file).
Result compile(const std::string& source,
               const std::vector<std::pair<std::string, std::string>>& files = {},
               const std::vector<std::string>& options = {},
               const std::pair<std::string, std::string>& outputs = {"i1", "i2"});

// Runs `body` in a child process and returns its result (the exit status; -1 when the child
// did not exit normally). For what must not touch the test process: resource limits, peaks of
// memory measured from a clean start.
int in_child(const std::function<int()>& body);

// The body dump's EXPR line of the first expression statement of function f in
//   int x; long l; unsigned u; f() { <statement> }
std::string statement_expr(const std::string& statement, const std::string& decls = "");

}  // namespace kfront_test
