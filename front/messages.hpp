// Every text that kfront writes: usage, banner, summaries and diagnostics, in one place.
#pragma once

namespace kfront::msg {

// The newline belongs to this text, as it does to the banner title and the two summaries; the
// diagnostics further down have none.
inline constexpr const char* kUsage = "Usage: kfront icfile1 icfile2 srcfile [-v] [-nh] [-Ipath]\n";
// The banner's first line; the maker line (host::kMakerLine, after a blank) follows it.
inline constexpr const char* kBannerTitle = " Dorvel C Compiler Pass 1, V1.0 r1\n";
inline constexpr const char* kNoErrors = " End pass 1.  No errors detected.\n";
inline constexpr const char* kErrorsDetected = " Errors detected.  Compilation aborted.\n";
inline constexpr const char* kFatalHead = " FATAL ERROR - \n";
// Begins with a newline because the fatal texts end without one, and leaves its own line open
// after the colon.
inline constexpr const char* kSystemReports = "\nsystem reports error: : ";
// The leading newline closes whatever line was left open before it, be it a fatal text or a system
// report.
inline constexpr const char* kAborted = "\n  compilation aborted.\n";

// Fatal errors.
inline constexpr const char* kUnknownOption = "Unknown command line option";
inline constexpr const char* kPathTooLong = "pathname in -I option too long";
inline constexpr const char* kCantOpenInput = "can't open input file";
// A source or include file that opens but cannot be read is not taken for an empty one.
inline constexpr const char* kCantReadInput = "can't read input file";
inline constexpr const char* kCantOpenIcode = "can't open intermediate code file";
// Apart from kCantOpenIcode because a write can fail long after a good open: the records go to a
// scratch file first, and OutputFile::commit() copies them. Both open() and commit() return an
// errno value for the cause.
inline constexpr const char* kCantWriteIcode = "can't write to intermediate code file";
// An intermediate file named like the source or an included file is refused, not overwritten.
inline constexpr const char* kIcodeIsInput = "intermediate code file is also an input file";
// Both intermediate files in one file would leave the declarations over the body.
inline constexpr const char* kIcodeFilesSame = "both intermediate code files name the same file";
inline constexpr const char* kTooManySymbols = "too many runtime symbols, space exhausted";
// Label numbers are 16-bit words; one more would repeat an earlier label.
inline constexpr const char* kTooManyLabels = "too many labels, label numbers exhausted";
inline constexpr const char* kCantWriteFloat = "cannot write FLOATing numbers";
inline constexpr const char* kCantWritePointer = "cannot write pointer type";
inline constexpr const char* kBlockOverflow = "block table overflow, too many blocks";
inline constexpr const char* kTypeOverflow = "type overflow in expression";
inline constexpr const char* kTypeConfusion = "type confusion";
inline constexpr const char* kIllegalConstantType = "illegal type of constant";
inline constexpr const char* kNoMemString = "out of memory, can't build string entry";
inline constexpr const char* kNestingTooDeep = "program too complex - nesting too deep";
inline constexpr const char* kExpressionTooComplex = "expression too complex";
inline constexpr const char* kNoMemTree = "out of memory, can't build expression tree";
inline constexpr const char* kNoMemInclude = "out of memory, too many nested #include's";

// Lexer.
inline constexpr const char* kLineSplit = "input line too long - line split - WARNING";
// Given when a letter, digit, underscore or point is stuck to the end of a number, as in 12ab,
// 1.2.3 or 089, where the 8 is no octal digit.
inline constexpr const char* kInvalidNumber = "invalid numeric constant";
inline constexpr const char* kInvalidChar = "invalid character constant";
// The character then stands for itself, so \q is stored as q. The word WARNING is part of the
// text, here as in the other warnings, although this one is issued through diag.warning().
inline constexpr const char* kUnknownEscape = "WARNING - unknown character escape sequence";
// The token is kept with the characters read up to the end of the line, so parsing goes on as if
// the quote had been there.
inline constexpr const char* kStringNotTerminated = "string not terminated";
// Said at the end of input when it comes inside a comment, at the place where that began.
inline constexpr const char* kCommentNotTerminated = "comment not terminated";
inline constexpr const char* kStringTooLong = "string too long";
// Unlike a bad number, the illegal token is handed on to the parser after this message.
inline constexpr const char* kIllegalOperator = "illegal operator";

// Preprocessor.
inline constexpr const char* kUnknownDirective = "unknown preprocessor directive";
inline constexpr const char* kIdentRequiredDirective = "identifier required in directive";
// MacroTable::define() answers Same or Changed for a name it already has, so a repeated definition
// with an equal body can be told from one that replaces the old body.
inline constexpr const char* kMacroRedefined = "macro redefined";
// MacroTable::undefine() returns false for such a name and leaves the table as it was.
inline constexpr const char* kMacroNotDefined = "macro not defined";
inline constexpr const char* kBadFilenameDelimiter = "illegal filename delimiter";
inline constexpr const char* kCantOpenInclude = "can't open include file";
inline constexpr const char* kIntegerRequiredDirective =
    "integer constant required - directive ignored";
inline constexpr const char* kIfNestedTooDeeply = "#ifxxx's nested too deeply";
// Where a text names the value assumed, it is a promise to the user about the recovery: change the
// value used and the text must change with it. Constant expressions, dimensions and initializers
// assume 0; kMissingExpr, kIntegerValueRequired and kIntegerConstRequired say 1.
inline constexpr const char* kMissingConstExpr = "missing constant-expression - assumed 0";
inline constexpr const char* kMalformedDirective = "malformed preprocessor directive";
inline constexpr const char* kBadElse = "inappropriate #else";
inline constexpr const char* kBadEndif = "inappropriate #endif";
inline constexpr const char* kMacroNestedTooDeeply = "macro's nested too deeply";
inline constexpr const char* kMacroParamsMissing = "macro parameter list missing";

// Symbols and declarations.
inline constexpr const char* kTooManyBraces = "too many '}'s";
inline constexpr const char* kLabelNeverDefined = "label referenced but never defined";
inline constexpr const char* kIllegalTypeCombination = "illegal type combination";
inline constexpr const char* kStaticNotDefined = "declared static but not defined";
inline constexpr const char* kUnknownToken = "unknown token";
inline constexpr const char* kMissingIdentifier = "missing identifier";
inline constexpr const char* kMissingDimension = "missing dimension - 0 assumed";
inline constexpr const char* kSemicolonRequired = "';' required";
inline constexpr const char* kMissingSemiOrBrace = "missing ';' or '{'";
inline constexpr const char* kRedeclared = "redeclared";
inline constexpr const char* kTypeClash = "type clash";
inline constexpr const char* kMissingStructDef = "missing structure/union definition";
inline constexpr const char* kBadMemberDecl = "missing or illegal member declaration";
inline constexpr const char* kFunctionMember = "function illegal as structure/union member";
inline constexpr const char* kRecursiveStruct = "recursive structure/union - changed to pointer";
inline constexpr const char* kMemberRedefined = "member offset or type redefined";
inline constexpr const char* kMissingRBrace = "missing '}'";
inline constexpr const char* kMissingLBrace = "missing '{'";
inline constexpr const char* kMissingRParen = "missing ')'";
inline constexpr const char* kMissingLParen = "missing '('";
// subscript() consumes nothing when it gives this, so the token found in place of the bracket is
// the next one the postfix loop looks at.
inline constexpr const char* kMissingRBracket = "missing ']'";
inline constexpr const char* kBadFormalList = "inappropriate formal parameter list";
inline constexpr const char* kUnusedParamList = "unused parameter list in previous declarator";
// call() uses it for an argument that begins with the name of a label. The argument is still put
// in the list, so the later ones keep their places.
inline constexpr const char* kIllegalParamType = "illegal parameter type";
inline constexpr const char* kNotAParameter = "not a parameter";
inline constexpr const char* kUndeclared = "undeclared";
inline constexpr const char* kCantInitFunction = "can't initialize function - skipping to ';'";
inline constexpr const char* kCantInitAutoAggregate = "can't initialize auto aggregates";
inline constexpr const char* kMissingInitializer = "missing initializer - assumed 0";
inline constexpr const char* kIllegalInit = "illegal initialization";
inline constexpr const char* kCantInitUnion = "can't initialize unions";
inline constexpr const char* kTooManyChars = "too many characters in string";
inline constexpr const char* kMissingBounds = "missing array bounds";
inline constexpr const char* kTooManyInits = "too many initializers - skipping to '}'";

// Expressions.
inline constexpr const char* kMissingExpr = "missing expression - 1 used";
inline constexpr const char* kLvalueRequired = "Lvalue required";
inline constexpr const char* kIntegerValueRequired = "integer value required - 1 used";
inline constexpr const char* kBadAssignType = "illegal operand type for assignment";
inline constexpr const char* kMissingColonCond = "missing ':' in conditional expression";
inline constexpr const char* kIllegalOperandType = "illegal operand type";
inline constexpr const char* kBadOrOr = "illegal operand type for ||";
inline constexpr const char* kBadAndAnd = "illegal operand type for &&";
inline constexpr const char* kBadBitwise = "illegal type for bitwise operator";
inline constexpr const char* kBadEquality = "illegal type for == or !=";
inline constexpr const char* kBadRelational = "illegal type for <, >, >=, or >=";
inline constexpr const char* kDegenerateUnsigned = "degenerate unsigned comparison - WARNING";
inline constexpr const char* kBadShift = "illegal type for >> or <<";
inline constexpr const char* kBadAddSub = "illegal types for + or -";
inline constexpr const char* kArithmeticRequired = "arithmetic type required";
inline constexpr const char* kIntegralRequired = "integral type required";
inline constexpr const char* kBadUnaryType = "illegal type for operator";
inline constexpr const char* kBadConversion = "illegal type conversion";
inline constexpr const char* kUndefinedSymbol = "undefined symbol";
// The text matches skip_to(kTokRParen) in call(): the arguments are passed over uncompiled, so
// errors inside them go unreported. The result gets the error type.
inline constexpr const char* kCallNonFunction = "call of non-function - skipping to ')'";
// Nothing is skipped after this message: in f(a b) the b is still read as the second argument.
inline constexpr const char* kMissingComma = "missing ','";
// The index is parsed even so, and checked by itself, so one subscript can bring both this message
// and kIntegralSubscript.
inline constexpr const char* kBadSubscript = "illegal use of subscript";
inline constexpr const char* kIntegralSubscript = "integral subscript required";
// For "." only. member() then skips to the next semicolon, so what remains of the statement is not
// compiled.
inline constexpr const char* kNotStruct = "preceding identifier not a structure/union";
// The counterpart for "->", with the same skip to the semicolon. An operand that already has the
// error type does not bring it, which keeps one mistake from being reported again at each later
// operator.
inline constexpr const char* kStructPointerRequired = "structure/union pointer required";
inline constexpr const char* kIdentifierRequired = "identifier required";
// The name belongs to another structure or union. The newest member of that name is used, with its
// own offset and type, so the expression still compiles.
inline constexpr const char* kNotMemberWarning = "not member of this structure/union - WARNING";
// No structure or union at all has a member of this name, so there is no offset to fall back on
// and the result gets the error type.
inline constexpr const char* kNotMember = "not a structure/union member";

// Statements.
inline constexpr const char* kWhileExpected = "'while' expected";
// The 1 stands in for the constant so that the statement can still be compiled;
// kIntegerValueRequired names the same value for expressions.
inline constexpr const char* kIntegerConstRequired = "integer constant required - 1 used";
inline constexpr const char* kMissingColon = "missing ':'";
inline constexpr const char* kDuplicateCase = "duplicate 'case'";
inline constexpr const char* kBadCase = "inappropriate 'case'";
inline constexpr const char* kMultipleDefault = "multiple 'default' labels";
inline constexpr const char* kBadDefault = "inappropriate 'default' label";
inline constexpr const char* kBadBreak = "inappropriate 'break' - ignored";
inline constexpr const char* kBadContinue = "inappropriate 'continue' - ignored";
inline constexpr const char* kMustBeLabel = "identifier must be a label";
inline constexpr const char* kMultiplyDefinedLabel = "multiply defined label";

}  // namespace kfront::msg
