// The loader records that join the assembler to the linker: S-record frames whose types carry
// this system's own meanings (sections, relocation, external references, global definitions,
// entry marks). This header is the one definition of record types, section numbers and kinds,
// the section byte and the relocation kinds; only objfmt/ packs and unpacks their bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace objfmt {

enum class RecordType : std::uint8_t {
    ModuleHeader = 0,   // 0-1 address (0000); name
    AbsoluteData = 1,   // 0-1 load address; data bytes
    RelocData = 2,      // 0-1 address; section byte; raw runs and relocation items
    SectionDef = 3,     // 0-1 (0000); attribute byte; section name
    SectionExtent = 4,  // 0-1 first address; section byte; 3-4 last address
    Type5 = 5,
    Type6 = 6,
    ExternalRef = 7,  // 0-1 address of the item; section byte (subtract flag); symbol name
    GlobalDef = 8,    // 0-1 value; section byte; 3-4 (0000); symbol name
    ModuleEnd = 9,    // 0-1 (0000); at least one data byte
    Type10 = 10,
    Type11 = 11,
    Type12 = 12,
    Entry = 13,  // 4-byte items: 0-1 address; section byte; mark code
    Type14 = 14,
    Type15 = 15,
};

// What a record type may be used for.
enum class TypeUse : std::uint8_t { Header, Data, HeaderOrData, End, NotImplemented, None };

struct RecordTypeInfo {
    RecordType type;
    std::string_view name;
    TypeUse use;
};

inline constexpr RecordTypeInfo kRecordTypes[] = {
    {RecordType::ModuleHeader, "module header", TypeUse::Header},
    {RecordType::AbsoluteData, "absolute data", TypeUse::Data},
    {RecordType::RelocData, "relocatable data", TypeUse::Data},
    {RecordType::SectionDef, "section definition", TypeUse::HeaderOrData},
    {RecordType::SectionExtent, "section extent", TypeUse::Header},
    {RecordType::Type5, "S5", TypeUse::NotImplemented},
    {RecordType::Type6, "S6", TypeUse::NotImplemented},
    {RecordType::ExternalRef, "external reference", TypeUse::Data},
    {RecordType::GlobalDef, "global definition", TypeUse::Header},
    {RecordType::ModuleEnd, "module end", TypeUse::End},
    {RecordType::Type10, "SA", TypeUse::NotImplemented},
    {RecordType::Type11, "SB", TypeUse::NotImplemented},
    {RecordType::Type12, "SC", TypeUse::NotImplemented},
    {RecordType::Entry, "entry", TypeUse::Data},
    {RecordType::Type14, "SE", TypeUse::None},
    {RecordType::Type15, "SF", TypeUse::None},
};
static_assert(std::size(kRecordTypes) == 16, "one row per record type 0 to 15");
constexpr bool record_types_in_order() {
    for (std::size_t i = 0; i < std::size(kRecordTypes); ++i)
        if (static_cast<std::size_t>(kRecordTypes[i].type) != i)
            return false;
    return true;
}
static_assert(record_types_in_order(), "row i describes record type i");

constexpr const RecordTypeInfo& record_type_info(RecordType type) {
    return kRecordTypes[static_cast<std::size_t>(type)];
}
// Records of these types may stand in a module's header part; the first other one ends it.
constexpr bool is_header_record(RecordType type) {
    TypeUse use = record_type_info(type).use;
    return use == TypeUse::Header || use == TypeUse::HeaderOrData;
}

// ---- Sections ------------------------------------------------------------------------------

inline constexpr std::uint8_t kSectionAbsolute = 0;
inline constexpr std::uint8_t kSectionDsct = 1;
inline constexpr std::uint8_t kSectionPsct = 2;
inline constexpr std::uint8_t kSectionBsct = 3;
inline constexpr std::uint8_t kSectionCsct = 4;  // unnamed common: kind DSCT, common flag
inline constexpr std::uint8_t kFirstNamedSection = 5;
inline constexpr std::uint8_t kSectionCount = 32;  // numbers 0 to 31

enum class SectionKind : std::uint8_t { Asct = 0, Dsct = 1, Psct = 2, Bsct = 3 };

struct SectionKindInfo {
    SectionKind kind;
    std::string_view name;
};
inline constexpr SectionKindInfo kSectionKinds[] = {
    {SectionKind::Asct, "ASCT"},
    {SectionKind::Dsct, "DSCT"},
    {SectionKind::Psct, "PSCT"},
    {SectionKind::Bsct, "BSCT"},
};
static_assert(std::size(kSectionKinds) == 4);
constexpr std::string_view section_kind_name(SectionKind kind) {
    return kSectionKinds[static_cast<std::size_t>(kind)].name;
}

// The section byte of most records: a section number in bits 4-0 and a flag in bit 5 (the
// subtract flag of an external reference).
struct SectionByte {
    std::uint8_t section = 0;  // 0 to 31
    bool flag = false;

