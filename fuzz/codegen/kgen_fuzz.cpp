// kgen on both intermediate code files taken from one input: two bytes (low byte first) give
// the length of the declaration file, one byte selects the options, then come the declaration
// file's bytes and, after them, the body file's. The scratch directory also holds a source
// file "x.c" (the name the seeds' FILE records carry, with a line longer than a listing line)
// and a directory "d", so that the listing's reading of sources is reached too. Every exit
// status is fine; a crash, hang, leak or sanitizer report is not.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/kgen.hpp"
#include "fuzz/scratch_dir.hpp"

namespace {

constexpr std::size_t kHeaderBytes = 3;

struct OptionBit {
    std::uint8_t bit;
    const char* word;
};
// Without "-ns" the source listing is on; "-nh" is always given to keep the output short.
constexpr OptionBit kOptionBits[] = {
    {0x01, "-ns"}, {0x02, "-ni"}, {0x04, "-np"}, {0x08, "-al"}, {0x10, "-v"},
};

const std::string& listed_source() {
    static const std::string text = "int x;\n\n" + std::string(300, 'c') + "\nmain()\n{\n}\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderBytes) return -1;  // not kept in the corpus
    std::size_t decl_length = data[0] | (std::size_t{data[1]} << 8);
    std::uint8_t option_flags = data[2];
    std::string_view rest = kfuzz::as_text(data + kHeaderBytes, size - kHeaderBytes);
    if (decl_length > rest.size()) decl_length = rest.size();

    kfuzz::fresh_scratch_dir();
    kfuzz::write_file("icf2.icf", rest.substr(0, decl_length));
    kfuzz::write_file("icf1.icf", rest.substr(decl_length));
    kfuzz::write_file("x.c", listed_source());
    kfuzz::make_dir("d");

    std::vector<std::string> args = {"icf1.icf", "icf2.icf", "out.asm", "-nh"};
    for (const OptionBit& o : kOptionBits)
        if (option_flags & o.bit) args.emplace_back(o.word);
    std::ostringstream out;
    std::ostringstream err;
    kgen::run(args, out, err);
    return 0;
}
