// Every text the assembler prints of its own: its names, the usage line, fatal errors, the
// messages under error lines, the reasons of refused outputs and the fixed lines of the
// listing. The texts are printed as they stand here, byte for byte.
#pragma once

namespace kasm::msg {

// ---- The program ----
inline constexpr const char* kProgramName = "kasm";
inline constexpr const char* kBannerName = "Dorvel 6809 Assembler, Version";
inline constexpr const char* kVersion = "3.1r0";
inline constexpr const char* kUsageLine =
    "Usage: kasm input-files [-l listing-file] [-o output-file] [-nh]\n";
inline constexpr const char* kNotEnoughMemory = "not enough memory";

// ---- The outputs: names, fatal errors, and reasons for refusing one ----
inline constexpr const char* kObjectName = "output file";
inline constexpr const char* kCantOpenObject = "can't open output file";
inline constexpr const char* kCantWriteObject = "can't write output file";
inline constexpr const char* kListingName = "listing file";
inline constexpr const char* kCantOpenListing = "can't open listing file";
inline constexpr const char* kCantWriteListing = "can't write listing file";
// Followed by the input's name, or by the other output's name.
inline constexpr const char* kSameFileAsInput = "same file as the input ";
inline constexpr const char* kSameFileAsThe = "same file as the ";

// ---- Fatal errors (printed as "  kasm: text"; the run ends) ----
inline constexpr const char* kCantOpenInputFile = "can't open input file";
inline constexpr const char* kCantReadInputFile = "can't read input file";
inline constexpr const char* kTooManySourceLines = "too many source lines";
// "-l" or "-o" as the last argument, and an option letter kasm does not know.
inline constexpr const char* kOptionWithoutFile = "no option specification";
inline constexpr const char* kUnknownOption = "unknown option specification";
inline constexpr const char* kUnknownPostbyte = "mo_mem: unknown postbyte";

// ---- Input and end of input ----
inline constexpr const char* kReadPastEof = "attempt to read past EOF";
inline constexpr const char* kIncludedFileContainsEnd = "included file contains END statement";
inline constexpr const char* kMissingEndif = "missing ENDIF statement(s)";
inline constexpr const char* kMissingEndm = "missing ENDM statement";
inline constexpr const char* kUnknownMnemonicOrMacro = "unknown mnemonic/macro";

// ---- Labels and symbol definitions ----
inline constexpr const char* kLabelPreviouslyUsed = "label previously used";
inline constexpr const char* kPhasingError = "phasing error";
inline constexpr const char* kDoublyDefinedLabel = "doubly defined label";
inline constexpr const char* kLabelUsedElsewhereAsSectionName =
    "label used elsewhere as section name";
inline constexpr const char* kLabelPreviouslyDefinedByEquate = "label previously defined by equate";
inline constexpr const char* kLabelPreviouslyDefinedBySet = "label previously defined by set";
inline constexpr const char* kLabelPreviouslyUsedAsRegisterList =
    "label previously used as register list";
inline constexpr const char* kLabelFieldRequired = "label field required";
inline constexpr const char* kLabelDoublyDefined = "label doubly defined";
inline constexpr const char* kGlobalsCanBeDefinedOnlyOnce = "globals can be defined only once";
inline constexpr const char* kIllegalUseOfExternals = "illegal use of externals";

// ---- Conditional assembly ----
inline constexpr const char* kConditionalStackOverflow = "conditional stack overflow";
inline constexpr const char* kInappropriateElse = "inappropriate 'else'";
inline constexpr const char* kConditionalAssemblyNotInEffect = "conditional assembly not in effect";
inline constexpr const char* kMustEvaluateOnPass1 = "must evaluate on pass 1";
inline constexpr const char* kIncorrectStringPairFormat = "incorrect string pair format";

// ---- Data directives and titles ----
// The data directives say "must evaluate pass 1", the conditionals and equates "on pass 1".
inline constexpr const char* kInvalidArgument = "invalid argument";
inline constexpr const char* kMustEvaluatePass1 = "must evaluate pass 1";
inline constexpr const char* kValueTooLargeForEightBits = "value too large for eight bits";
inline constexpr const char* kStringImproperlyTerminated = "string improperly terminated";
inline constexpr const char* kValueTooLarge = "value too large";
inline constexpr const char* kValueTooSmall = "value too small";
inline constexpr const char* kStringTooLong = "string too long";

// ---- Sections ----
inline constexpr const char* kSectionOverflows64K = "section overflows 64K address space";
inline constexpr const char* kBsctOverflow = "BSCT overflow";
inline constexpr const char* kUserDefinableSectionsExhausted = "user definable sections exhausted";
inline constexpr const char* kIllegalCommonSection = "illegal common section";
inline constexpr const char* kExpressionMustEvaluateOnPassOne =
    "expression must evaluate on pass one";
inline constexpr const char* kNoModuleName = "no module name";
inline constexpr const char* kNoLabelListPresent = "no label list present";
inline constexpr const char* kImproperFormatOfLabelList = "improper format of label list";

// ---- Expressions ----
inline constexpr const char* kIllegalRelocationInExpression = "illegal relocation in expression";
inline constexpr const char* kRelocatableExpressionIllegalHere =
    "relocatable expression illegal here";
inline constexpr const char* kUnknownTwoCharacterOperator = "unknown 2 character operator";
inline constexpr const char* kIllegalOperationForRelocatableExpression =
    "illegal operation for relocatable expression";
inline constexpr const char* kIllegalOperationInvolvingExternals =
    "illegal operation involving externals";
inline constexpr const char* kAttemptToDivideByZero = "attempt to divide by zero";
inline constexpr const char* kMissingCloseParen = "missing ')'";
inline constexpr const char* kOldFormCharacterConstant = "old form character constant";
inline constexpr const char* kDigitTooLargeForRadix = "digit too large for radix";
inline constexpr const char* kInvalidExpression = "invalid expression";
inline constexpr const char* kReferenceToUndefinedSymbol = "reference to undefined symbol";
inline constexpr const char* kReferenceToDoublyDefinedSymbol = "reference to doubly defined symbol";
inline constexpr const char* kRegionLabelInsideExpression = "region label inside expression";

// ---- Memory operands and branches ----
inline constexpr const char* kUnknownIndexableRegister = "unknown indexable register";
inline constexpr const char* kIllegalIndexOperation = "illegal index operation";
inline constexpr const char* kIllegalIndirection = "illegal indirection";
inline constexpr const char* kIllegalAutoIncrement = "illegal auto increment/decrement";
inline constexpr const char* kForced8BitInsufficient = "forced 8 bit operand insufficient";
inline constexpr const char* kIndirectionRequires16Bits = "indirection requires 16 bits";
inline constexpr const char* kNoImmediateModeForThisInstruction =
    "no immediate mode for this instruction";
inline constexpr const char* kValueTooLargeForField = "value too large for field";
inline constexpr const char* kExpressionEvaluationError = "expression evaluation error";
inline constexpr const char* kIndexedAddressModeRequired = "indexed address mode required";
inline constexpr const char* kShortBranchMayNotReach = "short branch may not reach";
inline constexpr const char* kShortBranchWontReach = "short branch won't reach";
inline constexpr const char* kInvalidDirectPageValue = "invalid direct page value";

// ---- Registers and condition codes ----
inline constexpr const char* kUnknownRegister = "unknown register";
inline constexpr const char* kBothRegistersMustBeSameSize = "both registers must be same size";
inline constexpr const char* kInvalidRegisterExpression = "invalid register expression";
inline constexpr const char* kInappropriateSymbolInList = "inappropriate symbol in list";
inline constexpr const char* kRegisterDuplication = "register duplication";
inline constexpr const char* kUnknownRegisterOperand = "unknown register operand";
inline constexpr const char* kRegisterAlreadyInList = "register already in list";
inline constexpr const char* kSInRegisterList = "'s' appears in register list";
inline constexpr const char* kUInRegisterList = "'u' appears in register list";
inline constexpr const char* kExpressionNamesUnknownBit = "expression names unknown bit";
inline constexpr const char* kUnknownConditionCodesBit = "unknown condition codes bit";

// ---- Macros and includes ----
inline constexpr const char* kNestedMacroDefinition = "nested macro definition";
inline constexpr const char* kNoMacroNameString = "no macro name string";
inline constexpr const char* kExcessiveMacroNesting = "excessive macro nesting";
inline constexpr const char* kTooManyMacroParameters = "too many macro parameters";
inline constexpr const char* kUnbalancedParensInMacroParameter =
    "unbalanced ()'s in macro parameter";
inline constexpr const char* kUndefinedMacroParameter = "undefined macro parameter";
inline constexpr const char* kExpandedMacroLineTooLong = "expanded macro line too long";
inline constexpr const char* kNoFilename = "no filename";
inline constexpr const char* kExcessiveIncludeNesting = "excessive include nesting";

// ---- Options ----
inline constexpr const char* kUnknownOptOption = "unknown OPT option";
inline constexpr const char* kProgrammerDefinedError = "programmer defined error";

// ---- Lines the assembler makes ----
// Stands in for the missing END at the end of the input (it is listed like a source line).
inline constexpr const char* kGeneratedEnd = "\tend\t0\t(generated by EOF)\n";

// ---- The symbol table of the listing ----
inline constexpr const char* kSymbolTableHeading =
    "Symbol  Value:Key   Line Numbers\n"
    "------  ---------   ------------\n";
inline constexpr const char* kSymbolKeyLegend =
    "        Key: d - doubly defined      e - defined via EQU\n"
    "             l - label or symbol     m - register list\n"
    "             r - section name        s - defined via SET\n"
    "             u - undefined           x - externally defined\n"
    "             * - marks defining line number\n";

}  // namespace kasm::msg
