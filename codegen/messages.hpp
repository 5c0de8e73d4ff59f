// Every text kgen prints: the usage and banner lines, the frame of a fatal message and the
// fatal messages themselves. The prefixes of internal errors (add:, smpl_oprnd -, ...) name the
// code generator's step that found the tree it cannot translate.
#pragma once

#include <string_view>

namespace kgen::msg {

// ---- Command line and banner -------------------------------------------------------------
inline constexpr std::string_view kUsage =
    "Usage: kgen icfile1 icfile2 asmfile [-v] [-ns] [-ni] [-nh] [-np] [-al]\n";
// The trailing blank and the missing newline leave the line open, so that the rejected word can
// follow at once.
inline constexpr std::string_view kUnknownOption = "unknown option: ";
// Ends right after the V with no blank, so that a number printed next joins the letter.
inline constexpr std::string_view kBannerName = " Dorvel 6809 Code Generator, V";
// A printf format: the total of program bytes written.
inline constexpr const char* kEndOfRun = " End code-gen.  %5u program bytes generated.\n";

// ---- The frame of fatal messages ---------------------------------------------------------
inline constexpr std::string_view kFatalPrefix = "CODE GEN:";
// Between the copied line count and the current line of the intermediate code.
inline constexpr std::string_view kFatalLineSeparator = " to ";
// Message texts such as kEarlyEof carry no newline, so the suffix opens with one to end their line
// and closes with another to end its own.
inline constexpr std::string_view kFatalSuffix = "\nFATAL ERROR - compilation aborted\n";
// Already holds the words FATAL ERROR, which kFatalPrefix leaves to kFatalSuffix. Closing such a
// message with kFatalSuffix would print them twice; kAborted closes it without them.
inline constexpr std::string_view kFileFatalPrefix = "\nCODE GEN: FATAL ERROR - ";
// The blank after the colon is part of the text, so the reason can follow without a separator.
inline constexpr std::string_view kSystemError = "system error: ";
inline constexpr std::string_view kAborted = "\ncompilation aborted\n";
// This text and kCantWrite have no blank at either end, unlike kCantList, so code that joins a
// file name to them has to add the separator.
inline constexpr std::string_view kCantOpen = "can't open";
inline constexpr std::string_view kCantWrite = "can't write";
// The blank here and those at both ends of kIsTheInputFile let names be inserted directly: with a
// and b the line reads "output a is the input file b".
inline constexpr std::string_view kOutputPrefix = "output ";
inline constexpr std::string_view kIsTheInputFile = " is the input file ";
// Opens with a newline so that the operator starts a line of its own even when text is already
// pending on the current one.
inline constexpr std::string_view kUnexpectedOperator = "\nUnexpected operator = ";

// ---- Malformed input ---------------------------------------------------------------------
inline constexpr std::string_view kEarlyEof = "error or early EOF on intermediate code file";
inline constexpr std::string_view kSymbolOutOfRange = "symbol number out of range";
inline constexpr std::string_view kMissingExpression = "missing expression";
inline constexpr std::string_view kUnknownType = "type_reg: unknown type";
inline constexpr std::string_view kIllegalStorageClass = "rddefine - illegal storage class";
inline constexpr std::string_view kStringTooLong = "string too long";
// Concerns the type code of an item, the question valid_data_type answers; the text below concerns
// its value, the question valid_initializer answers. Keeping them apart shows which half of the
// record was refused.
inline constexpr std::string_view kIllegalInitializerType = "illegal initializer type";
inline constexpr std::string_view kIllegalInitializerExpression = "illegal initializer expression";
inline constexpr std::string_view kTooManyParameterBytes = "too many bytes of parameters";
inline constexpr std::string_view kStackFrameTooLarge = "stack frame too large";
inline constexpr std::string_view kLostTrackOfLocals = "ret - lost track of dynamic variables";
inline constexpr std::string_view kExpressionTooComplex = "expression too complex";
inline constexpr std::string_view kTreeTooLarge = "out of memory: can't build expression tree";
inline constexpr std::string_view kUnknownNumberType = "unknown NUMBER type";
inline constexpr std::string_view kMalformedTree = "malformed expression tree";
inline constexpr std::string_view kCantList = "can't list ";
inline constexpr std::string_view kNotARegularFile = ": not a regular file";
inline constexpr std::string_view kIsTheOutputFile = ": it is the output file";

// ---- Trees the generator cannot translate ------------------------------------------------
inline constexpr std::string_view kNilOperator = "NIL operator in expression tree.";
inline constexpr std::string_view kIllegalColon = "illegal COLON operator in tree.";
inline constexpr std::string_view kIllegalOperator =
    "unknown, unexpected, and totally illegal operator in tree.";
inline constexpr std::string_view kIllegalLeafType = "fix_node - illegal type for leaf";
inline constexpr std::string_view kIllegalAccessValue = "smpl_oprnd - illegal access value";
inline constexpr std::string_view kOnlyUOrD = "pt_reg - only REGU or REGD currently supported";
inline constexpr std::string_view kIndirectLeftNotInDOrU =
    "indrct_oprnd - left child of ADD/SUB not in D or U";
inline constexpr std::string_view kIncrementSizeMismatch =
    "ref2 - register name/increment size don't match";
inline constexpr std::string_view kLoadNotImmediate = "genld: mode not IMMEDIATE";
// Adding and subtracting have separate texts for the same two failures, so the message alone tells
// which operation met the bad register.
inline constexpr std::string_view kAddUAndB = "add: illegal combination of REGU and REGB";
inline constexpr std::string_view kAddIllegalRegister = "add: illegal register";
inline constexpr std::string_view kSubUAndB = "sub: illegal combination of REGU and REGB";
inline constexpr std::string_view kSubIllegalRegister = "sub: illegal register";
inline constexpr std::string_view kBitwiseIllegalRegister = "aoe: illegal register";
inline constexpr std::string_view kMulIllegalRegister = "mul: illegal register";
inline constexpr std::string_view kDivIllegalRegister = "div: illegal register";
inline constexpr std::string_view kModIllegalRegister = "mod: illegal register";
inline constexpr std::string_view kShiftLeftType = "shfl - inconsistent type";
inline constexpr std::string_view kShiftRightType = "shfr - inconsistent type";
inline constexpr std::string_view kComplIllegalRegister = "compl: illegal register";
inline constexpr std::string_view kLongIncDecOperand = "lfd_id: illegal left operand";
inline constexpr std::string_view kLongIncDecNotOne = "lfd_id: decr not 1";
inline constexpr std::string_view kAssignIndexRegister = "assign: illegal register for index mode";
inline constexpr std::string_view kAssignUnknownRegister = "unknown register for ASSIGN";
inline constexpr std::string_view kAssignRegisterMismatch = "assign: register mis-match";
// Wrong operands and a wrong tree form are reported apart, for pre_id as well as pst_id, so the
// four texts distinguish four cases.
inline constexpr std::string_view kPreIncDecOperands = "pre_id - illegal operands";
inline constexpr std::string_view kPostIncDecOperands = "pst_id - illegal operands";
inline constexpr std::string_view kPreIncDecTreeForm = "pre_id - illegal tree form";
inline constexpr std::string_view kPostIncDecTreeForm = "pst_id - illegal tree form";
inline constexpr std::string_view kUnknownLongTransfer = "unknown long transfer";
inline constexpr std::string_view kIllegalAddressingMode = "illegal addressing mode.";
// The fields printed before kIllegalAddressingMode.
inline constexpr std::string_view kOperationField = "\noperation = ";
// Starts with a comma because it continues the line that kOperationField opened. With the values
// 5, 3 and 0 the fields read "operation = 5, mode = 3, indir = 0".
inline constexpr std::string_view kModeField = ", mode = ";
inline constexpr std::string_view kIndirectField = ", indir = ";

}  // namespace kgen::msg
