/*
 * Fills message patterns in one pass from left to right. Inserted values are not scanned again, so
 * a "%s" inside a file name stays as it is.
 */
#include "driver/messages.hpp"

namespace kdrive::messages {

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    const std::string_view* next = values.begin();
    for (std::string_view::size_type i = 0; i < pattern.size(); ++i) {
        bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() &&
                           (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
        // Once the values run out, further placeholders are copied literally.
        if (placeholder && next != values.end()) {
            text += *next++;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace kdrive::messages
