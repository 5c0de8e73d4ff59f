// The reader: the stack of open source files, the line buffer, macro expansion texts and the
// current character.
#include "front/source_reader.hpp"

#include <cerrno>
#include <cstring>
#include <ios>
#include <optional>

#include "front/messages.hpp"

namespace kfront {

int SourceReader::ch() const {
    return pos_ < text_->size() ? static_cast<unsigned char>((*text_)[pos_]) : 0;
}

int SourceReader::peek() const {
    return pos_ + 1 < text_->size() ? static_cast<unsigned char>((*text_)[pos_ + 1]) : 0;
}

void SourceReader::go_to_line_buffer() {
    text_ = &line_;
    pos_ = 0;
}

void SourceReader::open_source(const std::string& path) {
    auto f = std::make_unique<SourceFile>();
    f->name = path;
    f->shown_name = path;
    f->line = 1;
    SourceFile* raw = f.get();
    push_file(std::move(f));
    if (!raw->reader.open(path))
        diag_.fatal(msg::kCantOpenInput, true, raw->reader.error());
    std::string directory = directory_part(path);
    if (!directory.empty())
        source_directory_ = directory;
    line_.clear();
    go_to_line_buffer();
}

void SourceReader::push_file(std::unique_ptr<SourceFile> file) {
    files_.push_back(std::move(file));
}

std::string SourceReader::position_prefix() const {
    if (files_.empty())
        return ":0: ";
    const SourceFile& f = *files_.back();
    return f.shown_name + ":" + std::to_string(f.line) + ": ";
}

void SourceReader::end_expansions() {
    while (!expansions_.empty()) {
        pos_ = text_->size() - 1;
        advance();
    }
}

std::optional<std::string> SourceReader::text_since(const Mark& mark) const {
    if (text_ != mark.text || pos_ < mark.pos)
        return std::nullopt;
    return text_->substr(mark.pos, pos_ - mark.pos);
}

void SourceReader::push_expansion(std::shared_ptr<const std::string> text) {
    expansions_.push_back(Expansion{text_, pos_, text});
    text_ = expansions_.back().text.get();
    pos_ = 0;
}

// The next piece of the current physical line, at most kLineMax characters. The stream
// buffer may report a read error by an exception: it ends the file like any read error.
static std::optional<std::string> read_piece(SourceFile& f) {
    try {
        return f.reader.next_line(kLineMax);
    } catch (const std::ios_base::failure& failure) {
        f.read_error = failure.code().value() != 0 ? failure.code().value() : EIO;
        return std::nullopt;
    }
}

// Reads the next line of the current file as the line buffer holds it: at most kLineMax
// characters, taken from the file in pieces of that size, so neither a long line nor an endless
// one (a device) costs more than its own length in time or more than a buffer in memory.
// has_line_end is false for a split line, whose rest is the next line.
static bool next_chunk(SourceFile& f, std::string& chunk, bool& has_line_end) {
    has_line_end = true;
    if (f.empty_rest) {
        f.empty_rest = false;
        chunk.clear();
        return true;
    }
    if (f.read_error != 0)
        return false;
    auto piece = read_piece(f);
    if (!piece)
        return false;
    chunk = std::move(*piece);
    bool cut = f.reader.line_was_cut();
    // A zero byte ends the line's text, as the end of the line buffer does: the rest of the
    // physical line is dropped, its line end is kept. No zero byte reaches the scanner, which
    // takes one for the end of the text it reads.
    std::size_t zero = chunk.find('\0');
    if (zero != std::string::npos) {
        chunk.resize(zero);
        while (cut && read_piece(f))
            cut = f.reader.line_was_cut();
        return true;
    }
    if (cut || chunk.size() == kLineMax) {
        // The buffer is full and holds no line end: the line is split here.
        has_line_end = false;
        f.empty_rest = !cut;
    }
    return true;
}

int SourceReader::advance() {
    if (ch() == '\n' && !expansions_.empty()) {
        // The expansion's terminating line end: reading goes on after the macro call.
        Expansion e = std::move(expansions_.back());
        expansions_.pop_back();
        text_ = e.return_text;
        pos_ = e.return_pos;
        return ch();
    }
    if (ch() == '\n') {
        SourceFile& f = *files_.back();
        ++f.line;
        emit_.set_pending_line(f.line);
    }
    if (ch() != 0)
        ++pos_;
    while (ch() == 0 && !finished_) {
        if (listing_)
            diag_.out() << "c> ";
        std::string chunk;
        bool has_line_end = false;
        for (;;) {
            SourceFile& f = *files_.back();
            if (!next_chunk(f, chunk, has_line_end)) {
                if (f.read_error != 0)
                    diag_.fatal(msg::kCantReadInput, true, f.read_error);
                if (f.reader.failed())
                    diag_.fatal(msg::kCantReadInput, true, f.reader.error());
                emit_.end_file();
                if (files_.size() == 1) {
                    finished_ = true;
                    line_.clear();
                    go_to_line_buffer();
                    return 0;
                }
                files_.pop_back();
                SourceFile& parent = *files_.back();
                ++parent.line;
                emit_.set_pending_line(parent.line);
                continue;
            }
            if (!has_line_end)
                diag_.warning(msg::kLineSplit);
            if (!chunk.empty() && chunk[0] == '$')
                continue;
            break;
        }
        line_ = std::move(chunk);
        if (has_line_end)
            line_ += '\n';
        if (listing_)
            diag_.out() << line_;
        text_ = &line_;
        pos_ = 0;
        if (!line_.empty() && line_[0] == '#' && directives_enabled_) {
            pos_ = 1;
            sink_.process_directive();
        } else if (!sink_.line_active()) {
            skip_to_line_end();
        }
    }
    return ch();
}

void SourceReader::skip_to_line_end() {
    while (pos_ < text_->size() && (*text_)[pos_] != '\n')
        ++pos_;
}

// Blanks, tabs, characters with the high bit set and comments; line ends too, except the real
// line end of a directive line.
int SourceReader::skip_blanks() {
    for (;;) {
        int c = ch();
        if (c == ' ' || c == '\t' || c >= 0x80) {
            advance();
        } else if (c == '\n') {
            if (directive_mode_ && expansions_.empty())
                return c;
            advance();
        } else if (c == '/' && peek() == '*') {
            if (!skip_comment())
                return 0;
        } else {
            return c;
        }
    }
}

bool SourceReader::skip_comment() {
    std::string start = position_prefix();
    advance();
    advance();
    while (ch() != 0 && !(ch() == '*' && peek() == '/'))
        advance();
    if (ch() == 0) {
        // The input ended inside the comment, which took the rest of it: said where it began.
        diag_.error_with_prefix(start, msg::kCommentNotTerminated);
        return false;
    }
    advance();
    advance();
    return true;
}

static bool is_ident_char(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// An identifier by the spelling rule: the first seven characters and the last one.
bool SourceReader::read_name(Name& name, std::string* spelling) {
    name.fill(0);
    int c = ch();
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'))
        return false;
    std::size_t count = 0;
    char last = 0;
    if (spelling)
        spelling->clear();
    while (is_ident_char(ch())) {
        char k = static_cast<char>(ch());
        if (count < 7)
            name[count] = k;
        if (spelling)
            spelling->push_back(k);
        last = k;
        ++count;
        advance();
    }
    if (count >= 8)
        name[7] = last;
    return true;
}

std::string directory_part(const std::string& name) {
    std::size_t cut = name.find_last_of("/\\:");
    return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

}  // namespace kfront
