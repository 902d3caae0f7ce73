// The reader: parses the whole text with toml++, then walks the record layout over each table,
// checking every value's type and range and every key's name, so that nothing is taken from a
// text with a fault anywhere in it. The first fault found is answered with its line.
#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "access/password.h"
#include "machine/cp437.h"
#include "menus_text/colour_names.h"
#include "menus_text/menu_text.h"
#include "menus_text/record_layout.h"

namespace menus_text {
namespace {

size_t LineOf(const toml::node& node) { return node.source().begin.line; }

std::string Key(std::string_view key) { return "'" + std::string(key) + "'"; }

// The match is exact, case included. An empty entry marks a value without a name, so an empty text
// never finds one.
std::optional<size_t> NameIndex(std::string_view text, Names names) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty() && names[i] == text) {
            return i;
        }
    }
    return std::nullopt;
}

std::string NameList(Names names) {
    std::string list;
    for (const std::string_view name : names) {
        if (!name.empty()) {
            list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        }
    }
    return list;
}

// An empty text gives an empty list, not a failure, so callers that need a certain length must
// check it themselves. Digits are taken in either case.
std::optional<std::vector<uint8_t>> ParseHex(std::string_view text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            const auto c = static_cast<unsigned char>(text[j]);
            if (std::isxdigit(c) == 0) {
                return std::nullopt;
            }
            // "4f" gives 4, then 4 * 16 + 15 = 79, which is 0x4F.
            value = value * 16 + (std::isdigit(c) != 0 ? c - '0' : std::toupper(c) - 'A' + 10);
        }
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

// UTF-8 text in code page 437; nothing when a character has no place in it (or is U+0000,
// which would end the text).
std::optional<std::string> ToCp437(std::string_view utf8, char32_t& refused) {
    std::string text;
    while (!utf8.empty()) {
        const std::optional<machine::Utf8Char> decoded = machine::DecodeUtf8(utf8);
        if (!decoded) {
            // Malformed UTF-8 has no code point to report, so the replacement character stands in
            // for it in the message.
            refused = 0xFFFD;
            return std::nullopt;
        }
        const std::optional<uint8_t> byte = machine::UnicodeToCp437(decoded->code_point);
        if (decoded->code_point == 0 || !byte || *byte == 0) {
            refused = decoded->code_point;
            return std::nullopt;
        }
        // One byte for each character, so the size of the result is the length that counts against
        // a field.
        text += static_cast<char>(*byte);
        utf8.remove_prefix(static_cast<size_t>(decoded->length));
    }
    return text;
}

// Walks the layout over one table. After a fault every call does nothing.
class Reader {
public:
    Reader(const toml::table& table, std::optional<TextError>& error)
        : table_(&table), error_(error) {}

    bool Failed() const { return error_.has_value(); }

    // Only the first fault is kept; later calls change nothing, so callers may report without
    // asking whether something failed before.
    void Fail(size_t line, std::string message) {
        if (!error_) {
            error_ = TextError{line, std::move(message)};
        }
    }

    // A node of the current table, marked as read.
    const toml::node* Get(std::string_view key) {
        // Null means either that the key is absent or that a fault came earlier. Most field
        // readers just leave their value alone in both cases; one that fills in a default, or
        // reports a missing key, has to tell them apart.
        if (Failed()) {
            return nullptr;
        }
        // Marked even when the key is absent, which does no harm: CheckKeys asks only about keys
        // that the table holds.
        used_.insert(std::string(key));
        return table_->get(key);
    }

    // Every key of the current table that no field read is unknown.
    void CheckKeys() {
        for (auto&& [key, node] : *table_) {
            if (!used_.contains(std::string(key.str()))) {
                Fail(LineOf(node), "unknown key " + Key(key.str()));
                return;
            }
        }
    }

