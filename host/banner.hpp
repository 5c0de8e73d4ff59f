// The maker line that every program prints under its own banner line.
#pragma once

#include <string_view>

namespace host {

inline constexpr std::string_view kMakerLine = "Dorvel Systems, 6809 cross-development tools";

}  // namespace host
