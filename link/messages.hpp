// Every text that klink prints in its own wording, in one place.
#pragma once

#include <string_view>

namespace klink::msg {

inline constexpr std::string_view kUsage =
    "Usage: klink [-v] [-nh] [-map mapfile] [userfile ...] [-d dirfile] [-l libfile ...] "
    "[-o absfile]\n";
// write_banner puts the three numbers right behind the title, so 2, 1 and 0 print as 2.1r0.
inline constexpr std::string_view kProgramTitle = "Dorvel Linker, Version ";
inline constexpr int kVersion = 2;
inline constexpr int kRelease = 1;
inline constexpr int kRevision = 0;

inline constexpr std::string_view kEndOfLink = "\nEnd of Link: errors or warnings detected.\n";
// Has no line end in front, unlike the warning heading: reservation_not_free and placing_failed
// write one themselves before it.
inline constexpr std::string_view kErrorHeading = "***** error *****\n";
inline constexpr std::string_view kWarningHeading = "\n***** warning *****\n";
inline constexpr std::string_view kFileError = "error on file: ";
inline constexpr std::string_view kOutputIsInput = "output file is also an input file";
inline constexpr std::string_view kMapIsOutput = "map file is also the output file";

// Standard error: what makes a link fail, one line each, and the warning for an image that has
// no entry point. Standard output keeps its own reports.
inline constexpr std::string_view kStderrPrefix = "klink: ";
// name_unresolved builds one line from the prefix, this text, the symbol, the next text and the
// module: "klink: unresolved symbol X needed by module Y". The blanks at the ends of the texts are
// the only separators.
inline constexpr std::string_view kUnresolvedSymbol = "unresolved symbol ";
inline constexpr std::string_view kNeededByModule = " needed by module ";
// name_duplicates starts with this and the next text, then ends the line in one of two forms: the
// module whose definition is used, or the DEFINE wording when that definition has no module.
inline constexpr std::string_view kMultiplyDefinedSymbol = "multiply defined symbol ";
inline constexpr std::string_view kDefinedAgainInModule = " in module ";
// The module name goes between this text and the next, which is why one starts with a comma and
// the other with a blank.
inline constexpr std::string_view kFirstDefinitionInModule = ", the definition in module ";
inline constexpr std::string_view kFirstDefinitionUsed = " is used";
inline constexpr std::string_view kFirstDefinitionByDefine =
    ", the value of its DEFINE directive is used";
inline constexpr std::string_view kNoEntryPointWarning = "warning: no entry point in the image ";

// Directive file.
inline constexpr std::string_view kUnknownDirective = "Unknown directive.";
// Like its neighbours down to the line-too-long text, it carries no line end, so the code that
// prints it has to close the line.
inline constexpr std::string_view kUnknownSection = "Unknown section.";
inline constexpr std::string_view kMissingAddresses = "Missing addresses.";
inline constexpr std::string_view kOutOfOrderAddresses = "Out of order addresses.";
inline constexpr std::string_view kNamedCsct = "Named CSCT not allowed.";
inline constexpr std::string_view kMissingModuleName = "Missing module name.";
inline constexpr std::string_view kMissingFilename = "Missing filename.";
inline constexpr std::string_view kMissingSymbolName = "Missing symbol name.";
inline constexpr std::string_view kMissingSymbolValue = "Missing symbol value.";
inline constexpr std::string_view kAddressOutOfRange = "Address out of range.";
inline constexpr std::string_view kDirectiveLineTooLong = "Directive line too long.";
// Begins with a blank and ends the line, unlike the texts above, so it can follow text already on
// the line.
inline constexpr std::string_view kMultiplyDefinedDefine = " ***** WARNING: Multiply defined.\n";
inline constexpr std::string_view kReservationNotFree1 =
    "\nMemory was reserved by a SECTION or MODULE directive which was not\n";
// Second half of one sentence; reservation_not_free prints both halves in a row, and the line
// breaks are those inside them.
inline constexpr std::string_view kReservationNotFree2 =
    "declared by a memory limit directive or which has already been reserved.\n";

// Loader records.
inline constexpr std::string_view kBadChecksum = "bad checksum encountered while reading file ";
inline constexpr std::string_view kOutOfOrderRecords = "Out of order loader records.";
inline constexpr std::string_view kNotImplementedRecords =
    "S5, S6, SA, SB, and SC records not implemented.";
inline constexpr std::string_view kShortRecord = "Loader record too short.";
inline constexpr std::string_view kEmptyInput = "Empty object or library file: ";

// Memory exhausted.
inline constexpr std::string_view kNoMemoryFileNames = "Not enough memory for file names.";
inline constexpr std::string_view kNoMemoryBlocks = "Not enough memory for block descriptors.";
inline constexpr std::string_view kNoMemorySymbols = "Not enough memory for global symbols.";
inline constexpr std::string_view kNoMemoryNames = "Not enough memory for symbol names.";
inline constexpr std::string_view kNoMemoryReferences =
    "Not enough memory for external references.";

// Placing sections.
inline constexpr std::string_view kSectionLabel = "Section: ";
inline constexpr std::string_view kModuleLabel = " Module: ";
inline constexpr std::string_view kTooSmall1 =
    "Memory reserved by SECTION or MODULE directive is too small to\n";
// Ends with a blank because placing_failed prints the current file name straight after it.
inline constexpr std::string_view kTooSmall2 = "contain the data in the file: ";
inline constexpr std::string_view kCantFind1 =
    "Can't find enough memory available in the free list or the\n";
inline constexpr std::string_view kCantFind2 = "the reserve list for the data in the file: ";
inline constexpr std::string_view kPastTop1 = "Section of module ";
inline constexpr std::string_view kPastTop2 = " runs past address FFFF in the file: ";
// Opens a quote that the next text closes; place_block prints the file name between them when a
// BSCT section ends above 00FF.
inline constexpr std::string_view kBsctWarning1 = "BSCT in the file: '";
inline constexpr std::string_view kBsctWarning2 =
    "' not located\nin the address range 0000 to 00FF.\n";

// Progress and map.
inline constexpr std::string_view kReadingModule = "     reading module: ";
inline constexpr std::string_view kEndOfRelocation = "     end of relocation       \n";
// write_entry_point_line adds the address and the line end; neither this text nor the next one
// brings a line end.
inline constexpr std::string_view kEntryPointAt = "     Entry Point at: ";
inline constexpr std::string_view kNoEntryPoint = "     NO ENTRY POINT SPECIFIED";
inline constexpr std::string_view kDirectivesHeading = "\n   Linker Directives:\n";
inline constexpr std::string_view kDefaultMemoryLine = "  0000-FFFF\n";
// Has the same upper limit as the test in place_block that leads to the BSCT warning.
inline constexpr std::string_view kDefaultBsctLine = "  SECTION BSCT @ 0000-00FF\n";
inline constexpr std::string_view kNoneListed = "               (None)";
inline constexpr std::string_view kMapHeading =
    "Module           Symbol          Address\n"
    " Section   Type  Name      first last  length\n"
    "---------  ----  --------  ------------------\n";
inline constexpr std::string_view kCommonMark = " (* COMMON block)";
inline constexpr std::string_view kAreaInUse1 = " ***** WARNING: This area already in\n";
inline constexpr std::string_view kAreaInUse2 = "                use or undeclared.";
inline constexpr std::string_view kSymbolMultiplyDefined =
    "             ***** WARNING: Multiply defined.";
// The rules match the lines of write_system_symbols: eight columns of name, two blanks, then the
// value.
inline constexpr std::string_view kSystemSymbolsHeading =
    "\n\nSystem\nSymbol    Value\n--------  -----\n";
// Each symbol line below starts with a blank, an eight-column name and two blanks, so the
// addresses begin under the second rule, in column 12.
inline constexpr std::string_view kUnsatisfiedHeading =
    "\n\n\n UNSATISFIED EXTERNAL REFERENCES\n\n Symbol    Referenced From\n --------  "
    "---------------\n";
inline constexpr std::string_view kMemoryListRule =
    "---------------------------------------------\n";
inline constexpr std::string_view kFreeListTitle = "\n      Unallocated and Unreserved Memory\n";
inline constexpr std::string_view kReserveListTitle = "\n      Unallocated but Reserved Memory\n";
inline constexpr std::string_view kAllocatedListTitle = "\n              Allocated Memory\n";
inline constexpr std::string_view kModuleListTitle = "\n      Memory Required by Current Module\n";

// Fixed entries of the name table.
inline constexpr std::string_view kFreeName = "*** free";
// Exactly eight characters, like the free name above, so name_column shows it uncut.
inline constexpr std::string_view kUnusedName = "* unused";
// The name table makes an entry for this text and is_candidate compares with that entry, so a
// reservation under it accepts a section of any name, provided kind and COMMON mark agree.
inline constexpr std::string_view kAnyName = "*";
inline constexpr std::string_view kMadeUpModulePrefix = "$$$MOD";

}  // namespace klink::msg