    void Table(std::string_view key, const std::function<void()>& fields) {
        const toml::node* node = Get(key);
        if (node == nullptr) {
            return;
        }
        if (!node->is_table()) {
            Fail(LineOf(*node), Key(key) + " must be a table");
            return;
        }
        // The callback reads through this same reader, so the table and its set of read keys are
        // swapped for the inner ones and put back afterwards. Without the swap, inner keys would
        // count as read in the outer table and the outer check would miss a misplaced key of the
        // same name.
        const toml::table* outer = table_;
        std::set<std::string> outer_used = std::move(used_);
        table_ = node->as_table();
        // A moved-from set has no promised content, so it is emptied before the inner table uses
        // it.
        used_.clear();
        fields();
        CheckKeys();
        table_ = outer;
        used_ = std::move(outer_used);
    }

    // With the key absent or refused, the value keeps what the caller put there, which is the
    // base's value.
    void Number(std::string_view key, uint8_t& value) {
        if (const std::optional<int64_t> number = Integer(key, 255)) {
            value = static_cast<uint8_t>(*number);
        }
    }
    void Word(std::string_view key, shell::Le16& word) {
        if (const std::optional<int64_t> number = Integer(key, 0xFFFF)) {
            word.Set(static_cast<uint16_t>(*number));
        }
    }
    // The writer gives words in hex and counts in decimal, but TOML parses both to the same
    // integer, so one reading serves.
    void Count(std::string_view key, shell::Le16& word) { Word(key, word); }
    void Colour(std::string_view key, uint8_t& value) {
        const toml::node* node = Get(key);
        if (node == nullptr) {
            return;
        }
        if (const auto* text = node->as_string()) {
            if (const std::optional<uint8_t> colour = ParseColourWords(text->get())) {
                value = *colour;
            } else {
                Fail(LineOf(*node), Key(key) + ": \"" + text->get() +
                                        "\" is not a colour (such as \"yellow on blue\")");
            }
            return;
        }
        // Anything but a text must be an integer here; the last argument completes the message,
        // "must be a colour", for other types.
        if (const std::optional<int64_t> number = IntegerOf(*node, key, 255, "a colour")) {
            value = static_cast<uint8_t>(*number);
        }
    }
    void Choice(std::string_view key, uint8_t& value, Names names) {
        const toml::node* node = Get(key);
        if (node == nullptr) {
            return;
        }
        if (const auto* text = node->as_string()) {
            if (const std::optional<size_t> index = NameIndex(text->get(), names)) {
                value = static_cast<uint8_t>(*index);
            } else {
                Fail(LineOf(*node),
                     Key(key) + " must be one of " + NameList(names) + " or a number");
            }
            return;
        }
        if (const std::optional<int64_t> number = IntegerOf(*node, key, 255, "a name")) {
            value = static_cast<uint8_t>(*number);
        }
    }
    void Flag(std::string_view key, uint8_t& flags, uint8_t bit) {
        const toml::node* node = Get(key);
        if (node == nullptr) {
            return;
        }
        if (const auto* flag = node->as_boolean()) {
            // An explicit false clears a bit that the base has set; a missing key leaves the bit
            // as it was.
            flags = static_cast<uint8_t>(flag->get() ? flags | bit : flags & ~bit);
        } else {
            Fail(LineOf(*node), Key(key) + " must be true or false");
        }
    }
    void OtherBits(std::string_view key, uint8_t& flags, uint8_t known) {
        const toml::node* node = Get(key);
        if (node == nullptr) {
            return;
        }
        if (const std::optional<int64_t> bits = IntegerOf(*node, key, 255, "a number")) {
            // A named bit may be set only through its own key, so two keys cannot disagree about
            // it: with known 0x05, the number 4 is refused.
            if ((*bits & known) != 0) {
                Fail(LineOf(*node), Key(key) + " holds bits that have names of their own");
                return;
            }
            // The number replaces all the unnamed bits and keeps the named ones: flags 0x85 with
            // known 0x05 and the number 64 become 0x45.
            flags = static_cast<uint8_t>((flags & known) | *bits);
        }
    }
    template <size_t N>
    void Text(std::string_view key, shell::TextField<N>& field, const shell::TextField<N>& base) {
        // Both keys are fetched before anything is decided, so both count as read and a tail may
        // stand without its text, which then comes from the base.
        const std::string tail_key = std::string(key) + "_tail";
        const toml::node* node = Get(key);
        const toml::node* tail_node = Get(tail_key);
        // After a fault both nodes are null, which must not be taken for absent keys: the field
        // would be reset to its base.
        if (Failed()) {
            return;
        }
        std::optional<std::string> text;
        if (node == nullptr) {
            text = std::string(base.View());
        } else {
            // One byte of the field is kept for the zero that ends the text.
            text = TextOf(*node, key, N - 1);
        }
        if (!text) {
            return;
        }
        // Clears what the field held from the base, so that a text without a tail is followed by
        // zeros, as the writer assumes when it leaves the tail out.
        field.bytes.fill(0);
        field.Set(*text);
        if (tail_node == nullptr) {
            return;
        }
        const std::optional<std::vector<uint8_t>> tail = HexOf(*tail_node, tail_key);
        if (!tail) {
            return;
        }
        // The tail starts after the closing zero: in a field of 8 bytes holding "AB", at most 8 -
        // 2 - 1 = 5 bytes fit.
        if (tail->size() > N - text->size() - 1) {
            Fail(LineOf(*tail_node), Key(tail_key) + " is too long for the field: at most " +
                                         std::to_string(N - text->size() - 1) + " bytes");
            return;
        }
        std::copy(tail->begin(), tail->end(), field.bytes.begin() + text->size() + 1);
    }
    void Password(std::string_view key, shell::PasswordRecord& record,
                  const shell::PasswordRecord& /*base*/, uint8_t text_kind) {
        const toml::node* node = Get(key);
        if (node == nullptr) {
            return;
        }
        // Three forms are taken: a bare text, a table with the exported hash, and a table with a
        // text to be hashed. A bare text gets the kind that the layout passes in.
        if (node->is_string()) {
            StoreText(*node, key, record, text_kind);
            return;
        }
        const toml::table* table = node->as_table();
        if (table == nullptr) {
            Fail(LineOf(*node), Key(key) +
                                    " must be a text or a table such as { kind = \"specific\", "
                                    "hash = \"...\" }");
            return;
        }
        // The inner reader has its own set of read keys but shares the error, so a fault in the
        // password's table stops the outer walk too.
        Reader inner(*table, error_);
        // Filled apart and copied to the record only at the end, so a fault leaves the record
        // unchanged. The kind starts from the layout's, for a table that does not give one.
        shell::PasswordRecord read{};
        read.kind = text_kind;
        inner.Choice("kind", read.kind, kPasswordKindNames);
        const toml::node* hash = inner.Get("hash");
        const toml::node* text = inner.Get("text");
        inner.CheckKeys();
        if (Failed()) {
            return;
        }
        if (hash != nullptr && text != nullptr) {
            Fail(LineOf(*node), Key(key) + " takes a hash or a text, not both");
            return;
        }
        if (text != nullptr) {
            const uint8_t kind = read.kind;
            // The inner key is passed on, so a message speaks of 'text' and not of the password's
            // own key.
            StoreText(*text, "text", read, kind);
            read.kind = kind;
        } else if (hash != nullptr) {
            const std::optional<std::vector<uint8_t>> bytes = HexOf(*hash, "hash");
            if (!bytes) {
                return;
            }
            // The stored hash has a fixed size; the check must come before the copy, which would
            // otherwise run past the array or fill only part of it.
            if (bytes->size() != read.text.size()) {
                Fail(LineOf(*hash), "'hash' must be " + std::to_string(read.text.size() * 2) +
                                        " hex digits, as exported");
                return;
            }
            std::copy(bytes->begin(), bytes->end(), read.text.begin());
        }
        // With neither hash nor text the hash stays empty and only the kind is taken, the form in
        // which the writer gives a record with an all-zero hash.
        if (!Failed()) {
            record = read;
        }
    }
    void Bytes(std::string_view key, std::span<uint8_t> bytes, std::span<const uint8_t> base) {
        const toml::node* node = Get(key);
        if (node == nullptr) {
            // Null after an earlier fault also ends here; the copy then does no harm, because the
            // whole import is dropped.
            std::copy(base.begin(), base.end(), bytes.begin());
            return;
        }
        const std::optional<std::vector<uint8_t>> read = HexOf(*node, key);
        if (!read) {
            return;
        }
        // The length must be exact, unlike a text's tail, because these bytes fill their whole
        // place in the record.
        if (read->size() != bytes.size()) {
            Fail(LineOf(*node),
                 Key(key) + " must be " + std::to_string(bytes.size() * 2) + " hex digits");
            return;
        }
        std::copy(read->begin(), read->end(), bytes.begin());
    }

private:
    // Nothing is returned both for an absent key and for a refused value; only the second leaves
    // an error behind.
    std::optional<int64_t> Integer(std::string_view key, int64_t max) {
        const toml::node* node = Get(key);
        if (node == nullptr) {
            return std::nullopt;
        }
        return IntegerOf(*node, key, max, "a number");
    }
    std::optional<int64_t> IntegerOf(const toml::node& node, std::string_view key, int64_t max,
                                     std::string_view what) {
        const auto* number = node.as_integer();
        if (number == nullptr) {
            Fail(LineOf(node), Key(key) + " must be " + std::string(what));
            return std::nullopt;
        }
        // Checked in 64 bits, before the callers narrow the number: cast to a byte, 256 would
        // quietly become 0.
        if (number->get() < 0 || number->get() > max) {
            Fail(LineOf(node), Key(key) + " is out of range: " + std::to_string(number->get()) +
                                   " is not from 0 to " + std::to_string(max));
            return std::nullopt;
        }
        return number->get();
    }
    std::optional<std::string> TextOf(const toml::node& node, std::string_view key,
                                      size_t max_length) {
        const auto* value = node.as_string();
        if (value == nullptr) {
            Fail(LineOf(node), Key(key) + " must be a text");
            return std::nullopt;
        }
        char32_t refused = 0;
        std::optional<std::string> text = ToCp437(value->get(), refused);
        if (!text) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(refused));
            Fail(LineOf(node),
                 Key(key) + " holds a character that code page 437 has not (" + code + ")");
            return std::nullopt;
        }
        // Measured after the conversion, so an accented letter that takes two bytes in UTF-8
        // counts as one character here.
        if (text->size() > max_length) {
            Fail(LineOf(node), Key(key) +
                                   " is too long for its field: " + std::to_string(text->size()) +
                                   " characters, at most " + std::to_string(max_length));
            return std::nullopt;
        }
        return text;
    }
    std::optional<std::vector<uint8_t>> HexOf(const toml::node& node, std::string_view key) {
        const auto* value = node.as_string();
        std::optional<std::vector<uint8_t>> bytes;
        if (value != nullptr) {
            bytes = ParseHex(value->get());
        }
        // A value that is not a text leaves the bytes unset as well, so a wrong type and bad
        // digits share one message.
        if (!bytes) {
            Fail(LineOf(node), Key(key) + " must be a text of hex digits");
        }
        return bytes;
    }
    // A password given as text: upper-cased, checked as the entry box takes it, and stored hashed.
    void StoreText(const toml::node& node, std::string_view key, shell::PasswordRecord& record,
                   uint8_t kind) {
        const std::optional<std::string> text =
            TextOf(node, key, static_cast<size_t>(access_control::kPasswordLength));
        if (!text) {
            return;
        }
        std::string upper;
        for (const char c : *text) {
            const auto byte = static_cast<unsigned char>(c);
            // Keeps to the visible ASCII characters, 33 to 126; this shuts out blanks as well as
            // the accented letters that the code page conversion lets through.
            if (byte < 33 || byte > 126) {
                Fail(LineOf(node), Key(key) + ": a password is made of letters, digits and "
                                              "signs, without blanks");
                return;
            }
            upper += static_cast<char>(std::toupper(byte));
        }
        // An absent key leaves the base's record in place, so an empty text is refused instead of
        // being taken to mean no password.
        if (upper.empty()) {
            Fail(LineOf(node), Key(key) + ": an empty password; leave the key out for none");
            return;
        }
        // Hashing works on a fresh record, so a failure leaves the caller's one as it was.
        shell::PasswordRecord stored{};
        if (!access_control::StorePassword(upper, stored.text)) {
            Fail(LineOf(node), Key(key) + ": the password could not be hashed");
            return;
        }
        stored.kind = kind;
        record = stored;
    }

    // A pointer, because Table moves it to an inner table and back.
    const toml::table* table_;
    // Shared by the readers of one import: once it is set, Get returns null in each of them, so
    // the rest of the walk runs out without reading values.
    std::optional<TextError>& error_;
    std::set<std::string> used_;
};

