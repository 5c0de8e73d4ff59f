/*
 * Looks up bytes in the tables of icode.hpp: record kinds and type codes by a linear scan, since
 * their values have gaps, and item bytes by direct index.
 */
#include "icode/icode.hpp"

namespace icode {

const RecordInfo* record_info(std::uint8_t kind) {
    for (const auto& row : kRecords)
        if (static_cast<std::uint8_t>(row.kind) == kind)
            return &row;
    return nullptr;
}

bool is_body_record(std::uint8_t kind) {
    const RecordInfo* row = record_info(kind);
    return row != nullptr && row->kind != Record::ExtRef && row->kind != Record::GlobDef;
}

const TypeInfo* type_info(std::uint8_t code) {
    for (const auto& row : kTypes)
        if (static_cast<std::uint8_t>(row.code) == code)
            return &row;
    return nullptr;
}

const OpInfo* op_info(std::uint8_t item) {
    if (item < 'A' || item > 'e')
        return nullptr;
    // One row per byte makes this work: 'C' gives index 2, INDIR.
    return &kOps[item - 'A'];
}

}  // namespace icode
