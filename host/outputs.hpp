// Output files as every program opens and abandons them: an output never names one of the
// step's inputs, only a regular file is ever replaced or removed, and a step that fails leaves
// no output behind that a later step or make would trust.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// What identifies a file on the host, whatever path names it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of an existing file; nothing when the path names no file.
std::optional<FileIdentity> identity_of(const std::string& path);

// Whether two paths name one existing file (through links, "./", other spellings).
bool same_file(const std::string& a, const std::string& b);

// The first of `inputs` that is the same file as `output`; nothing when none is.
std::optional<std::string> input_named_as_output(const std::string& output,
                                                 const std::vector<std::string>& inputs);

// Whether an output may be opened at the path: missing, a regular file, or something that is
// written in place and never replaced (a device such as /dev/null or a pipe). A directory
// gives EISDIR. Returns 0 when it may, else the errno value.
int output_refusal(const std::string& path);

// Removes the output of a failed step: a regular file goes, anything else (a device, a pipe,
// a missing file) is left as it is.
void discard_output(const std::string& path);

}  // namespace host
