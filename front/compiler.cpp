// The frame of pass 1: command line, banner, opening the files, the translation unit loop and
// the end-of-file pass that writes the declaration file.
#include "front/compiler.hpp"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "front/messages.hpp"
#include "host/banner.hpp"
#include "host/files.hpp"
#include "host/outputs.hpp"

namespace kfront {

Compiler::Compiler(std::ostream& out, std::ostream& err)
    : diag(out, err),
      emit(diag),
      reader_(diag, emit, *this),
      tokens_(*this),
      blocks_(diag),
      types_(diag),
      function_(diag) {
    diag.attach(this);
}

int Compiler::parse_command_line(const std::vector<std::string>& args) {
    std::size_t words = args.empty() ? 0 : args.size() - 1;
    if (words < 3 || words > 6) {
        diag.out() << msg::kUsage;
        return 1;
    }
    opt.icfile1 = args[1];
    opt.icfile2 = args[2];
    opt.srcfile = args[3];
    for (std::size_t i = 4; i < args.size(); ++i) {
        const std::string& word = args[i];
        std::string head = word.substr(0, 2);
        if (head == "-v") {
            opt.verbose = true;
        } else if (head == "-n") {
            opt.banner = false;
        } else if (head == "-I") {
            opt.include_path = word.substr(2);
            if (opt.include_path.size() > kIncludePathMax)
                diag.fatal(msg::kPathTooLong, false);
        } else {
            diag.out() << '\'' << word << "'\n";
            diag.fatal(msg::kUnknownOption, false);
        }
    }
    return -1;
}

void Compiler::write_banner() {
    if (opt.banner)
        diag.out() << msg::kBannerTitle << ' ' << host::kMakerLine << '\n';
}

void Compiler::open_source() {
    reader_.open_source(opt.srcfile);
    emit.set_pending_line(1);
}

void Compiler::init_tables() {
    padding_ = std::make_unique<Symbol>();
    padding_->type = basic(kChar);
    padding_->storage = kParameter;
}

// An input must not be one of the intermediate files, neither the one being written nor the
// one written at the end. Outputs are written only when they are closed, so the input is still
// untouched when this refuses it.
void Compiler::refuse_input_named_as_output(const std::string& input) {
    for (const std::string* output : {&opt.icfile1, &opt.icfile2})
        if (host::input_named_as_output(*output, {input}))
            emit.refuse_output(*output);
}

void Compiler::open_body_file() {
    if (icode_files_collide())
        diag.fatal(msg::kIcodeFilesSame, false);
    refuse_input_named_as_output(opt.srcfile);
    emit.open(opt.icfile1);
    emit.file(opt.srcfile);
    emit.declare_symbol(padding_.get());
}

void Compiler::translation_unit() {
    advance();  // the first character of the source
    while (tok() != kTokEof) {
        tokens_.clear_new_token_read();
        external_declaration();
        if (tok() == kTokRBrace) {
            consume();
            diag.error_at(msg::kTooManyBraces);
        } else if (!tokens_.new_token_read()) {
            diag.error_at(msg::kUnknownToken);
            consume();
        }
    }
}

// Both intermediate files in one regular file would leave the declarations over the body; a
// device such as /dev/null may take both (a check of the source alone).
bool Compiler::icode_files_collide() const {
    bool same = opt.icfile1 == opt.icfile2 || host::same_file(opt.icfile1, opt.icfile2);
    return same && (host::is_regular_file(opt.icfile1) || !host::identity_of(opt.icfile1));
}

// The body file exists by now, so another spelling of its name is caught here.
void Compiler::open_declaration_file() {
    if (icode_files_collide())
        diag.fatal(msg::kIcodeFilesSame, false);
    emit.open(opt.icfile2);
}

void Compiler::end_of_file_pass() {
    for (Symbol* s = symbols_.head(); s; s = s->next) {
        if (s->space != kOrdinary || s->is_member || s->storage == kLabel || s->storage == kTypedef)
            continue;
        if (s->level != 0 || s->number == 0)
            continue;
        switch (s->storage) {
            case kStatic:
                if (!s->defined)
                    diag.name_error_at(s->name, msg::kStaticNotDefined);
                break;
            case kExtern:
            case kImplicitExtern:
                emit.extref(s);
                break;
            case kGlobal:
                if (s->defined)
                    emit.globdef(s);
                else
                    emit.extref(s);
                break;
            default:
                break;
        }
    }
}

int Compiler::finish() {
    emit.close();
    if (diag.error_count() == 0) {
        if (opt.verbose)
            diag.out() << msg::kNoErrors;
        return 0;
    }
    if (opt.verbose)
        diag.out() << diag.error_count() << msg::kErrorsDetected;
    return 1;
}

}  // namespace kfront
