// The OPT directive: options separated by ",", each known by its first one or two letters,
// "no" in front turning it off.
#include "asm/assembler.hpp"
#include "asm/messages.hpp"

namespace kasm {

namespace {

struct OptionName {
    char first;
    char second;  // 0: the first letter alone decides
    std::uint16_t bit;
};

constexpr OptionName kOptionNames[] = {
    {'l', 0, kOptL}, {'g', 0, kOptG},    {'m', 0, kOptM},    {'u', 0, kOptU},
    {'e', 0, kOptE}, {'w', 'c', kOptWC}, {'c', 'l', kOptCL}, {'c', 'r', kOptCR},
};

const OptionName* find_option(const char* text) {
    for (const OptionName& option : kOptionNames) {
        if (lower(text[0]) != option.first)
            continue;
        if (option.second == 0 || lower(text[1]) == option.second)
            return &option;
    }
    return nullptr;
}

bool is_line_end(char c) {
    return c == '\n' || c == '\0';
}

}  // namespace

void do_opt(Assembler& as, const OpEntry&) {
    const char* p = as.operand();
    if (p == nullptr)
        return;
    std::uint16_t options = as.options();
    for (;;) {
        bool turn_off = false;
        if (lower(p[0]) == 'n' && lower(p[1]) == 'o') {
            turn_off = true;
            p += 2;
        }
        const OptionName* option = is_line_end(*p) ? nullptr : find_option(p);
        if (option == nullptr) {
            as.report(msg::kUnknownOptOption, kErrUndef);
        } else if (turn_off) {
            options = static_cast<std::uint16_t>(options & ~option->bit);
            if (option->bit == kOptWC)
                options |= kOptL;
        } else {
            options |= option->bit;
            if (option->bit == kOptWC)
                options = static_cast<std::uint16_t>(options & ~kOptL);
        }
        while (!is_line_end(*p) && *p != ',')
            ++p;
        if (*p != ',')
            break;
        ++p;
    }
    as.set_options(options);
}

}  // namespace kasm
