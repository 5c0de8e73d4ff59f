/*
 * Turns the line-based text form into the two binary intermediate code files. Each line is sent to
 * the body or the declaration writer, its record name is looked up in the codec's table, and the
 * field list found there decides how the remaining words are parsed and written. Expression lines
 * go item by item through their own routine. The parsing helpers report bad input by throwing, and
 * the public function turns the exception into a message with the line number. Byte values that
 * name no valid type are let through on purpose, so that tests can build malformed files.
 */
#include "icwrite.hpp"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "icode/codec.hpp"

namespace ictest {
namespace {

struct TypeName {
    const char* name;
    std::uint8_t code;
};
// These codes are written to the file as they stand and are also cast to icode::Type, so they have
// to agree with the codec's numbering.
constexpr TypeName kTypeNames[] = {{"char", 1},   {"short", 3},  {"int", 5},   {"unsigned", 6},
                                   {"long", 7},   {"float", 9},  {"double", 10}, {"ptr", 11},
                                   {"label", 47}};

// Base 0 accepts decimal, 0x hexadecimal and octal with a leading 0. stoll stops at the first
// character it can't use, so the count is compared with the word's length to refuse input such as
// 12ab. An empty or too large number makes stoll itself throw.
std::int64_t parse_number(const std::string& word) {
    std::size_t used = 0;
    const long long v = std::stoll(word, &used, 0);
    if (used != word.size()) throw std::runtime_error("not a number: " + word);
    return v;
}

std::uint8_t parse_type(const std::string& word) {
    for (const TypeName& t : kTypeNames)
        if (word == t.name) return t.code;
    // A word that is no type name is taken as a number without checking that such a type exists,
    // which is how the tests write EXPR 85. Only the low 8 bits are kept.
    return static_cast<std::uint8_t>(parse_number(word));
}

// An empty part between two separators is kept, but a separator at the very end adds none: "a:"
// gives one part. Callers use at(), so a missing part throws instead of being read.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) parts.push_back(part);
    return parts;
}

std::vector<std::uint8_t> parse_string(const std::string& rest) {
    std::vector<std::uint8_t> bytes;
    // The quoted form ends at the next quote that has no backslash before it. A backslash before a
    // character without a special meaning stands for that character, which is how a quote or a
    // backslash gets into the text.
    if (!rest.empty() && rest[0] == '"') {
        for (std::size_t i = 1; i < rest.size() && rest[i] != '"'; ++i) {
            char c = rest[i];
            if (c == '\\' && i + 1 < rest.size()) {
                c = rest[++i];
                if (c == 'n') c = '\n';
                else if (c == 't') c = '\t';
                else if (c == '0') c = '\0';
                else if (c == 'x') {
                    // Two hexadecimal digits are taken after the x. Advancing by 2 moves to the
                    // last digit and the loop's own step moves past it, so \x41b gives byte 0x41
                    // and then the letter b.
                    bytes.push_back(static_cast<std::uint8_t>(std::stoi(rest.substr(i + 1, 2), nullptr, 16)));
                    i += 2;
                    continue;
                }
            }
            bytes.push_back(static_cast<std::uint8_t>(c));
        }
        bytes.push_back(0);
        return bytes;
    }
    // Without an opening quote the words are byte values and no NUL is added.
    std::istringstream in(rest);
    std::string word;
    while (in >> word) bytes.push_back(static_cast<std::uint8_t>(parse_number(word)));
    return bytes;
}

const icode::OpInfo* op_by_name(const std::string& name) {
    // The row has to be bound by reference, since its address is returned and must point into the
    // table.
    for (const auto& row : icode::kOps)
        if (row.name == name) return &row;
    return nullptr;
}

// The fixed heads are tested before the operator table. A part that is missing after a colon makes
// at() throw, which ends up as an error for that line.
void write_item(icode::Writer& w, const std::string& item) {
    const std::vector<std::string> parts = split(item, ':');
    const std::string& head = parts.at(0);
    if (head == "sym") {
        w.item(icode::Op::SymRef);
        w.word(static_cast<std::uint16_t>(parse_number(parts.at(1))));
    } else if (head == "num") {
        const std::uint8_t type = parse_type(parts.at(1));
        w.item(icode::Op::Number);
        w.byte(type);
        // The type decides the form of the value: text for types encoded that way, otherwise a
        // number in the type's own encoding. A type unknown to the codec gets a plain word, so
        // that a bad NUMBER can still be written.
        const icode::TypeInfo* info = icode::type_info(type);
        if (info && info->encoding == icode::NumberEncoding::Text)
            w.number_text(parts.at(2));
        else if (info)
            w.number_value(static_cast<icode::Type>(type), parse_number(parts.at(2)));
        else
            w.word(static_cast<std::uint16_t>(parse_number(parts.at(2))));
    } else if (head == "nil") {
        w.item(icode::Op::Nil);
        w.byte(parse_type(parts.at(1)));
    } else if (head == "cvt") {
        // A conversion has no operator byte here, only the two types: cvt:char:int writes 1 and
        // then 5.
        w.byte(parse_type(parts.at(1)));
        w.byte(parse_type(parts.at(2)));
    } else if (const icode::OpInfo* op = op_by_name(head)) {
        w.item(op->code);
        // Writes as many type bytes as the item lists, one or two, without checking the number
        // against the operator.
        for (std::size_t i = 1; i < parts.size(); ++i) w.byte(parse_type(parts[i]));
    } else {
        throw std::runtime_error("unknown item: " + item);
    }
}

const icode::RecordInfo* record_by_name(const std::string& name) {
    for (const auto& row : icode::kRecords)
        if (row.name == name) return &row;
    return nullptr;
}

// Expects the stream to stand just after the record name. RAW writes neither a kind byte nor a
// count, so it can produce cut or unknown records.
void write_record(icode::Writer& w, const std::string& name, std::istringstream& in) {
    std::string rest;
    if (name == "RAW") {
        std::getline(in, rest);
        for (std::uint8_t b : parse_string(rest.empty() ? rest : rest.substr(rest.find_first_not_of(' '))))
            w.byte(b);
        return;
    }
    const icode::RecordInfo* info = record_by_name(name);
    if (!info) throw std::runtime_error("unknown record: " + name);
    w.kind(info->kind);
    // An expression is handled apart because its items run to the end of the line and fit no fixed
    // field list.
    if (info->kind == icode::Record::Expr) {
        std::string word;
        in >> word;
        w.byte(parse_type(word));
        while (in >> word) write_item(w, word);
        return;
    }
    for (std::size_t f = 0; f < info->field_count; ++f) {
        // The word is new for each field, so a numeric field missing from the line is parsed as an
        // empty string and throws instead of repeating the previous value.
        std::string word;
        switch (info->fields[f]) {
            case icode::Field::Byte:
                in >> word;
                w.byte(parse_type(word));
                break;
            case icode::Field::Word:
                in >> word;
                w.word(static_cast<std::uint16_t>(parse_number(word)));
                break;
            case icode::Field::Name:
                in >> word;
                w.name(word);
                break;
            case icode::Field::Text:
                // Skips the blanks after the record name and then takes the rest of the line, so a
                // file name may contain spaces.
                std::getline(in >> std::ws, rest);
                w.text(rest);
                break;
            case icode::Field::Bytes: {
                std::getline(in >> std::ws, rest);
                const std::vector<std::uint8_t> bytes = parse_string(rest);
                w.bytes(bytes);  // the word count, then the bytes
                break;
            }
        }
    }
}

}  // namespace

// Stops at the first bad line. Records before it may already have reached the streams, so the
// output is of use only when the result is true.
bool write_intermediate(const std::string& text, std::ostream& body, std::ostream& decl,
                        std::string& error) {
    icode::Writer body_writer(body), decl_writer(decl);
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    try {
        while (std::getline(lines, line)) {
            // Blank and comment lines are counted as well, so the number in the message matches
            // the text.
            ++number;
            std::istringstream in(line);
            std::string name;
            if (!(in >> name) || name[0] == '#') continue;
            if (name == "decl") {
                in >> name;
                write_record(decl_writer, name, in);
            } else {
                write_record(body_writer, name, in);
            }
        }
    } catch (const std::exception& e) {
        error = "line " + std::to_string(number) + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace ictest
