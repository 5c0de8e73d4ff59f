#include "asm/object_writer.hpp"

#include "objfmt/srec_writer.hpp"

namespace kasm {

using objfmt::RecordBuilder;
using objfmt::RecordType;

void ObjectWriter::write(RecordType type, const std::vector<std::uint8_t>& data) {
    if (file_ == nullptr)
        return;
    std::string text = objfmt::frame(type, data);
    text += '\n';
    file_->write(text);
}

void ObjectWriter::flush() {
    close_run();
    if (!data_.empty())
        write(type_, data_);
    data_.clear();
}

void ObjectWriter::start_record(std::uint16_t location, std::uint8_t section) {
    RecordBuilder builder(relocatable_ ? RecordType::RelocData : RecordType::AbsoluteData);
    builder.word(location);
    if (relocatable_)
        builder.byte(objfmt::SectionByte{section, false}.encode());
    type_ = relocatable_ ? RecordType::RelocData : RecordType::AbsoluteData;
    data_ = builder.data();
}

void ObjectWriter::close_run() {
    if (!run_open_)
        return;
    data_[run_control_] = objfmt::raw_run_control(run_count_);
    run_open_ = false;
}

void ObjectWriter::data_byte(std::uint16_t location, std::uint8_t section, std::uint8_t byte) {
    if (!relocatable_) {
        if (data_.size() >= kAbsoluteRecordFull)
            flush();
        if (data_.empty())
            start_record(location, section);
        data_.push_back(byte);
        return;
    }
    if (run_open_ && (run_count_ == objfmt::kRawRunMax || data_.size() >= kRelocRecordFull))
        close_run();
    if (!run_open_) {
        if (data_.size() >= kRelocRecordNoRun)
            flush();
        if (data_.empty())
            start_record(location, section);
        run_control_ = data_.size();
        data_.push_back(0);
        run_open_ = true;
        run_count_ = 0;
    }
    data_.push_back(byte);
    ++run_count_;
}

void ObjectWriter::relocation_item(std::uint16_t location, std::uint8_t section,
                                   objfmt::RelocKind kind, std::uint8_t value_section,
                                   std::uint16_t value) {
    // A relocation item needs the relocatable record form; a source that reaches one while its
    // output is still absolute (option E externals without any section directive) switches
    // to it from here on.
    if (!relocatable_) {
        flush();
        relocatable_ = true;
    }
    if (data_.size() >= kRelocRecordNoItem)
        flush();
    else
        close_run();
    if (data_.empty())
        start_record(location, section);
    data_.push_back(objfmt::RelocControl{kind, value_section}.encode());
    data_.push_back(static_cast<std::uint8_t>(value >> 8));
    data_.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

void ObjectWriter::module_header(std::string_view name) {
    flush();
    write(RecordType::ModuleHeader,
          RecordBuilder(RecordType::ModuleHeader).word(0).name(name).data());
}

void ObjectWriter::section_definition(objfmt::SectionAttributes attributes, std::string_view name) {
    flush();
    write(
        RecordType::SectionDef,
        RecordBuilder(RecordType::SectionDef).word(0).byte(attributes.encode()).name(name).data());
}

void ObjectWriter::section_extent(std::uint16_t first, std::uint8_t section, std::uint16_t last) {
    flush();
    write(RecordType::SectionExtent, RecordBuilder(RecordType::SectionExtent)
                                         .word(first)
                                         .byte(objfmt::SectionByte{section, false}.encode())
                                         .word(last)
                                         .data());
}

void ObjectWriter::global_definition(std::uint16_t value, std::uint8_t section,
                                     std::string_view name) {
    flush();
    write(RecordType::GlobalDef, RecordBuilder(RecordType::GlobalDef)
                                     .word(value)
                                     .byte(objfmt::SectionByte{section, false}.encode())
                                     .word(0)
                                     .name(name)
                                     .data());
}

void ObjectWriter::external_reference(std::uint16_t location, std::uint8_t section, bool subtracted,
                                      std::string_view name) {
    flush();
    write(RecordType::ExternalRef, RecordBuilder(RecordType::ExternalRef)
                                       .word(location)
                                       .byte(objfmt::SectionByte{section, subtracted}.encode())
                                       .name(name)
                                       .data());
}

void ObjectWriter::entry(std::uint16_t value, std::uint8_t section) {
    flush();
    write(RecordType::Entry, RecordBuilder(RecordType::Entry)
                                 .word(value)
                                 .byte(objfmt::SectionByte{section, false}.encode())
                                 .byte(objfmt::kEntryMarkStart)
                                 .data());
}

void ObjectWriter::module_end() {
    flush();
    write(RecordType::ModuleEnd, RecordBuilder(RecordType::ModuleEnd).word(0).data());
    if (file_ != nullptr)
        file_->write("\n");
}

}  // namespace kasm
