#include "asm/source.hpp"

#include <ios>

#include "asm/limits.hpp"

namespace kasm {

bool Source::push(const std::string& name) {
    if (current_ != nullptr && stack_.size() >= kIncludeDepth)
        return false;
    auto file = std::make_unique<File>();
    if (!file->reader.open(name))
        return false;
    if (current_ != nullptr)
        stack_.push_back(std::move(current_));
    current_ = std::move(file);
    return true;
}

std::optional<std::string> Source::next_line() {
    while (current_ != nullptr) {
        host::TextReader& reader = current_->reader;
        // A piece continues a physical line when this file's last piece was cut at the limit.
        bool follows_cut = reader.line_was_cut();
        std::optional<std::string> piece;
        try {
            piece = reader.next_line(kLineMax);
        } catch (const std::ios_base::failure&) {
            // The stream buffer under the reader throws on some read errors (EIO).
            read_failed_ = true;
            return std::nullopt;
        }
        if (piece) {
            continued_ = follows_cut;
            *piece += '\n';
            return piece;
        }
        if (reader.failed()) {
            read_failed_ = true;
            return std::nullopt;
        }
        close_current();
    }
    return std::nullopt;
}

void Source::close_current() {
    current_.reset();
    if (!stack_.empty()) {
        current_ = std::move(stack_.back());
        stack_.pop_back();
    }
}

void Source::close_all() {
    current_.reset();
    stack_.clear();
}

}  // namespace kasm
