// Listing control: TTL, STL, SPC, PAGE, LON, LOF.
#include <string>

#include "asm/assembler.hpp"
#include "asm/limits.hpp"
#include "asm/messages.hpp"

namespace kasm {

// TTL /text/ and STL /text/: the first character is the delimiter.
void do_title(Assembler& as, const OpEntry& entry) {
    if (as.pass() != 2)
        return;
    const char* p = as.operand();
    std::string text;
    if (p != nullptr) {
        char delimiter = *p++;
        bool reported = false;
        while (*p != '\n' && *p != '\0' && *p != delimiter) {
            if (text.size() < kTitleMax) {
                text += *p;
            } else if (!reported) {
                as.report(msg::kStringTooLong, kErrSyntax);
                reported = true;
            }
            ++p;
        }
        if (*p == delimiter && !is_field_end(p[1]))
            as.report(msg::kStringImproperlyTerminated, kErrSyntax);
    }
    if (entry.arg == 0)
        as.listing().set_title(text);
    else
        as.listing().set_subtitle(text);
}

// SPC n[,m]: n empty lines, or a new page when fewer than n + m lines are left.
void do_spc(Assembler& as, const OpEntry&) {
    as.space_lines();
}

void Assembler::space_lines() {
    if (pass_ != 2 || !option(kOptL))
        return;
    std::uint16_t lines = 1;
    std::uint16_t keep = 0;
    if (operand_ != nullptr) {
        lines = evaluate_absolute();
        if (*operand_ == ',') {
            ++operand_;
            keep = evaluate_absolute();
        }
    }
    if (line_errors_ != 0)
        return;
    if (listing_.lines_left() < lines + keep) {
        listing_.new_page();
        return;
    }
    for (std::uint16_t i = 0; i < lines; ++i) {
        listing_.clear_fields();
        print_current_line();
    }
}

void do_page(Assembler& as, const OpEntry&) {
    if (as.pass() == 2 && as.option(kOptL))
        as.listing().new_page();
}

void do_lon_lof(Assembler& as, const OpEntry& entry) {
    std::uint16_t options = as.options();
    if (entry.arg == 1)
        options |= kOptL;
    else
        options = static_cast<std::uint16_t>(options & ~kOptL);
    as.set_options(options);
}

}  // namespace kasm