// The stored value of a choice key, for the base of the table; `fallback` when it is absent or
// wrong (the reader then reports it).
uint8_t PeekChoice(const toml::table& table, std::string_view key, Names names, uint8_t fallback) {
    const toml::node* node = table.get(key);
    if (node == nullptr) {
        return fallback;
    }
    if (const auto* text = node->as_string()) {
        return static_cast<uint8_t>(NameIndex(text->get(), names).value_or(fallback));
    }
    if (const auto* number = node->as_integer();
        number && number->get() >= 0 && number->get() <= 255) {
        return static_cast<uint8_t>(number->get());
    }
    return fallback;
}

std::optional<std::string> IdOf(Reader& reader, const toml::table& table) {
    const toml::node* node = reader.Get("id");
    // Asked first, because after an earlier fault the null node would not mean that the id is
    // missing.
    if (reader.Failed()) {
        return std::nullopt;
    }
    if (node == nullptr) {
        reader.Fail(LineOf(table), "a menu without its 'id' (\"0000\" for the main menu)");
        return std::nullopt;
    }
    const auto* id = node->as_string();
    if (id == nullptr || !IsMenuId(id->get())) {
        reader.Fail(LineOf(*node), "'id' must be four characters, each 0 or A to U (\"0000\" is "
                                   "the main menu)");
        return std::nullopt;
    }
    return id->get();
}

