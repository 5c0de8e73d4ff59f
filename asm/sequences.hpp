// The mnemonics of the older 6800 family that assemble as fixed 6809 byte sequences.
#pragma once

#include <cstdint>
#include <string_view>

namespace kasm {

struct Sequence {
    std::string_view name;
    std::uint8_t bytes[4];  // the third and fourth are emitted only when not zero
};

// Row i is the sequence of the mnemonic whose argument byte is i.
inline constexpr Sequence kSequences[] = {
    {"aba", {0x34, 0x04, 0xAB, 0xE0}},                                 // PSHS B; ADDA ,S+
    {"cba", {0x34, 0x04, 0xA1, 0xE0}},                                 // PSHS B; CMPA ,S+
    {"sba", {0x34, 0x04, 0xA0, 0xE0}},                                 // PSHS B; SUBA ,S+
    {"asld", {0x58, 0x49, 0, 0}},                                      // ASLB; ROLA
    {"lsld", {0x58, 0x49, 0, 0}},       {"asrd", {0x47, 0x56, 0, 0}},  // ASRA; RORB
    {"lsrd", {0x44, 0x56, 0, 0}},                                      // LSRA; RORB
    {"rold", {0x59, 0x49, 0, 0}},                                      // ROLB; ROLA
    {"rord", {0x46, 0x56, 0, 0}},                                      // RORA; RORB
    {"clrd", {0x5F, 0x4F, 0, 0}},                                      // CLRB; CLRA
    {"comd", {0x53, 0x43, 0, 0}},                                      // COMB; COMA
    {"negd", {0x43, 0x50, 0x82, 0xFF}},                                // COMA; NEGB; SBCA #$FF
    {"decd", {0x83, 0x00, 0x01, 0}},                                   // SUBD #1
    {"incd", {0xC3, 0x00, 0x01, 0}},                                   // ADDD #1
    {"clc", {0x1C, 0xFE, 0, 0}},        {"clv", {0x1C, 0xFD, 0, 0}},  {"cli", {0x1C, 0xEF, 0, 0}},
    {"clf", {0x1C, 0xBF, 0, 0}},        {"clif", {0x1C, 0xAF, 0, 0}}, {"sec", {0x1A, 0x01, 0, 0}},
    {"sev", {0x1A, 0x02, 0, 0}},        {"sei", {0x1A, 0x10, 0, 0}},  {"sef", {0x1A, 0x40, 0, 0}},
    {"seif", {0x1A, 0x50, 0, 0}},       {"des", {0x32, 0x7F, 0, 0}},  // LEAS -1,S
    {"dex", {0x30, 0x1F, 0, 0}},        {"dey", {0x31, 0x3F, 0, 0}},  {"deu", {0x33, 0x5F, 0, 0}},
    {"ins", {0x32, 0x61, 0, 0}},  // LEAS 1,S
    {"inx", {0x30, 0x01, 0, 0}},        {"iny", {0x31, 0x21, 0, 0}},  {"inu", {0x33, 0x41, 0, 0}},
    {"psha", {0x34, 0x02, 0, 0}},       {"pshb", {0x34, 0x04, 0, 0}}, {"pshx", {0x34, 0x10, 0, 0}},
    {"pula", {0x35, 0x02, 0, 0}},       {"pulb", {0x35, 0x04, 0, 0}}, {"pulx", {0x35, 0x10, 0, 0}},
    {"tab", {0x1F, 0x89, 0x4D, 0}},  // TFR A,B; TSTA
    {"tba", {0x1F, 0x98, 0x4D, 0}},  // TFR B,A; TSTA
    {"tap", {0x1F, 0x8A, 0, 0}},        {"tpa", {0x1F, 0xA8, 0, 0}},  {"tsx", {0x1F, 0x41, 0, 0}},
    {"txs", {0x1F, 0x14, 0, 0}},        {"wai", {0x3C, 0xFF, 0, 0}},  // CWAI #$FF
};
static_assert(std::size(kSequences) == 45);

}  // namespace kasm
