// Sections and the directives that switch them, name the module, declare globals and
// externals, and set the origin.
#include "asm/assembler.hpp"
#include "asm/limits.hpp"
#include "asm/messages.hpp"

namespace kasm {

namespace {

// The prefix must be lower case. A text shorter than the prefix mismatches at its terminating NUL,
// so nothing beyond it is read.
bool starts_with_nocase(const char* text, std::string_view prefix) {
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[i]) != prefix[i])
            return false;
    return true;
}

}  // namespace

void Assembler::set_relocatable_output() {
    object_.set_relocatable();
}

// The saved counter is where the current stretch of the section began, so pass 1 reports saved to
// counter_ - 1: from 0x100 with the counter now at 0x110, the extent is 0x100 to 0x10F. An empty
// stretch has no last address and is not reported. The counter is saved last because the extent
// needs the old value.
void Assembler::leave_section() {
    std::uint32_t saved = section_counters_[section_];
    if (pass_ == 1 && counter_ != saved)
        object_.section_extent(static_cast<std::uint16_t>(saved), section_,
                               static_cast<std::uint16_t>(counter_ - 1));
    object_.flush();
    section_counters_[section_] = counter_;
}

void Assembler::switch_to_section(std::uint8_t section) {
    if (section == section_)
        return;
    // Must come before section_ and counter_ change, since it files the counter under the section
    // being left.
    leave_section();
    section_ = section;
    counter_ = section_counters_[section];
    listing_.put_address(location());
}

// Returns the section number for the name in the label field, or -1 once an error has been
// reported. A name that is already a section yields its stored number; kind and common count only
// when the name is first defined.
int Assembler::define_named_section(std::uint8_t kind, bool common) {
    if (label_.empty()) {
        report(msg::kLabelFieldRequired, kErrSyntax);
        return -1;
    }
    Symbol& symbol = symbols_.get(label_);
    if (symbol.kind == SymbolKind::SectionName) {
        add_reference(symbol, false);
        return objfmt::SectionAttributes::decode(symbol.section).section;
    }
    if (symbol.kind != SymbolKind::Undefined) {
        report(msg::kLabelDoublyDefined, kErrDouble);
        symbol.kind = SymbolKind::DoublyDefined;
        return -1;
    }
    add_reference(symbol, true);
    if (next_section_ >= objfmt::kSectionCount) {
        report(msg::kUserDefinableSectionsExhausted, kErrReloc);
        return -1;
    }
    std::uint8_t number = next_section_++;
    objfmt::SectionAttributes attributes{static_cast<objfmt::SectionKind>(kind), common, number};
    symbol.kind = SymbolKind::SectionName;
    symbol.section = attributes.encode();
    // The table keeps a pointer to the symbol, so the symbol must stay at the same address.
    named_sections_[number] = &symbol;
    object_.section_definition(attributes, symbol.name);
    return number;
}

// ASCT, DSCT, PSCT, BSCT, CSCT, RAM, ROM; "name PSCT [C]" names a section of that kind.
void do_section(Assembler& as, const OpEntry& entry) {
    as.set_relocatable_output();
    // The directive's argument has two uses: without a label it is the section to switch to, with
    // one it is the kind of the named section.
    std::uint8_t target = entry.arg;
    bool may_be_named = target == objfmt::kSectionDsct || target == objfmt::kSectionPsct ||
                        target == objfmt::kSectionBsct;
    if (may_be_named && !as.label().empty()) {
        const char* op = as.operand();
        // The letter must be the whole field: "C" or "c" asks for a common section, "CODE" does
        // not.
        bool common = op != nullptr && lower(op[0]) == 'c' && is_field_end(op[1]);
        int number = as.define_named_section(entry.arg, common);
        if (number < 0)
            return;
        target = static_cast<std::uint8_t>(number);
    }
    as.switch_to_section(target);
}

// name COMM kind, kind being b (base page), d (data) or p (program)
void do_comm(Assembler& as, const OpEntry&) {
    const char* op = as.operand();
    // Zero stands for a missing or unknown kind and is rejected below. Only the first letter is
    // looked at, so "d" and "data" mean the same.
    std::uint8_t kind = 0;
    if (op != nullptr) {
        switch (lower(op[0])) {
            case 'b':
                kind = 3;
                break;
            case 'd':
                kind = 1;
                break;
            case 'p':
                kind = 2;
                break;
            default:
                break;
        }
    }
    if (kind == 0 || as.label().empty()) {
        as.report(msg::kIllegalCommonSection, kErrReloc);
        return;
    }
    int number = as.define_named_section(kind, true);
    if (number < 0 || number == as.section())
        return;
    as.set_relocatable_output();
    as.switch_to_section(static_cast<std::uint8_t>(number));
}

