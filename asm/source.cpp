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

std::optional<std::string> Source::next_line() {
    while (current_ != nullptr) {
        std::string text;
        continued_ = current_->has_rest;
        if (current_->has_rest) {
            text = std::move(current_->rest);
            current_->has_rest = false;
        } else if (auto line = current_->reader.next_line()) {
            text = std::move(*line);
        } else {
            close_current();
            continue;
        }
        if (text.size() > kLineMax) {
            current_->rest = text.substr(kLineMax);
            current_->has_rest = true;
            text.resize(kLineMax);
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
