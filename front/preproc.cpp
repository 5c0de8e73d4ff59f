// The preprocessor: directive lines, macro definitions and expansion, file inclusion and
// conditional compilation.
#include <cerrno>
#include <cstring>
#include <optional>

#include "front/compiler.hpp"
#include "front/messages.hpp"

namespace kfront {

// Only the words on and off change the setting. advance() has already echoed this line by then, so
// the change shows from the next line on.
void Compiler::directive_list() {
    std::string word;
    Name n{};
    if (read_name(n, &word)) {
        if (word == "on")
            reader_.set_listing(true);
        if (word == "off")
            reader_.set_listing(false);
    }
}

// Called from advance() with the position just after the "#". It finds the row for the name, runs
// its handler and leaves the reader at the end of the line, so that advance() goes on as after an
// ordinary line.
void Compiler::process_directive() {
    struct Row {
        std::string_view name;
        bool always;
        int which;
    };
    // Rows marked always run in skipped lines too. The conditionals need this: a nested #if must
    // open its level so that its #endif does not close the outer one, and #else or #endif is what
    // ends the skipping.
    static constexpr Row kDirectives[] = {
        {"define", false, 0}, {"undef", false, 1}, {"include", false, 2}, {"line", false, 3},
        {"if", true, 4},      {"ifdef", true, 5},  {"ifndef", true, 6},   {"else", true, 7},
        {"endif", true, 8},   {"debug", true, 9},  {"list", true, 10},
    };
    // In this mode skip_blanks() stops at the line end; without it a bare "#define" would take its
    // name from the next line.
    reader_.set_directive_mode(true);
    skip_blanks();
    Name name{};
    const Row* found = nullptr;
    if (read_name(name)) {
        for (const Row& row : kDirectives)
            if (make_name(row.name) == name) {
                found = &row;
                break;
            }
    }
    if (!found) {
        diag.error(msg::kUnknownDirective);
    } else {
        skip_blanks();
        if (line_active() || found->always) {
            switch (found->which) {
                case 0:
                    directive_define();
                    break;
                case 1:
                    directive_undef();
                    break;
                case 2:
                    directive_include();
                    break;
                case 3:
                    directive_line();
                    break;
                case 4:
                    directive_if();
                    break;
                case 5:
                    directive_ifdef(true);
                    break;
                case 6:
                    directive_ifdef(false);
                    break;
                case 7:
                    directive_else();
                    break;
                case 8:
                    directive_endif();
                    break;
                case 9:
                    break;
                case 10:
                    directive_list();
                    break;
            }
        }
    }
    // Anything left on the line is ignored; a macro expansion begun on it ends with it.
    reader_.end_expansions();
    // Stops on the line end without taking it. The next advance() counts it for the file then on
    // top of the stack, which after an #include is the new one.
    skip_to_line_end();
    reader_.set_directive_mode(false);
}

// The body from the current position to the line end: every word copied, each run of blanks
// and comments after a word stored as one blank, strings as they are; a backslash before the
// line end continues the body on the next line.
void Compiler::collect_body(std::string& body) {
    StringBuffer buffer(diag);
    auto store = [&](int c) { buffer.put(c); };
    for (;;) {
        int c = ch();
        if (c == 0 || c == '\n')
            break;
        if (c == '\\' && peek() == '\n') {
            advance();  // the backslash
            advance();  // the line end, counted; the next line is read as body text
            continue;
        }
        bool blank = c == ' ' || c == '\t' || (c == '/' && peek() == '*');
        if (blank) {
            // a run of blanks and comments becomes one blank
            for (;;) {
                int b = ch();
                if (b == ' ' || b == '\t' || b >= 0x80) {
                    advance();
                } else if (b == '/' && peek() == '*') {
                    reader_.skip_comment();
                } else if (b == '\\' && peek() == '\n') {
                    advance();
                    advance();
                } else {
                    break;
                }
            }
            store(' ');
            continue;
        }
        if (c == '"') {
            store(c);
            advance();
            while (ch() != 0 && ch() != '\n' && ch() != '"') {
                if (ch() == '\\' && peek() != '\n' && peek() != 0) {
                    store(ch());
                    advance();
                }
                store(ch());
                advance();
            }
            if (ch() == '"') {
                store(ch());
                advance();
            }
            if (ch() == '\n' || ch() == 0)
                store(' ');
            continue;
        }
        store(c);
        advance();
        // after the last word of the body a blank is stored too
        if (ch() == '\n' || ch() == 0)
            store(' ');
    }
    // The line end added last is the terminator: when advance() meets it in an expansion, it drops
    // that text and returns to the place after the macro call.
    body = std::move(buffer.text());
    body.push_back('\n');
}

void Compiler::directive_define() {
    // Continuation lines are loaded by advance(), which would run one starting with "#" as a
    // directive; switched off, it is body text. Each return from here must switch directives on
    // again.
    reader_.enable_directives(false);
    Name name{};
    if (!read_name(name)) {
        diag.error(msg::kIdentRequiredDirective);
        reader_.enable_directives(true);
        return;
    }
    consume();
    std::string body;
    collect_body(body);
    auto macro = create_symbol();
    macro->name = name;
    macro->space = kMacros;
    macro->level = 0;
    macro->macro_body = std::make_shared<const std::string>(std::move(body));
    if (macros_.define(std::move(macro)) == MacroTable::Definition::Changed)
        diag.error(msg::kMacroRedefined);
    reader_.enable_directives(true);
}

void Compiler::directive_undef() {
    Name name{};
    if (!read_name(name)) {
        diag.error(msg::kIdentRequiredDirective);
        return;
    }
    if (!macros_.undefine(name))
        diag.error(msg::kMacroNotDefined);
}

void Compiler::directive_include() {
    int open = ch();
    if (open != '"' && open != '<') {
        diag.error(msg::kBadFilenameDelimiter);
        return;
    }
    int close = open == '"' ? '"' : '>';
    advance();
    std::string file;
    while (ch() != close && ch() != '\n' && ch() != 0) {
        file.push_back(static_cast<char>(ch()));
        // advance() would load the next line if this one has no line end, as a split line does;
        // step() stays in this text.
        reader_.step();
    }
    // The first directory whose file opens wins. Each is put before the name with no separator
    // added, and one without a value gives the bare name. From src/a.c, "sub/b.h" is tried first
    // as src/sub/b.h, but <sub/b.h> as include/sub/b.h.
    std::vector<std::optional<std::string>> candidates;
    const std::string& current = reader_.current_file().name;
    std::string current_dir = directory_part(current);
    if (open == '<')
        candidates.push_back(std::string("include/"));
    candidates.push_back(current_dir.empty() ? std::optional<std::string>() : current_dir);
    candidates.push_back(opt.include_path);
    candidates.push_back(reader_.source_directory());
    for (const auto& dir : candidates) {
        std::string path = (dir ? *dir : std::string()) + file;
        if (path.size() + 1 > kStringBufferMax)
            continue;
        auto f = std::make_unique<SourceFile>();
        if (!f->reader.open(path)) {
            // The system lets no more files be opened: the nesting can go no deeper.
            int error = f->reader.error();
            if (error == EMFILE || error == ENFILE)
                diag.fatal(msg::kNoMemInclude, true, error);
            continue;
        }
        // The count is taken before the push and includes the source file. With a limit of 3, the
        // third nested include sees 3 and passes; a fourth sees 4 and is fatal.
        if (reader_.open_files() > kIncludeNestingMax)
            diag.fatal(msg::kNoMemInclude, true, EMFILE);
        refuse_input_named_as_output(path);
        f->name = path;
        f->shown_name = path;
        f->line = 0;
        reader_.push_file(std::move(f));
        emit.file(path);
        return;
    }
    diag.error(msg::kCantOpenInclude);
}

void Compiler::directive_line() {
    Token t;
    if (ch() >= '0' && ch() <= '9') {
        scan_number(t);
    }
    if (t.code != kTokConstant || t.const_kind != ConstKind::Int) {
        diag.error(msg::kIntegerRequiredDirective);
        return;
    }
    reader_.current_file().line = t.value - 1;
    skip_blanks();
    if (ch() != '\n' && ch() != 0) {
        std::string name;
        while (ch() != ' ' && ch() != '\t' && ch() != '\n' && ch() != 0) {
            name.push_back(static_cast<char>(ch()));
            reader_.step();
        }
        // Only the name shown in diagnostics changes; #include still searches by the directory of
        // the file as opened.
        reader_.current_file().shown_name = name;
    }
}

// Only tests for room. The caller opens the level itself once it knows the condition.
bool Compiler::open_conditional() {
    if (conditionals_.full()) {
        diag.error(msg::kIfNestedTooDeeply);
        return false;
    }
    return true;
}

void Compiler::directive_if() {
    if (!open_conditional())
        return;
    bool enclosing = conditionals_.active();
    int value = 0;
    // With no expression the value stays 0, but the level is still opened, so the matching #endif
    // has something to close.
    if (ch() == '\n' || ch() == 0) {
        diag.error(msg::kMissingConstExpr);
    } else {
        // The expression is read from the directive line with the parser's own token layer;
        // the token state of the interrupted C text is kept aside meanwhile.
        TokenStream::Lookahead lookahead = tokens_.set_aside();
        consume();
        value = integer_constant_expression();
        if (tok() != kTokLineEnd)
            diag.error(msg::kMalformedDirective);
        consume();
        tokens_.restore(std::move(lookahead));
    }
    // Inside skipped text the new level is inactive whatever its value, so a true #if within a
    // false one does not switch lines back on.
    conditionals_.open(value != 0 && enclosing);
}

// Serves #ifdef with true and #ifndef with false. For #ifndef X with X not defined, false == false
// makes the level active if the enclosing text is.
void Compiler::directive_ifdef(bool want_defined) {
    if (!open_conditional())
        return;
    bool enclosing = conditionals_.active();
    Name name{};
    bool defined = read_name(name) && findmac(name) != nullptr;
    conditionals_.open(defined == want_defined && enclosing);
}

void Compiler::directive_else() {
    if (!conditionals_.any_open()) {
        diag.error(msg::kBadElse);
        return;
    }
    conditionals_.flip();
}

void Compiler::directive_endif() {
    if (!conditionals_.any_open()) {
        diag.error(msg::kBadEndif);
        return;
    }
    conditionals_.close();
}

// ---- macro expansion ----

// One argument: characters up to a "," or ")" outside parentheses and strings.
std::string Compiler::collect_argument() {
    StringBuffer buffer(diag);
    int depth = 0;
    auto store = [&](int c) { buffer.put(c); };
    for (;;) {
        int c = ch();
        // advance() loads further lines by itself, so zero means that the whole input has ended.
        if (c == 0)
            break;
        // Tested before the depth changes, and the separator is left for the caller. In ((a,b),c)
        // the inner comma is met at depth 1 and stored; the next one is met at depth 0 and ends
        // the first argument, (a,b).
        if (depth == 0 && (c == ',' || c == ')'))
            break;
        if (c == '(')
            ++depth;
        if (c == ')')
            --depth;
        if (c == '"') {
            store(c);
            advance();
            while (ch() != 0 && ch() != '"' && ch() != '\n') {
                if (ch() == '\\') {
                    store(ch());
                    advance();
                    if (ch() == 0)
                        break;
                }
                store(ch());
                advance();
            }
            if (ch() == '"') {
                store(ch());
                advance();
            }
            continue;
        }
        // A line end inside the argument list is read as a blank.
        store(c == '\n' ? ' ' : c);
        advance();
    }
    return std::move(buffer.text());
}

static bool ident_start(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
static bool ident_char(int c) {
    return ident_start(c) || (c >= '0' && c <= '9');
}

// Copies the body after its parameter list with arguments in place of parameter names; quoted text
// is copied whole, so names in it stay. Inserted text is not searched again for parameters: with a
// = b and b = 1, the body a b gives b 1, not 1 1.
std::string Compiler::build_expansion(const std::string& body, std::size_t after_params,
                                      const std::vector<std::pair<Name, std::string>>& args) {
    StringBuffer buffer(diag);
    auto store = [&](std::string_view s) { buffer.append(s); };
    std::size_t i = after_params;
    while (i < body.size() && body[i] != '\n') {
        char c = body[i];
        if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < body.size() && body[j] != c && body[j] != '\n') {
                if (body[j] == '\\' && j + 1 < body.size() && body[j + 1] != '\n')
                    ++j;
                ++j;
            }
            if (j < body.size() && body[j] == c)
                ++j;
            store(std::string_view(body).substr(i, j - i));
            i = j;
            continue;
        }
        if (ident_start(static_cast<unsigned char>(c))) {
            std::size_t j = i;
            while (j < body.size() && ident_char(static_cast<unsigned char>(body[j])))
                ++j;
            std::string_view word = std::string_view(body).substr(i, j - i);
            Name n = make_name(word);
            // A pointer, to tell a word that is no parameter (null, copied as it is) from a
            // parameter with an empty argument, which vanishes.
            const std::string* replacement = nullptr;
            for (const auto& [param, text] : args)
                if (param == n) {
                    replacement = &text;
                    break;
                }
            store(replacement ? std::string_view(*replacement) : word);
            i = j;
            continue;
        }
        store(std::string_view(&body[i], 1));
        ++i;
    }
    std::string out = std::move(buffer.text());
    out.push_back('\n');
    return out;
}

