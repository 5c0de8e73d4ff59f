// The reader: the stack of open source files, the line buffer, the macro expansion texts being
// read and the current character. Whole lines that start with "#" go to the preprocessor, and
// lines a false conditional skips are passed over, through the LineSink it is given.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "front/diag.hpp"
#include "front/emitter.hpp"
#include "front/types.hpp"
#include "host/files.hpp"

namespace kfront {

inline constexpr std::size_t kLineMax = 137;  // characters of a line, line end included

struct SourceFile {
    std::string name;        // as opened
    std::string shown_name;  // for diagnostics (#line may change it)
    int line = 1;
    host::TextReader reader;
    // The line buffer was filled by a physical line that ends right after it: the split leaves
    // an empty rest, which is the next line.
    bool empty_rest = false;
    int read_error = 0;  // a read error the stream reported by an exception
};

// Where the reader hands the lines it does not simply read on.
class LineSink {
  public:
    // The line buffer holds a directive line, read up to just after its "#".
    virtual void process_directive() = 0;
    // False while a conditional leaves the lines out.
    virtual bool line_active() const = 0;

  protected:
    ~LineSink() = default;
};

// The name up to and including its last directory separator; "/" and also "\" and ":".
std::string directory_part(const std::string& name);

class SourceReader {
  public:
    SourceReader(Diagnostics& diag, Emitter& emit, LineSink& sink)
        : diag_(diag), emit_(emit), sink_(sink) {}
    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    // Opens the source file, the bottom of the file stack; failing to is fatal.
    void open_source(const std::string& path);

    int ch() const;
    int peek() const;
    int advance();
    // Takes the current character without reading on at the end of the text.
    void step() { ++pos_; }
    int skip_blanks();
    // At "/*": skips the comment and its "*/"; false when the input ends inside it.
    bool skip_comment();
    bool read_name(Name& name, std::string* spelling = nullptr);  // identifier rule, no macros
    void skip_to_line_end();

    void push_file(std::unique_ptr<SourceFile> file);
    SourceFile& current_file() { return *files_.back(); }
    std::size_t open_files() const { return files_.size(); }
    // The directory of the source file, if its name has one.
    const std::optional<std::string>& source_directory() const { return source_directory_; }
    // The current file and line as diagnostics begin.
    std::string position_prefix() const;

    void push_expansion(std::shared_ptr<const std::string> text);
    bool expansions_active() const { return !expansions_.empty(); }
    std::size_t expansion_depth() const { return expansions_.size(); }
    // Reads every open expansion to its end.
    void end_expansions();

    // A place in the text being read, and the text read since it when that is still the same
    // text (no expansion began or ended in between).
    struct Mark {
        const std::string* text;
        std::size_t pos;
    };
    Mark mark() const { return Mark{text_, pos_}; }
    std::optional<std::string> text_since(const Mark& mark) const;

    // In a directive, the line end is not a blank.
    bool directive_mode() const { return directive_mode_; }
    void set_directive_mode(bool on) { directive_mode_ = on; }
    // Lines starting with "#" are directives (not while a macro body is collected).
    void enable_directives(bool on) { directives_enabled_ = on; }
    // Each line read is copied to the output after a "c> ".
    void set_listing(bool on) { listing_ = on; }

  private:
    void go_to_line_buffer();

    Diagnostics& diag_;
    Emitter& emit_;
    LineSink& sink_;
    struct Expansion {
        const std::string* return_text;
        std::size_t return_pos;
        std::shared_ptr<const std::string> text;
    };
    std::vector<std::unique_ptr<SourceFile>> files_;
    std::optional<std::string> source_directory_;
    std::string line_;
    const std::string* text_ = &line_;
    std::size_t pos_ = 0;
    std::vector<Expansion> expansions_;
    bool finished_ = false;
    bool directive_mode_ = false;
    bool directives_enabled_ = true;
    bool listing_ = false;
};

}  // namespace kfront