void ReadCommands(Reader& reader, const toml::table& menu_table, shell::MenuBlock& block,
                  const shell::MenuBlock& base, std::optional<TextError>& error) {
    const toml::node* node = reader.Get("command");
    if (node == nullptr || reader.Failed()) {
        return;
    }
    const toml::array* commands = node->as_array();
    if (commands == nullptr || !commands->is_array_of_tables()) {
        reader.Fail(LineOf(commands ? *node : menu_table),
                    "'command' must be tables ([[menu.command]])");
        return;
    }
    // For each slot, the line where its letter first appeared; 0 means not seen yet, which works
    // because toml++ counts lines from 1.
    std::array<size_t, shell::kCommandCount> seen_on{};
    for (const toml::node& element : *commands) {
        // The dereference relies on the check above that each element is a table.
        const toml::table& table = *element.as_table();
        Reader command(table, error);
        const toml::node* letter_node = command.Get("letter");
        if (letter_node == nullptr) {
            command.Fail(LineOf(table), "a command without its 'letter' (A to U)");
            return;
        }
        const auto* letter = letter_node->as_string();
        // Anything but a one-character text becomes a zero byte, which fails the range check
        // below, so all bad letters get one message. Small letters are taken: "c" becomes C, slot
        // 2.
        const char c =
            letter && letter->get().size() == 1
                ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter->get()[0])))
                : '\0';
        // Also bounds the slot used as an index below to 0 to 20.
        if (c < 'A' || c > 'U') {
            command.Fail(LineOf(*letter_node), "'letter' must be one letter from A to U");
            return;
        }
        const auto slot = static_cast<size_t>(c - 'A');
        if (seen_on[slot] != 0) {
            command.Fail(LineOf(*letter_node), std::string("letter ") + c +
                                                   " is given twice (first on line " +
                                                   std::to_string(seen_on[slot]) + ")");
            return;
        }
        seen_on[slot] = LineOf(*letter_node);
        // The letter picks the slot, so the tables may come in any order, and slots without a
        // table keep the base's content.
        VisitCommand(command, block.commands[slot], base.commands[slot]);
        command.CheckKeys();
        if (command.Failed()) {
            return;
        }
    }
}

