// The writer of the object file: the record being built (absolute or relocatable data with
// raw runs and relocation items) and the records written on their own.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "asm/output_file.hpp"
#include "objfmt/records.hpp"

namespace kasm {

// Fill levels of the data record being built (field bytes, address and section included).
inline constexpr std::size_t kAbsoluteRecordFull = 36;  // address and 34 data bytes
inline constexpr std::size_t kRelocRecordFull = 36;     // close the raw run from here on
inline constexpr std::size_t kRelocRecordNoRun = 35;    // no new raw run from here on
inline constexpr std::size_t kRelocRecordNoItem = 34;   // no relocation item from here on

class ObjectWriter {
  public:
    // Records are written only when there is an object file (-o).
    void set_file(OutputFile* file) { file_ = file; }
    bool relocatable() const { return relocatable_; }
    void set_relocatable() { relocatable_ = true; }

    // Writes the record being built, if it holds any field.
    void flush();
    void data_byte(std::uint16_t location, std::uint8_t section, std::uint8_t byte);
    void relocation_item(std::uint16_t location, std::uint8_t section, objfmt::RelocKind kind,
                         std::uint8_t value_section, std::uint16_t value);

    // Records written on their own (the pending record is flushed first).
    void module_header(std::string_view name);
    void section_definition(objfmt::SectionAttributes attributes, std::string_view name);
    void section_extent(std::uint16_t first, std::uint8_t section, std::uint16_t last);
    void global_definition(std::uint16_t value, std::uint8_t section, std::string_view name);
    void external_reference(std::uint16_t location, std::uint8_t section, bool subtracted,
                            std::string_view name);
    void entry(std::uint16_t value, std::uint8_t section);
    // The module end record and the empty line after it.
    void module_end();

  private:
    void start_record(std::uint16_t location, std::uint8_t section);
    void close_run();
    void write(objfmt::RecordType type, const std::vector<std::uint8_t>& data);

    OutputFile* file_ = nullptr;
    bool relocatable_ = false;
    objfmt::RecordType type_ = objfmt::RecordType::AbsoluteData;
    std::vector<std::uint8_t> data_;
    bool run_open_ = false;
    std::size_t run_control_ = 0;  // position of the open run's control byte
    std::size_t run_count_ = 0;
};

}  // namespace kasm
