#include "asm/optable.hpp"

#include <algorithm>

#include "asm/assembler.hpp"
#include "asm/sequences.hpp"

namespace kasm {

namespace {

// Every built-in operation: mnemonics with their base opcode, directives with the variant that
// their handler reads. Sorted by name for the binary search below.
constexpr OpEntry kOperations[] = {
    {"aba", 0x00, 0, do_sequence},
    {"abx", 0x3A, 0, do_inherent},
    {"adca", 0x89, 0, do_memory},
    {"adcb", 0xC9, 0, do_memory},
    {"adda", 0x8B, 0, do_memory},
    {"addb", 0xCB, 0, do_memory},
    {"addd", 0xC3, kWideImm, do_memory},
    {"anda", 0x84, 0, do_memory},
    {"andb", 0xC4, 0, do_memory},
    {"andcc", 0x1C, 0, do_condition_codes},
    {"asct", 0x00, kOwnLabel, do_section},
    {"asl", 0x48, kNoImm, do_memory},
    {"asla", 0x48, 0, do_inherent},
    {"aslb", 0x58, 0, do_inherent},
    {"asld", 0x03, 0, do_sequence},
    {"asr", 0x47, kNoImm, do_memory},
    {"asra", 0x47, 0, do_inherent},
    {"asrb", 0x57, 0, do_inherent},
    {"asrd", 0x05, 0, do_sequence},
    {"bcc", 0x24, 0, do_short_branch},
    {"bcs", 0x25, 0, do_short_branch},
    {"beq", 0x27, 0, do_short_branch},
    {"bge", 0x2C, 0, do_short_branch},
    {"bgt", 0x2E, 0, do_short_branch},
    {"bhi", 0x22, 0, do_short_branch},
    {"bhs", 0x24, 0, do_short_branch},
    {"bita", 0x85, 0, do_memory},
    {"bitb", 0xC5, 0, do_memory},
    {"ble", 0x2F, 0, do_short_branch},
    {"blo", 0x25, 0, do_short_branch},
    {"bls", 0x23, 0, do_short_branch},
    {"blt", 0x2D, 0, do_short_branch},
    {"bmi", 0x2B, 0, do_short_branch},
    {"bne", 0x26, 0, do_short_branch},
    {"bpl", 0x2A, 0, do_short_branch},
    {"bra", 0x20, 0, do_short_branch},
    {"brn", 0x21, 0, do_short_branch},
    {"bsct", 0x03, kOwnLabel, do_section},
    {"bsr", 0x8D, 0, do_short_branch},
    {"bsz", 0x00, 0, do_bsz},
    {"bvc", 0x28, 0, do_short_branch},
    {"bvs", 0x29, 0, do_short_branch},
    {"cba", 0x01, 0, do_sequence},
    {"clc", 0x0E, 0, do_sequence},
    {"clcc", 0x00, 0, do_condition_codes},
    {"clf", 0x11, 0, do_sequence},
    {"cli", 0x10, 0, do_sequence},
    {"clif", 0x12, 0, do_sequence},
    {"clr", 0x4F, kNoImm, do_memory},
    {"clra", 0x4F, 0, do_inherent},
    {"clrb", 0x5F, 0, do_inherent},
    {"clrd", 0x09, 0, do_sequence},
    {"clv", 0x0F, 0, do_sequence},
    {"cmpa", 0x81, 0, do_memory},
    {"cmpb", 0xC1, 0, do_memory},
    {"cmpd", 0x83, kWideImm | kPrefix10, do_memory},
    {"cmps", 0x8C, kWideImm | kPrefix11, do_memory},
    {"cmpu", 0x83, kWideImm | kPrefix11, do_memory},
    {"cmpx", 0x8C, kWideImm, do_memory},
    {"cmpy", 0x8C, kWideImm | kPrefix10, do_memory},
    {"com", 0x43, kNoImm, do_memory},
    {"coma", 0x43, 0, do_inherent},
    {"comb", 0x53, 0, do_inherent},
    {"comd", 0x0A, 0, do_sequence},
    {"comm", 0x00, kOwnLabel, do_comm},
    {"cpx", 0x8C, kWideImm, do_memory},
    {"csct", 0x04, kOwnLabel, do_section},
    {"cwai", 0x3C, 0, do_condition_codes},
    {"daa", 0x19, 0, do_inherent},
    {"dec", 0x4A, kNoImm, do_memory},
    {"deca", 0x4A, 0, do_inherent},
    {"decb", 0x5A, 0, do_inherent},
    {"decd", 0x0C, 0, do_sequence},
    {"des", 0x18, 0, do_sequence},
    {"deu", 0x1B, 0, do_sequence},
    {"dex", 0x19, 0, do_sequence},
    {"dey", 0x1A, 0, do_sequence},
    {"dsct", 0x01, kOwnLabel, do_section},
    {"else", 0x00, kOwnLabel | kWhileSkipping | kCondListed, do_else},
    {"end", 0x00, kInDefinition | kOwnLabel | kWhileSkipping, do_end},
    {"endc", 0x00, kOwnLabel | kWhileSkipping | kCondListed, do_endif},
    {"endif", 0x00, kOwnLabel | kWhileSkipping | kCondListed, do_endif},
    {"endm", 0x00, kInDefinition | kOwnLabel, do_endm},
    {"eora", 0x88, 0, do_memory},
    {"eorb", 0xC8, 0, do_memory},
    {"equ", 0x00, kOwnLabel, do_equ},
    {"err", 0x00, kOwnLabel | kNotListed, do_err},
    {"erreq", 0x02, kOwnLabel | kNotListed, do_err},
    {"errge", 0x06, kOwnLabel | kNotListed, do_err},
    {"errgt", 0x04, kOwnLabel | kNotListed, do_err},
    {"errle", 0x03, kOwnLabel | kNotListed, do_err},
    {"errlt", 0x01, kOwnLabel | kNotListed, do_err},
    {"errmi", 0x01, kOwnLabel | kNotListed, do_err},
    {"errne", 0x05, kOwnLabel | kNotListed, do_err},
    {"errnz", 0x05, kOwnLabel | kNotListed, do_err},
    {"errpl", 0x06, kOwnLabel | kNotListed, do_err},
    {"exg", 0x1E, 0, do_register_pair},
    {"ext", 0x01, 0, do_global_extern},
    {"extern", 0x01, 0, do_global_extern},
    {"fail", 0x00, kOwnLabel | kNotListed, do_err},
    {"fcb", 0x00, 0, do_fcb},
    {"fcc", 0x00, 0, do_fcc},
    {"fdb", 0x00, 0, do_fdb},
    {"fdc", 0x00, 0, do_fdc},
    {"ffc", 0x00, 0, do_ffc},
    {"flc", 0x00, 0, do_flc},
    {"glob", 0x00, 0, do_global_extern},
    {"global", 0x00, 0, do_global_extern},
    {"if", 0x05, kOwnLabel | kWhileSkipping | kCondListed, do_if},
    {"ifc", 0x00, kOwnLabel | kWhileSkipping | kCondListed, do_ifc},
    {"ifeq", 0x02, kOwnLabel | kWhileSkipping | kCondListed, do_if},
    {"ifge", 0x06, kOwnLabel | kWhileSkipping | kCondListed, do_if},
    {"ifgt", 0x04, kOwnLabel | kWhileSkipping | kCondListed, do_if},
    {"ifle", 0x03, kOwnLabel | kWhileSkipping | kCondListed, do_if},
    {"iflt", 0x01, kOwnLabel | kWhileSkipping | kCondListed, do_if},
    {"ifmi", 0x01, kOwnLabel | kWhileSkipping | kCondListed, do_if},
    {"ifnc", 0x01, kOwnLabel | kWhileSkipping | kCondListed, do_ifc},
    {"ifne", 0x05, kOwnLabel | kWhileSkipping | kCondListed, do_if},
    {"ifpl", 0x06, kOwnLabel | kWhileSkipping | kCondListed, do_if},
    {"inc", 0x4C, kNoImm, do_memory},
    {"inca", 0x4C, 0, do_inherent},
    {"incb", 0x5C, 0, do_inherent},
    {"incd", 0x0D, 0, do_sequence},
    {"incl", 0x00, kOwnLabel, do_include},
    {"include", 0x00, kOwnLabel, do_include},
    {"ins", 0x1C, 0, do_sequence},
    {"inu", 0x1F, 0, do_sequence},
    {"inx", 0x1D, 0, do_sequence},
    {"iny", 0x1E, 0, do_sequence},
    {"jmp", 0x4E, kNoImm, do_memory},
    {"jsr", 0x8D, kNoImm, do_memory},
    {"lbcc", 0x24, kPrefix10, do_long_branch},
    {"lbcs", 0x25, kPrefix10, do_long_branch},
    {"lbeq", 0x27, kPrefix10, do_long_branch},
    {"lbge", 0x2C, kPrefix10, do_long_branch},
    {"lbgt", 0x2E, kPrefix10, do_long_branch},
    {"lbhi", 0x22, kPrefix10, do_long_branch},
    {"lbhs", 0x24, kPrefix10, do_long_branch},
    {"lble", 0x2F, kPrefix10, do_long_branch},
    {"lblo", 0x25, kPrefix10, do_long_branch},
    {"lbls", 0x23, kPrefix10, do_long_branch},
    {"lblt", 0x2D, kPrefix10, do_long_branch},
    {"lbmi", 0x2B, kPrefix10, do_long_branch},
    {"lbne", 0x26, kPrefix10, do_long_branch},
    {"lbpl", 0x2A, kPrefix10, do_long_branch},
    {"lbra", 0x16, 0, do_long_branch},
    {"lbrn", 0x21, kPrefix10, do_long_branch},
    {"lbsr", 0x17, 0, do_long_branch},
    {"lbvc", 0x28, kPrefix10, do_long_branch},
    {"lbvs", 0x29, kPrefix10, do_long_branch},
    {"lda", 0x86, 0, do_memory},
    {"ldaa", 0x86, 0, do_memory},
    {"ldab", 0xC6, 0, do_memory},
    {"ldad", 0xCC, kWideImm, do_memory},
    {"ldb", 0xC6, 0, do_memory},
    {"ldd", 0xCC, kWideImm, do_memory},
    {"lds", 0xCE, kWideImm | kPrefix10, do_memory},
    {"ldu", 0xCE, kWideImm, do_memory},
    {"ldx", 0x8E, kWideImm, do_memory},
    {"ldy", 0x8E, kWideImm | kPrefix10, do_memory},
    {"leas", 0x32, 0, do_lea},
    {"leau", 0x33, 0, do_lea},
    {"leax", 0x30, 0, do_lea},
    {"leay", 0x31, 0, do_lea},
    {"lof", 0x00, kOwnLabel | kNotListed, do_lon_lof},
    {"lon", 0x01, kOwnLabel | kNotListed, do_lon_lof},
    {"lsl", 0x48, kNoImm, do_memory},
    {"lsla", 0x48, 0, do_inherent},
    {"lslb", 0x58, 0, do_inherent},
    {"lsld", 0x04, 0, do_sequence},
    {"lsr", 0x44, kNoImm, do_memory},
    {"lsra", 0x44, 0, do_inherent},
    {"lsrb", 0x54, 0, do_inherent},
    {"lsrd", 0x06, 0, do_sequence},
    {"macr", 0x00, kInDefinition | kOwnLabel, do_macro},
    {"macro", 0x00, kInDefinition | kOwnLabel, do_macro},
    {"mul", 0x3D, 0, do_inherent},
    {"nam", 0x00, kInDefinition | kOwnLabel | kWhileSkipping, do_nam},
    {"neg", 0x40, kNoImm, do_memory},
    {"nega", 0x40, 0, do_inherent},
    {"negb", 0x50, 0, do_inherent},
    {"negd", 0x0B, 0, do_sequence},
    {"nop", 0x12, 0, do_inherent},
    {"opt", 0x00, kInDefinition | kOwnLabel | kWhileSkipping, do_opt},
    {"ora", 0x8A, 0, do_memory},
    {"oraa", 0x8A, 0, do_memory},
    {"orab", 0xCA, 0, do_memory},
    {"orb", 0xCA, 0, do_memory},
    {"orcc", 0x1A, 0, do_condition_codes},
    {"org", 0x00, kOwnLabel, do_org},
    {"page", 0x00, kOwnLabel | kNotListed, do_page},
    {"psct", 0x02, kOwnLabel, do_section},
    {"psha", 0x20, 0, do_sequence},
    {"pshb", 0x21, 0, do_sequence},
    {"pshs", 0x34, 0, do_register_list},
    {"pshu", 0x36, 0, do_register_list},
    {"pshx", 0x22, 0, do_sequence},
    {"pula", 0x23, 0, do_sequence},
    {"pulb", 0x24, 0, do_sequence},
    {"puls", 0x35, 0, do_register_list},
    {"pulu", 0x37, 0, do_register_list},
    {"pulx", 0x25, 0, do_sequence},
    {"ram", 0x01, kOwnLabel, do_section},
    {"reg", 0x00, kOwnLabel, do_reg},
    {"rmb", 0x00, 0, do_rmb},
    {"rol", 0x49, kNoImm, do_memory},
    {"rola", 0x49, 0, do_inherent},
    {"rolb", 0x59, 0, do_inherent},
    {"rold", 0x07, 0, do_sequence},
    {"rom", 0x02, kOwnLabel, do_section},
    {"ror", 0x46, kNoImm, do_memory},
    {"rora", 0x46, 0, do_inherent},
    {"rorb", 0x56, 0, do_inherent},
    {"rord", 0x08, 0, do_sequence},
    {"rti", 0x3B, 0, do_inherent},
    {"rts", 0x39, 0, do_inherent},
    {"sba", 0x02, 0, do_sequence},
    {"sbca", 0x82, 0, do_memory},
    {"sbcb", 0xC2, 0, do_memory},
    {"sec", 0x13, 0, do_sequence},
    {"secc", 0x1A, 0, do_condition_codes},
    {"sef", 0x16, 0, do_sequence},
    {"sei", 0x15, 0, do_sequence},
    {"seif", 0x17, 0, do_sequence},
    {"set", 0x00, kOwnLabel, do_set},
    {"setdp", 0x00, 0, do_setdp},
    {"sev", 0x14, 0, do_sequence},
    {"sex", 0x1D, 0, do_inherent},
    {"spc", 0x00, kOwnLabel | kNotListed, do_spc},
    {"sta", 0x87, kNoImm, do_memory},
    {"staa", 0x87, kNoImm, do_memory},
    {"stab", 0xC7, kNoImm, do_memory},
    {"stad", 0xCD, kNoImm, do_memory},
    {"stb", 0xC7, kNoImm, do_memory},
    {"std", 0xCD, kNoImm, do_memory},
    {"stl", 0x01, kOwnLabel | kNotListed, do_title},
    {"sts", 0xCF, kNoImm | kPrefix10, do_memory},
    {"stu", 0xCF, kNoImm, do_memory},
    {"stx", 0x8F, kNoImm, do_memory},
    {"sty", 0x8F, kNoImm | kPrefix10, do_memory},
    {"suba", 0x80, 0, do_memory},
    {"subb", 0xC0, 0, do_memory},
    {"subd", 0x83, kWideImm, do_memory},
    {"swi", 0x3F, 0, do_inherent},
    {"swi2", 0x3F, kPrefix10, do_inherent},
    {"swi3", 0x3F, kPrefix11, do_inherent},
    {"sync", 0x13, 0, do_inherent},
    {"tab", 0x26, 0, do_sequence},
    {"tap", 0x28, 0, do_sequence},
    {"tba", 0x27, 0, do_sequence},
    {"tfr", 0x1F, 0, do_register_pair},
    {"tpa", 0x29, 0, do_sequence},
    {"tst", 0x4D, kNoImm, do_memory},
    {"tsta", 0x4D, 0, do_inherent},
    {"tstb", 0x5D, 0, do_inherent},
    {"tsx", 0x2A, 0, do_sequence},
    {"ttl", 0x00, kOwnLabel | kNotListed, do_title},
    {"txs", 0x2B, 0, do_sequence},
    {"wai", 0x2C, 0, do_sequence},
    {"xdef", 0x00, 0, do_global_extern},
    {"xref", 0x01, 0, do_global_extern},
};

constexpr bool operations_sorted() {
    for (std::size_t i = 1; i < std::size(kOperations); ++i)
        if (!(kOperations[i - 1].name < kOperations[i].name))
            return false;
    return true;
}
static_assert(operations_sorted(), "the operation table is searched by binary search");

// The 6800 sequence entries carry the row number of their byte sequence.
constexpr bool sequences_match() {
    for (std::size_t i = 0; i < std::size(kSequences); ++i) {
        bool found = false;
        for (const OpEntry& entry : kOperations)
            if (entry.name == kSequences[i].name)
                found = entry.arg == i;
        if (!found)
            return false;
    }
    return true;
}
static_assert(sequences_match(), "each 6800 mnemonic names its own byte sequence");

}  // namespace

OpLookup OpTable::find(std::string_view name) const {
    OpLookup result;
    if (!macros_.empty()) {
        auto found = macros_.find(std::string(name));
        if (found != macros_.end() && !found->second.empty()) {
            result.macro = found->second.back().get();
            return result;
        }
    }
    auto it = std::lower_bound(
        std::begin(kOperations), std::end(kOperations), name,
        [](const OpEntry& entry, std::string_view key) { return entry.name < key; });
    if (it != std::end(kOperations) && it->name == name)
        result.builtin = &*it;
    return result;
}

MacroDef& OpTable::add_macro(const std::string& name) {
    auto& definitions = macros_[name];
    definitions.push_back(std::make_unique<MacroDef>());
    return *definitions.back();
}

void OpTable::discard_macros() {
    macros_.clear();
}

}  // namespace kasm
