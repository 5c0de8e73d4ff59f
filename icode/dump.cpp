/*
 * Turns a binary record stream into text by walking the format tables: a record's row gives its
 * name and field list, and type and item rows give the words inside an expression. Dumper::run
 * prints one record for each kind byte until kind 0 ends the dump with true. An expression has no
 * end mark, so expression() reads one byte beyond it and hands that byte back to run as the next
 * kind. The helpers return false or nothing on a short read, and run then writes the closing error
 * line.
 */
#include "icode/dump.hpp"

#include <string>

#include "icode/codec.hpp"

namespace icode {

namespace {

// A code without a row still prints, so the dump can go on past it: 5 gives "int", 2 gives
// "type2".
std::string type_name(std::uint8_t code) {
    const TypeInfo* info = type_info(code);
    return info != nullptr ? std::string(info->name) : "type" + std::to_string(code);
}

// Bytes outside 0x20 to 0x7E become \x and two hex digits, which keeps a record on one line: a
// line feed prints as \x0A.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    // The element type must be unsigned: as a negative char, a byte such as 0xE9 would make c >> 4
    // index before the digits.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            static const char digits[] = "0123456789ABCDEF";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out + "\"";
}

class Dumper {
  public:
    Dumper(std::istream& in, std::ostream& out) : reader_(in), out_(out) {}

    bool run() {
        auto kind = reader_.kind();
        for (;;) {
            if (!kind)
                return early_end();
            if (*kind == static_cast<std::uint8_t>(Record::End))
                return true;
            // The kind byte has already been consumed, so its own position is one less than the
            // offset.
            std::uint64_t at = reader_.offset() - 1;
            const RecordInfo* info = record_info(*kind);
            if (info == nullptr) {
                // Without the cast the uint8_t would print as a character, not a number.
                out_ << "*** unexpected record kind " << int(*kind) << " at offset " << at << '\n';
                return false;
            }
            // EXPR has a table row too, but fields() would print just its type byte and leave the
            // items to be taken for record kinds.
            if (info->kind == Record::Expr) {
                kind = expression();
                continue;
            }
            if (!fields(*info))
                return early_end();
            kind = reader_.kind();
        }
    }

  private:
    bool early_end() {
        // The leading newline closes a record line that may have been cut off part way.
        out_ << "\n*** error or early EOF at offset " << reader_.offset() << '\n';
        return false;
    }

    bool fields(const RecordInfo& info) {
        out_ << info.name;
        // The array has three slots in every row, and unused ones hold Field::Byte (0), so
        // field_count must bound the loop.
        for (std::uint8_t i = 0; i < info.field_count; ++i) {
            out_ << ' ';
            switch (info.fields[i]) {
                case Field::Byte: {
                    auto b = reader_.byte();
                    if (!b)
                        return false;
                    out_ << type_name(*b);
                    break;
                }
                case Field::Word: {
                    auto w = reader_.word();
                    if (!w)
                        return false;
                    out_ << *w;
                    break;
                }
                case Field::Name:
                case Field::Text: {
                    auto t = reader_.text();
                    if (!t)
                        return false;
                    out_ << quoted(*t);
                    break;
                }
                case Field::Bytes: {
                    auto n = reader_.word();
                    if (!n)
                        return false;
                    auto b = reader_.bytes(*n);
                    if (!b)
                        return false;
                    // Built from the byte range, the string keeps an embedded NUL: the bytes 41 00
                    // print as 2 "A\x00".
                    out_ << *n << ' ' << quoted(std::string(b->begin(), b->end()));
                    break;
                }
            }
        }
        out_ << '\n';
        return true;
    }

    // The items up to the first byte that starts none; returns that byte as the next kind.
    std::optional<std::uint8_t> expression() {
        auto type = reader_.byte();
        if (!type)
            return std::nullopt;
        out_ << "EXPR " << type_name(*type);
        for (;;) {
            // Read with kind(), not byte(): end of file then gives 0, which starts no item, so a
            // file may stop right after an expression.
            auto item = reader_.kind();
            if (!item)
                return std::nullopt;
            // Items are 1 to 11 and 'A' (0x41) to 'e'. Record kinds are 0, 0x20 to 0x38 and 0x40,
            // so one byte is enough to tell them apart; a new kind must stay outside the item
            // ranges.
            if (!starts_item(*item)) {
                out_ << '\n';
                return item;
            }
            out_ << ' ';
            if (!one_item(*item))
                return std::nullopt;
        }
    }

    bool one_item(std::uint8_t item) {
        if (is_convert_item(item)) {
            auto to = reader_.byte();
            if (!to)
                return false;
            // The item byte is itself the operand's type: the bytes 5, 7 print as
            // CONVERT(int->long).
            out_ << "CONVERT(" << type_name(item) << "->" << type_name(*to) << ')';
            return true;
        }
        // The row can't be null: the caller has checked starts_item, and the CONVERT bytes are
        // dealt with above, which leaves 'A' to 'e'.
        const OpInfo& op = *op_info(item);
        out_ << op.name << '(';
        if (op.code == Op::SymRef) {
            auto symbol = reader_.word();
            if (!symbol)
                return false;
            out_ << *symbol << ')';
            return true;
        }
        auto type = reader_.byte();
        if (!type)
            return false;
        out_ << type_name(*type);
        if (op.code == Op::Number) {
            const TypeInfo* info = type_info(*type);
            // Without a row the length of the value is unknown, so the items after it couldn't be
            // found.
            if (info == nullptr) {
                out_ << ")\n*** unknown NUMBER type\n";
                return false;
            }
            auto value = reader_.number_value(*info);
            if (!value)
                return false;
            out_ << ','
                 << (info->encoding == NumberEncoding::Text ? value->text
                                                            : std::to_string(value->integer));
        } else if (op.type_bytes == 2) {
            auto second = reader_.byte();
            if (!second)
                return false;
            out_ << ',' << type_name(*second);
        }
        out_ << ')';
        return true;
    }

    Reader reader_;
    std::ostream& out_;
};

}  // namespace

bool dump(std::istream& in, std::ostream& out) {
    return Dumper(in, out).run();
}

}  // namespace icode
