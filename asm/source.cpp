#include "asm/source.hpp"

#include "asm/limits.hpp"

namespace kasm {

bool Source::push(const std::string& name) {
    if (current_ != nullptr && stack_.size() >= kIncludeDepth) return false;
    auto file = std::make_unique<File>();
    if (!file->reader.open(name)) return false;
    if (current_ != nullptr) stack_.push_back(std::move(current_));
    current_ = std::move(file);
    return true;
}

// The pieces of a long physical line are cut from it in turn, so that reading it costs no more
// than its length.
std::optional<std::string> Source::next_line() {
    while (current_ != nullptr) {
        File& file = *current_;
        std::string text;
        continued_ = file.has_rest();
        if (file.has_rest()) {
            text = file.long_line.substr(file.rest, kLineMax);
            file.rest += text.size();
        } else if (auto line = file.reader.next_line()) {
            text = std::move(*line);
            if (text.size() > kLineMax) {
                file.long_line = std::move(text);
                file.rest = kLineMax;
                text = file.long_line.substr(0, kLineMax);
            }
        } else if (file.reader.failed()) {
            read_failed_ = true;
            return std::nullopt;
        } else {
            close_current();
            continue;
        }
        if (!file.has_rest()) {
            file.long_line.clear();
            file.rest = 0;
        }
        text += '\n';
        return text;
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