void Compiler::expand_macro(Symbol* macro) {
    // At the limit nothing is pushed, which also keeps a macro that expands to its own name from
    // nesting without end.
    if (reader_.expansion_depth() >= kExpansionMax) {
        diag.error(msg::kMacroNestedTooDeeply);
        return;
    }
    // Reading the arguments may cross lines and run an #undef of this very macro. This reference
    // keeps the text alive, and macro itself is not used after this point.
    std::shared_ptr<const std::string> body = macro->macro_body;
    // A "(" as the very first character marks a function-like macro, whose parameter list is kept
    // as the front of the body. With a blank before the "(", the body is plain text.
    if (body->empty() || (*body)[0] != '(') {
        reader_.push_expansion(body);
        return;
    }
    // Function-like: the parameter names from the body, then the arguments from the source.
    std::vector<Name> params;
    std::size_t i = 1;
    while (i < body->size() && (*body)[i] != ')' && (*body)[i] != '\n') {
        char c = (*body)[i];
        if (ident_start(static_cast<unsigned char>(c))) {
            std::size_t j = i;
            while (j < body->size() && ident_char(static_cast<unsigned char>((*body)[j])))
                ++j;
            params.push_back(make_name(std::string_view(*body).substr(i, j - i)));
            i = j;
        } else {
            ++i;
        }
    }
    // For (a, b) a+b the loop stops at index 5 and the text starts at 6. Without a ")" it stops on
    // the line end, and the expansion is empty.
    std::size_t after_params = i < body->size() && (*body)[i] == ')' ? i + 1 : i;

    bool directive = reader_.directive_mode();
    reader_.set_directive_mode(false);  // line ends between the name and "(" are blanks
    skip_blanks();
    reader_.set_directive_mode(directive);
    if (ch() == '(') {
        advance();
    } else {
        diag.error(msg::kMacroParamsMissing);
    }
    // Arguments beyond the parameters are read and dropped; parameters without an argument
    // expand to nothing.
    std::vector<std::pair<Name, std::string>> args;
    for (const Name& p : params)
        args.emplace_back(p, std::string());
    std::size_t index = 0;
    while (ch() != ')' && ch() != 0) {
        while (ch() == ' ' || ch() == '\t' || ch() == '\n')
            advance();
        std::string text = collect_argument();
        if (index < args.size())
            args[index].second = std::move(text);
        ++index;
        if (ch() == ',')
            advance();
    }
    // The ")" must be taken before the push, since push_expansion() records the current position
    // as the place to return to.
    if (ch() == ')')
        advance();
    reader_.push_expansion(
        std::make_shared<const std::string>(build_expansion(*body, after_params, args)));
}

}  // namespace kfront