std::optional<MenuRecord> ReadMenu(const toml::table& table, std::optional<TextError>& error) {
    Reader reader(table, error);
    std::optional<std::string> id = IdOf(reader, table);
    if (!id) {
        return std::nullopt;
    }
    // Mode and style are peeked at before the walk because they choose the base, and the walk
    // needs that base for the keys the table leaves out.
    const uint8_t video = PeekChoice(table, "video", kVideoNames, shell::kVideoColor);
    const uint8_t style = PeekChoice(table, "style", kStyleNames, shell::kStyleButton);
    const shell::MenuBlock base = BaseMenu(video, style);
    // The block starts as a copy of the base, so a field whose key is missing already holds its
    // default.
    MenuRecord menu{*id, base};
    VisitMenu(reader, menu.block, base);
    ReadCommands(reader, table, menu.block, base, error);
    // Has to wait until the id, the layout's fields and the commands have been fetched, as each of
    // them marks its keys as read.
    reader.CheckKeys();
    if (reader.Failed()) {
        return std::nullopt;
    }
    return menu;
}

std::optional<MenuTree> ReadTree(const toml::table& root, std::optional<TextError>& error) {
    MenuTree tree;
    Reader reader(root, error);
    if (const toml::node* general = reader.Get("general")) {
        if (!general->is_table()) {
            reader.Fail(LineOf(*general), "'general' must be a table ([general])");
            return std::nullopt;
        }
        Reader fields(*general->as_table(), error);
        const shell::GeneralBlock base = BaseGeneral();
        // Set only when the text has the table, so a text without [general] gives a tree without a
        // general block and not one full of defaults.
        tree.general = base;
        VisitGeneral(fields, *tree.general, base);
        fields.CheckKeys();
    }
    // A fault in the general table needs no return of its own: the error is shared, so this Get
    // returns null and the check at the end refuses the tree.
    if (const toml::node* menus = reader.Get("menu")) {
        const toml::array* array = menus->as_array();
        if (array == nullptr || !array->is_array_of_tables()) {
            reader.Fail(LineOf(*menus), "'menu' must be tables ([[menu]])");
            return std::nullopt;
        }
        std::set<std::string> ids;
        for (const toml::node& element : *array) {
            std::optional<MenuRecord> menu = ReadMenu(*element.as_table(), error);
            if (!menu) {
                return std::nullopt;
            }
            // The set's insert tells whether the id was new; the line reported is that of the
            // second menu.
            if (!ids.insert(menu->id).second) {
                reader.Fail(LineOf(element), "menu " + menu->id + " is given twice");
                return std::nullopt;
            }
            tree.menus.push_back(std::move(*menu));
        }
    }
    // At the top level only "general" and "menu" have been read, so any other key is refused here.
    reader.CheckKeys();
    if (reader.Failed()) {
        return std::nullopt;
    }
    return tree;
}

} // namespace

// Faults come from two stages: toml++ throws for broken syntax, and ReadTree fills in the error
// for a wrong key, type or range. Either way the result holds a message and no tree, so a caller
// need only ask whether the tree is set.
ImportResult ImportText(std::string_view text) {
    ImportResult result;
    toml::table root;
    try {
        root = toml::parse(text);
    } catch (const toml::parse_error& fault) {
        result.error = {fault.source().begin.line, std::string(fault.description())};
        return result;
    }
    std::optional<TextError> error;
    result.tree = ReadTree(root, error);
    if (error) {
        // Drops the tree whenever an error is set, so that a caller cannot take a partly filled
        // one.
        result.tree.reset();
        result.error = *error;
    }
    return result;
}

} // namespace menus_text