    static constexpr SectionByte decode(std::uint8_t byte) {
        return {static_cast<std::uint8_t>(byte & 0x1F), (byte & 0x20) != 0};
    }
    constexpr std::uint8_t encode() const {
        return static_cast<std::uint8_t>((section & 0x1F) | (flag ? 0x20 : 0));
    }
};

// The attribute byte of a section definition record: kind, common flag, section number.
struct SectionAttributes {
    SectionKind kind = SectionKind::Asct;
    bool common = false;
    std::uint8_t section = 0;

    static constexpr SectionAttributes decode(std::uint8_t byte) {
        return {static_cast<SectionKind>(byte >> 6), (byte & 0x20) != 0,
                static_cast<std::uint8_t>(byte & 0x1F)};
    }
    constexpr std::uint8_t encode() const {
        return static_cast<std::uint8_t>((static_cast<std::uint8_t>(kind) << 6) |
                                         (common ? 0x20 : 0) | (section & 0x1F));
    }
};

// ---- Relocatable data elements ------------------------------------------------------------

// A control byte below this value starts a raw run of (byte + 1) bytes, 1 to 32.
inline constexpr std::uint8_t kRawRunLimit = 0x20;
inline constexpr std::size_t kRawRunMax = 32;
// The control byte of a raw run of `count` bytes (1 to kRawRunMax) and the count it announces.
constexpr std::uint8_t raw_run_control(std::size_t count) {
    return static_cast<std::uint8_t>(count - 1);
}
constexpr std::size_t raw_run_length(std::uint8_t control) {
    return std::size_t{control} + 1;
}

// Relocation kinds, kept in bits 7-5 of a relocation item's control byte.
enum class RelocKind : std::uint8_t {
    Low = 1,           // low byte of the value
    Low2 = 2,          // the same as Low
    Relative8 = 3,     // low byte of (value - address)
    High = 4,          // high byte of the value
    HighRelative = 5,  // high byte of (value - address); the location does not advance
    Word = 6,          // high byte, then low byte of the value
    Relative16 = 7,    // both bytes of (value - address)
};

struct RelocKindInfo {
    RelocKind kind;
    std::string_view name;
    std::uint8_t bytes;    // bytes produced
    std::uint8_t advance;  // how far the location moves afterwards
    bool relative;         // the item's own address is subtracted from the value
    bool high_first;       // the first byte produced is the high byte
};

inline constexpr RelocKindInfo kRelocKinds[] = {
    {RelocKind::Low, "low byte", 1, 1, false, false},
    {RelocKind::Low2, "low byte", 1, 1, false, false},
    {RelocKind::Relative8, "8-bit relative", 1, 1, true, false},
    {RelocKind::High, "high byte", 1, 1, false, true},
    {RelocKind::HighRelative, "high byte relative", 1, 0, true, true},
    {RelocKind::Word, "word", 2, 2, false, true},
    {RelocKind::Relative16, "16-bit relative", 2, 2, true, true},
};
static_assert(std::size(kRelocKinds) == 7, "one row per relocation kind 1 to 7");
constexpr bool reloc_kinds_in_order() {
    for (std::size_t i = 0; i < std::size(kRelocKinds); ++i)
        if (static_cast<std::size_t>(kRelocKinds[i].kind) != i + 1)
            return false;
    return true;
}
static_assert(reloc_kinds_in_order(), "row i describes relocation kind i + 1");

constexpr const RelocKindInfo& reloc_kind_info(RelocKind kind) {
    return kRelocKinds[static_cast<std::size_t>(kind) - 1];
}

// The control byte of a relocation item: kind in bits 7-5, the value's section in bits 4-0.
struct RelocControl {
    RelocKind kind = RelocKind::Word;
    std::uint8_t section = 0;

    static constexpr bool is_raw_run(std::uint8_t byte) { return byte < kRawRunLimit; }
    static constexpr RelocControl decode(std::uint8_t byte) {
        return {static_cast<RelocKind>(byte >> 5), static_cast<std::uint8_t>(byte & 0x1F)};
    }
    constexpr std::uint8_t encode() const {
        return static_cast<std::uint8_t>((static_cast<std::uint8_t>(kind) << 5) | (section & 0x1F));
    }
};

// The bytes a relocation item produces at address `at` for its final `value`; count is 1 or 2.
struct ProducedBytes {
    std::uint8_t byte[2] = {0, 0};
    std::uint8_t count = 0;
    std::uint8_t advance = 0;
};
ProducedBytes produce(RelocKind kind, std::uint16_t value, std::uint16_t at);

// ---- Entry records --------------------------------------------------------------------------

inline constexpr std::uint8_t kEntryMarkStart = 8;  // the program's entry point
inline constexpr std::size_t kEntryItemBytes = 4;

// ---- Frame limits ---------------------------------------------------------------------------

inline constexpr std::uint8_t kCountMin = 1;     // a count covers the data bytes and the checksum
inline constexpr std::uint8_t kCountMax = 0x7F;  // at most 126 data bytes
inline constexpr std::size_t kDataMax = kCountMax - 1;
inline constexpr std::uint8_t kBinaryMark = 0x55;  // first byte of a file in the binary form

}  // namespace objfmt