void do_org(Assembler& as, const OpEntry&) {
    as.origin();
}

void Assembler::origin() {
    bool defined = evaluate_checked();
    // Later addresses depend on this value, so it must be known on pass 1; an external has no
    // value during assembly.
    if (!defined || eval_.has_externals()) {
        report(msg::kExpressionMustEvaluateOnPassOne, kErrExpr);
        return;
    }
    // Closes the stretch before the new origin while the old section and counter are still in
    // place.
    leave_section();
    // The section comes from the expression, so an origin can also switch sections.
    section_ = eval_.section;
    counter_ = eval_.value;
    // Makes the new origin the start of the next stretch. After an origin of 0x200 and 16 bytes,
    // leave_section() reports 0x200 to 0x20F; without this line it would start from the old
    // counter.
    section_counters_[section_] = counter_;
    object_.flush();
    listing_.put_address(location());
}

void do_nam(Assembler& as, const OpEntry&) {
    const char* op = as.operand();
    if (op == nullptr) {
        as.report(msg::kNoModuleName, kErrSyntax);
        return;
    }
    // The header is handed over once, on pass 1.
    if (as.pass() != 1)
        return;
    if (*op == '\'' || *op == '"')
        ++op;
    const char* end = op;
    // Either quote character or the end of the field ends the name, so 'main', "main" and main all
    // give main. Longer names are cut to kModuleNameMax.
    while (!is_field_end(*end) && *end != '\'' && *end != '"')
        ++end;
    std::string_view name(op, static_cast<std::size_t>(end - op));
    if (name.size() > kModuleNameMax)
        name = name.substr(0, kModuleNameMax);
    as.object().module_header(name);
}

// GLOBAL name,... and EXTERN [bsct:|dsct:|psct:|any:]name,...
void do_global_extern(Assembler& as, const OpEntry& entry) {
    struct Prefix {
        std::string_view text;
        std::uint8_t section;
    };
    static constexpr Prefix kPrefixes[] = {{"bsct:", 3}, {"dsct:", 2}, {"psct:", 2}, {"any:", 2}};
    bool external = entry.arg == 1;
    as.set_relocatable_output();
    const char* p = as.operand();
    if (p == nullptr) {
        as.report(msg::kNoLabelListPresent, kErrSyntax);
        return;
    }
    // Declared outside the loop, so a prefix holds until the next one: in "bsct:a,b,psct:c", a and
    // b get 3 and c gets 2. Names before any prefix get 2.
    std::uint8_t external_section = 2;
    for (;;) {
        if (external) {
            for (const Prefix& prefix : kPrefixes) {
                if (starts_with_nocase(p, prefix.text)) {
                    external_section = prefix.section;
                    p += prefix.text.size();
                    break;
                }
            }
        }
        std::size_t length = 0;
        std::string_view name = symbol_name_at(p, &length);
        // Names ahead of the faulty spot stay declared, because each is entered as it is read.
        if (length == 0) {
            as.report(msg::kImproperFormatOfLabelList, kErrSyntax);
            return;
        }
        // Declaring again on pass 2 would find the symbols no longer undefined and mark them
        // doubly defined.
        if (as.pass() == 1) {
            Symbol& symbol = as.symbols().get(name);
            as.add_reference(symbol, false);
            // Any earlier use of the name that gave it a kind is a conflict, including the same
            // name twice in one list.
            if (symbol.kind != SymbolKind::Undefined) {
                symbol.kind = SymbolKind::DoublyDefined;
            } else if (external) {
                symbol.kind = SymbolKind::External;
                symbol.section = external_section;
            } else {
                symbol.kind = SymbolKind::DeclaredGlobal;
            }
        }
        p += length;
        if (*p == ',') {
            ++p;
            continue;
        }
        if (!is_field_end(*p))
            as.report(msg::kImproperFormatOfLabelList, kErrSyntax);
        return;
    }
}

}  // namespace kasm
