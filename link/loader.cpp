/*
 * Turns the records of one module at a time into placed blocks, symbol definitions and output
 * bytes. The header pass gathers names, blocks and symbols in ctx.module; then the module is
 * either linked, which places its blocks before its data records are read, or discarded, which
 * rolls the stores back to a snapshot. Both ways end by resetting ctx.module, so the next header
 * starts with no section numbers bound. Record handlers read the fields of the current record, and
 * their callers mostly take it afterwards; header_name and end_record take it themselves.
 */
#include "link/loader.hpp"

#include <algorithm>

#include "link/messages.hpp"

namespace klink {

namespace {

using objfmt::RecordType;

// The counter is reduced by this before it is split into digits: 107 becomes 7 and gives the
// digits 07. After a hundred made-up names the same ones come round again, and interning then
// yields the same name entry.
constexpr unsigned kMadeUpNameCycle = 100;  // two decimal digits

std::string made_up_name(LinkContext& ctx) {
    unsigned number = ctx.made_up_names++ % kMadeUpNameCycle;
    std::string name(msg::kMadeUpModulePrefix);
    name += static_cast<char>('0' + number / 10);
    name += static_cast<char>('0' + number % 10);
    return name;
}

// The name of a module header record: its address field is passed over.
std::string header_name(LinkContext& ctx, RecordSource& records) {
    // An empty header record still counts as the module's header: it is consumed, and the module
    // gets a made-up name.
    if (records.remaining() == 0) {
        records.take();
        return made_up_name(ctx);
    }
    records.skip(2);
    std::string name = records.name();
    records.take();
    return name;
}

// The line ends in a carriage return, which does not erase what was there. Blanks cover the rest
// of a longer previous name: after 8 characters, a name of 5 is followed by 3 blanks.
void show_progress(LinkContext& ctx) {
    if (!ctx.options.verbose)
        return;
    const std::string& name = ctx.module.name->text;
    std::size_t pad = ctx.previous_module_name_length > name.size()
                          ? ctx.previous_module_name_length - name.size()
                          : 0;
    ctx.out() << msg::kReadingModule << name << std::string(pad, ' ') << '\r';
    ctx.previous_module_name_length = name.size();
}

// A new block has no extent yet; sized stays false until an extent record supplies one. It takes
// the module name in force now, so a later header record that renames the module leaves this
// block's module as it was.
Block& new_block(LinkContext& ctx, BlockKind kind) {
    Block& block = ctx.make_block();
    block.kind = kind;
    block.module = ctx.module.name;
    block.sized = false;
    ctx.module.blocks.push_back(&block);
    return block;
}

// The block of a section number that no definition record brought into being.
Block& default_block(LinkContext& ctx, std::uint8_t section) {
    // The slot is a reference into the section table, so assigning it below also binds the number,
    // and later records for that section get the same block.
    Block*& slot = ctx.module.sections[section];
    if (slot != nullptr)
        return *slot;
    switch (section) {
        case objfmt::kSectionDsct:
            slot = &new_block(ctx, BlockKind::Dsct);
            break;
        case objfmt::kSectionPsct:
            slot = &new_block(ctx, BlockKind::Psct);
            break;
        case objfmt::kSectionBsct:
            slot = &new_block(ctx, BlockKind::Bsct);
            break;
        case objfmt::kSectionCsct:
            // This section has no block kind of its own: it is kept as a DSCT block with the
            // common mark, which end_module looks for.
            slot = &new_block(ctx, BlockKind::Dsct);
            slot->common = true;
            break;
        default:
            slot = &new_block(ctx, BlockKind::Asct);
            break;  // undeclared named number
    }
    return *slot;
}

// section-definition = address(ignored) attribute name
void section_definition(LinkContext& ctx, RecordSource& records) {
    records.word();
    objfmt::SectionAttributes attributes = objfmt::SectionAttributes::decode(records.byte());
    NameEntry& name = ctx.intern(records.name());
    auto& blocks = ctx.module.blocks;
    // Interning gives equal names the same entry, so comparing pointers is enough. A second
    // definition of a name in this module reuses the block and keeps its first kind and common
    // mark; just the number is bound again, so two numbers may share a block.
    auto found = std::find_if(blocks.begin(), blocks.end(),
                              [&](const Block* b) { return b->name == &name; });
    Block* block = found != blocks.end() ? *found : nullptr;
    if (block == nullptr) {
        block = &new_block(ctx, static_cast<BlockKind>(attributes.kind));
        block->common = attributes.common;
        block->name = &name;
    }
    ctx.module.sections[attributes.section] = block;
}

// section-extent = first section last
void section_extent(LinkContext& ctx, RecordSource& records) {
    std::uint16_t first = records.word();
    std::uint8_t section = objfmt::SectionByte::decode(records.byte()).section;
    std::uint16_t last = records.word();
    // A stretch that ends below its start wrapped past FFFF: the section holds more than the
    // address space. Reported when the module is linked (a library module may not be).
    if (last < first)
        ctx.module.extent_past_top = true;
    // Absolute stretches stay separate blocks. Merging 0100-01FF with 0800-08FF would also claim
    // the unused addresses between them. The section slot is left pointing at the latest stretch.
    if (section == objfmt::kSectionAbsolute) {
        Block& block = new_block(ctx, BlockKind::Asct);
        block.first = first;
        block.last = last;
        block.sized = true;
        ctx.module.sections[section] = &block;
        return;
    }
    Block& block = default_block(ctx, section);
    if (!block.sized) {
        block.first = first;
        block.last = last;
        block.sized = true;
    } else {
        // Further extents of a relocatable section widen the block to cover them: 0000-001F and
        // then 0040-005F give 0000-005F, gap included.
        block.first = std::min(block.first, first);
        block.last = std::max(block.last, last);
    }
}

// global-definition = value section (ignored word) name
void global_definition(LinkContext& ctx, RecordSource& records) {
    std::uint16_t value = records.word();
    std::uint8_t section = objfmt::SectionByte::decode(records.byte()).section;
    records.word();
    NameEntry& name = ctx.intern(records.name());
    GlobalSymbol& symbol = ctx.make_symbol();
    symbol.name = &name;
    symbol.value = value;
    symbol.module = ctx.module.name;
    // The first definition keeps the name; a later one is just marked. Only names that this module
    // defined first enter defined_names, so discarding the module cannot clear a definition made
    // by another.
    if (name.definition != nullptr) {
        symbol.multiply_defined = true;
    } else {
        name.definition = &symbol;
        ctx.module.defined_names.push_back(&name);
    }
    ctx.module.symbols.push_back(&symbol);
    // Absolute symbols wait in a list of their own, because the ASCT extent that holds them may
    // come later in the header.
    if (section == objfmt::kSectionAbsolute)
        ctx.module.absolute_symbols.push_back(&symbol);
    else
        default_block(ctx, section).symbols.push_back(&symbol);
}

// An absolute symbol belongs to the first ASCT block of its module that holds its value.
void attach_absolute_symbols(LinkContext& ctx) {
    auto& pending = ctx.module.absolute_symbols;
    // Returning false moves the symbol to the tail that is erased below. With one ASCT block at
    // 0100-01FF, a symbol at 0180 is attached to it, while one at 0200 stays pending in its
    // original order.
    auto keep = std::stable_partition(pending.begin(), pending.end(), [&](GlobalSymbol* symbol) {
        for (Block* block : ctx.module.blocks) {
            if (block->kind == BlockKind::Asct && block->sized && block->first <= symbol->value &&
                symbol->value <= block->last) {
                block->symbols.push_back(symbol);
                return false;
            }
        }
        return true;
    });
    pending.erase(keep, pending.end());
}

// absolute-data = address { byte }
void absolute_data(LinkContext& ctx, RecordSource& records) {
    ctx.location = records.word();
    while (records.remaining() > 0) {
        // The test comes before each byte, so a record may fill the last address of the space; it
        // is one byte more that fails.
        if (ctx.location >= kAddressSpaceSize)
            ctx.section_past_top();
        ctx.put_byte(ctx.location++, records.byte());
    }
}

// relocatable-data = address section { raw-run | relocation-item }
// raw-run = control(00-1F) byte{control + 1};  relocation-item = control(20-FF) value
void relocatable_data(LinkContext& ctx, RecordSource& records) {
    std::uint16_t address = records.word();
    std::uint8_t section = objfmt::SectionByte::decode(records.byte()).section;
    // The sum is kept to sixteen bits, so a displacement can also move addresses down: 0100 plus
    // FF20 gives 0020.
    ctx.location = static_cast<std::uint16_t>(address + ctx.displacement(section));
    while (records.remaining() > 0) {
        std::uint8_t control = records.byte();
        if (objfmt::RelocControl::is_raw_run(control)) {
            // A control of 00 brings one byte and 1F brings 32. Plain bytes pass through
            // produce_item like relocated values do; this function sets the location once and does
            // not advance it itself.
            for (std::size_t i = 0; i < objfmt::raw_run_length(control); ++i)
                ctx.references.produce_item(ctx, objfmt::RelocKind::Low2, records.byte());
            continue;
        }
        objfmt::RelocControl item = objfmt::RelocControl::decode(control);
        std::uint16_t value = records.word();
        // An absolute value is already final; others move with the section they refer to, which
        // need not be the section being filled.
        if (item.section != objfmt::kSectionAbsolute)
            value = static_cast<std::uint16_t>(value + ctx.displacement(item.section));
        ctx.references.produce_item(ctx, item.kind, value);
    }
}

// external-reference = address section(with subtract flag) name
void external_reference(LinkContext& ctx, RecordSource& records) {
    std::uint16_t address = records.word();
    objfmt::SectionByte section = objfmt::SectionByte::decode(records.byte());
    address = static_cast<std::uint16_t>(address + ctx.displacement(section.section));
    NameEntry& symbol = ctx.intern(records.name());
    // The flag of the section byte says whether the symbol's value is to be subtracted.
    ctx.references.add_reference(ctx, address, symbol, section.flag);
}

// entry = { address section mark }
void entry_items(LinkContext& ctx, RecordSource& records) {
    while (records.remaining() > 0) {
        std::uint16_t address = records.word();
        std::uint8_t section = objfmt::SectionByte::decode(records.byte()).section;
        std::uint8_t mark = records.byte();
        address = static_cast<std::uint16_t>(address + ctx.displacement(section));
        ctx.output.put_entry(address, mark);
        // If several entries carry the start mark, the last one read becomes the entry point.
        if (mark == objfmt::kEntryMarkStart)
            ctx.entry_point = address;
    }
}

// The module end record must still hold data bytes; then the next record is read.
void end_record(LinkContext& ctx, RecordSource& records) {
    if (records.remaining() == 0)
        ctx.report.fatal(msg::kOutOfOrderRecords);
    records.take();
    records.peek();
}

// Header records other than section definitions are out of order here and end the link. The
// dereference of type below depends on fatal not returning when the input stops before the module
// end record.
void read_data_part(LinkContext& ctx, RecordSource& records) {
    for (;;) {
        std::optional<RecordType> type = records.peek();
        if (!type)
            ctx.report.fatal(msg::kOutOfOrderRecords);
        switch (objfmt::record_type_info(*type).use) {
            case objfmt::TypeUse::NotImplemented:
                // The error is recorded, and the record is then read as absolute data so that the
                // rest of the module is still processed.
                ctx.report.error(msg::kNotImplementedRecords);
                absolute_data(ctx, records);
                break;
            case objfmt::TypeUse::End:
                end_record(ctx, records);
                return;
            default:
                switch (*type) {
                    case RecordType::AbsoluteData:
                        absolute_data(ctx, records);
                        break;
                    case RecordType::RelocData:
                        relocatable_data(ctx, records);
                        break;
                    case RecordType::SectionDef:
                        section_definition(ctx, records);
                        break;
                    case RecordType::ExternalRef:
                        external_reference(ctx, records);
                        break;
                    case RecordType::Entry:
                        entry_items(ctx, records);
                        break;
                    default:
                        ctx.report.fatal(msg::kOutOfOrderRecords);
                }
        }
        // end_record takes its own record, which is why that case returns instead of reaching this
        // line.
        records.take();
    }
}

// A COMMON block leaves a copy at the front of the reserve list, so that the same block of a
// later module lands on the same addresses.
void end_module(LinkContext& ctx) {
    for (const Block* block : ctx.module.blocks) {
        if (!block->common)
            continue;
        // The copy is given the name, kind and address range but not the module or its symbols. It
        // is made before allocate, which receives the original block as modifiable.
        Block& copy = ctx.make_block();
        copy.first = block->first;
        copy.last = block->last;
        copy.base = block->base;
        copy.kind = block->kind;
        copy.name = block->name;
        copy.common = true;
        copy.sized = block->sized;
        ctx.memory.reserve.push_front(&copy);
    }
    for (Block* block : ctx.module.blocks)
        ctx.memory.allocate(*block);
    // Duplicates are collected here, not when they are found, so a library module that is
    // discarded adds none to the report.
    for (const GlobalSymbol* symbol : ctx.module.symbols)
        if (symbol->multiply_defined)
            ctx.duplicate_definitions.push_back(symbol);
    ctx.module = ModuleState{};
}

}  // namespace

void read_module_header(LinkContext& ctx, RecordSource& records) {
    std::optional<RecordType> type = records.peek();
    std::string name =
        type == RecordType::ModuleHeader ? header_name(ctx, records) : made_up_name(ctx);
    ctx.module.name = &ctx.intern(name);
    show_progress(ctx);
    ctx.module.absolute_symbols.clear();
    // The loop stops at the first record that is not a header record and leaves it unconsumed for
    // read_data_part or discard_module.
    while ((type = records.peek()) && objfmt::is_header_record(*type)) {
        switch (*type) {
            case RecordType::ModuleHeader:
                ctx.module.name = &ctx.intern(header_name(ctx, records));
                // header_name has already taken the record; breaking out to the take below would
                // lose the next one.
                continue;
            case RecordType::SectionDef:
                section_definition(ctx, records);
                break;
            case RecordType::SectionExtent:
                section_extent(ctx, records);
                break;
            default:
                global_definition(ctx, records);
                break;
        }
        records.take();
    }
    // This must wait until the header is finished, when the module's ASCT extents are known.
    attach_absolute_symbols(ctx);
}

// One symbol with an open reference is enough. On a rescan, a module linked earlier is normally
// passed over, since its names no longer have open references.
bool module_needed(const LinkContext& ctx) {
    return std::any_of(
        ctx.module.symbols.begin(), ctx.module.symbols.end(),
        [](const GlobalSymbol* symbol) { return symbol->name->open_references > 0; });
}

void link_module_rest(LinkContext& ctx, RecordSource& records) {
    if (ctx.module.extent_past_top)
        ctx.section_past_top();
    // Placement must precede the data part, whose handlers add section displacements to the
    // addresses they read.
    place_module(ctx);
    ctx.output.flush();
    ctx.references.complete(ctx, ctx.module.defined_names);
    read_data_part(ctx, records);
    end_module(ctx);
}

LoadSnapshot take_snapshot(const LinkContext& ctx) {
    return {ctx.names.snapshot(), ctx.symbol_store.size(), ctx.memory.blocks.size()};
}

void discard_module(LinkContext& ctx, RecordSource& records, const LoadSnapshot& snapshot) {
    // A name that existed before the snapshot survives the rollback, so its pointer to a symbol
    // about to be removed must be cleared. This has to happen while ctx.module still holds the
    // list.
    for (NameEntry* name : ctx.module.defined_names)
        name->definition = nullptr;
    std::optional<RecordType> type;
    while ((type = records.peek()) && *type != RecordType::ModuleEnd)
        records.take();
    if (!type)
        ctx.report.fatal(msg::kOutOfOrderRecords);
    // The module state points into the symbol and block stores, so it is dropped before they are
    // truncated.
    ctx.module = ModuleState{};
    ctx.names.roll_back(snapshot.names);
    ctx.symbol_store.truncate(snapshot.symbols);
    ctx.memory.blocks.truncate(snapshot.blocks);
    end_record(ctx, records);
}

}  // namespace klink
