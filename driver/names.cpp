/*
 * Splits file names at their last dot, compares them without regard to case, and builds and
 * measures derived names.
 */
#include "driver/names.hpp"

#include "driver/limits.hpp"

namespace kdrive {

// The result is a view into the caller's characters and must not outlive them.
std::string_view extension_of(std::string_view name) {
    std::string_view::size_type dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

std::string_view base_name_of(std::string_view name) {
    std::string_view::size_type dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

namespace {

// Folds only A to Z, whatever the locale; other bytes must match exactly.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::string_view::size_type i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string derived_name(std::string_view base, std::string_view suffix) {
    std::string name(base);
    name += suffix;
    return name;
}

bool base_name_fits(std::string_view name) {
    static_assert(kAssemblySuffix.size() == kObjectSuffix.size() &&
                  kObjectSuffix.size() == kListingSuffix.size());
    std::string_view base = base_name_of(name);
    // The second test is the tighter one: a base of 59 characters gives 63 and fits, 60 gives 64
    // and does not.
    return base.size() <= kMaxBaseName && base.size() + kAssemblySuffix.size() <= kMaxDerivedName;
}

}  // namespace kdrive
