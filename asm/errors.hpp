// Error classes of the assembler and the letters the listing shows for them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "asm/messages.hpp"
#include "host/fatal.hpp"

namespace kasm {

enum ErrorClass : std::uint16_t {
    kFatal = 0,
    kErrExpr = 0x0020,       // E: expression, operand or addressing error
    kErrValue = 0x0040,      // V: value out of range, section overflow
    kErrDouble = 0x0080,     // D: doubly defined symbol, phasing error
    kErrUndef = 0x0100,      // U: undefined symbol, unknown OPT option
    kErrReloc = 0x0200,      // R: relocation error
    kErrSyntax = 0x0400,     // S: statement structure
    kErrUser = 0x0800,       // programmer defined error (no letter)
    kErrEof = 0x1000,        // F: attempt to read past the end of input
    kErrMacro = 0x2000,      // M: macro error
    kErrInclude = 0x4000,    // I: include or input file error
    kErrOperation = 0x8000,  // O: unknown operation
};

// A fatal error unwinds the run to run(), which prints the texts it carries (the assembler
// builds them where the error is found) and ends with its status.
using host::FatalExit;

// The fatal error `message` in the program's form, on standard output alone.
inline FatalExit fatal_error(std::string_view message) {
    std::string text = "  " + std::string(msg::kProgramName) + ": " + std::string(message) + "\n";
    return FatalExit{1, std::move(text), ""};
}

struct ErrorLetter {
    std::uint16_t error_class;
    char letter;
};

// The order in which the listing prints the letters of a line's errors.
inline constexpr ErrorLetter kErrorLetters[] = {
    {kErrReloc, 'R'},   {kErrExpr, 'E'},  {kErrUndef, 'U'}, {kErrDouble, 'D'}, {kErrOperation, 'O'},
    {kErrInclude, 'I'}, {kErrMacro, 'M'}, {kErrEof, 'F'},   {kErrSyntax, 'S'}, {kErrValue, 'V'},
};

}  // namespace kasm
