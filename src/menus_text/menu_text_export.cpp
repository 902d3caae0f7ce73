// The writer: walks the record layout and writes each field as a TOML line. Text fields go out
// as UTF-8 (code page 437 glyph by glyph), colours in words, colour words and looks in hex.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "machine/cp437.h"
#include "menus_text/colour_names.h"
#include "menus_text/menu_text.h"
#include "menus_text/record_layout.h"

namespace menus_text {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Two digits a byte, high half first, the order in which the reader's ParseHex puts them together
// again.
std::string Hex(std::span<const uint8_t> bytes) {
    std::string text;
    for (const uint8_t b : bytes) {
        text += kHexDigits[b >> 4];
        text += kHexDigits[b & 0x0F];
    }
    return text;
}

// A TOML basic string.
std::string Quoted(std::string_view utf8) {
    std::string text = "\"";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            text += escape;
        } else {
            text += c;
        }
    }
    return text + "\"";
}

// The bytes after a text's end, without the zeros that close them: what a field holds beyond
// its text (left by a longer text before it).
template <size_t N> std::span<const uint8_t> Tail(const shell::TextField<N>& field) {
    const size_t length = field.View().size();
    // A text that fills the field has nothing after it; leaving here also keeps N - length - 1
    // from wrapping round.
    if (length >= N) {
        return {};
    }
    // The extra 1 steps over the zero that ends the text: with N = 8 and the text "AB", the rest
    // is the five bytes from index 3.
    std::span<const uint8_t> rest(reinterpret_cast<const uint8_t*>(field.bytes.data()) + length + 1,
                                  N - length - 1);
    // Closing zeros need no place in the text, since the reader clears the whole field before it
    // puts a tail back.
    while (!rest.empty() && rest.back() == 0) {
        rest = rest.first(rest.size() - 1);
    }
    return rest;
}

// A value beyond the names, or one whose name is empty, goes out as a plain number, which the
// reader's Choice takes as well.
std::string ChoiceText(uint8_t value, Names names) {
    if (value < names.size() && !names[value].empty()) {
        return Quoted(names[value]);
    }
    return std::to_string(value);
}

class Writer {
public:
    explicit Writer(std::string& out, std::string prefix) : out_(out), prefix_(std::move(prefix)) {}

    // In TOML a header holds for all the lines after it, so a plain key of the outer table written
    // after this call would land in the inner one.
    void Table(std::string_view key, const std::function<void()>& fields) {
        out_ += "\n[" + prefix_ + "." + std::string(key) + "]\n";
        fields();
    }
    void Number(std::string_view key, uint8_t value) { Line(key, std::to_string(value)); }
    void Word(std::string_view key, const shell::Le16& word) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%04X", word.Get());
        Line(key, text);
    }
    void Count(std::string_view key, const shell::Le16& word) {
        Line(key, std::to_string(word.Get()));
    }
    void Colour(std::string_view key, uint8_t value) { Line(key, Quoted(ColourWords(value))); }
    void Choice(std::string_view key, uint8_t value, Names names) {
        Line(key, ChoiceText(value, names));
    }
    void Flag(std::string_view key, uint8_t flags, uint8_t bit) {
        if ((flags & bit) != 0) {
            Line(key, "true");
        }
    }
    // Gathers the bits without a key of their own into one number: flags 0x85 with known 0x05
    // gives 128.
    void OtherBits(std::string_view key, uint8_t flags, uint8_t known) {
        if (const auto other = static_cast<uint8_t>(flags & ~known); other != 0) {
            Line(key, std::to_string(other));
        }
    }
    // The text itself is written even when it equals the base; only the tail is left out, when it
    // is empty. The base parameter is there because the reader's Text, called by the same layout,
    // needs it.
    template <size_t N>
    void Text(std::string_view key, const shell::TextField<N>& field,
              const shell::TextField<N>& /*base*/) {
        Line(key, Quoted(machine::Cp437ToUtf8(field.View())));
        if (const std::span<const uint8_t> tail = Tail(field); !tail.empty()) {
            Line(std::string(key) + "_tail", Quoted(Hex(tail)));
        }
    }
    void Password(std::string_view key, const shell::PasswordRecord& record,
                  const shell::PasswordRecord& base, uint8_t /*text_kind*/) {
        // A record equal to the base is left out whole; the reader then keeps the record it
        // started from, which is a copy of that base.
        if (Span(record).size() == Span(base).size() &&
            std::equal(Span(record).begin(), Span(record).end(), Span(base).begin())) {
            return;
        }
        std::string value = "{ kind = " + ChoiceText(record.kind, kPasswordKindNames);
        // An all-zero hash is not written, only the kind; the reader takes a table without a hash
        // as a record with an empty one.
        const bool no_hash =
            std::all_of(record.text.begin(), record.text.end(), [](uint8_t b) { return b == 0; });
        if (!no_hash) {
            value += ", hash = " + Quoted(Hex(record.text));
        }
        Line(key, value + " }");
    }
    void Bytes(std::string_view key, std::span<const uint8_t> bytes,
               std::span<const uint8_t> base) {
        // Left out when equal to the base, because the reader copies the base for a missing key.
        if (!std::equal(bytes.begin(), bytes.end(), base.begin(), base.end())) {
            Line(key, Quoted(Hex(bytes)));
        }
    }

private:
    void Line(std::string_view key, std::string_view value) {
        out_ += std::string(key) + " = " + std::string(value) + "\n";
    }

    // Several writers append to the same string in turn, so it must outlive them and their order
    // of use is the order of the text.
    std::string& out_;
    std::string prefix_;
};

// The layout's visit functions take records to fill; the writer only reads them.
template <typename Record> Record& Readable(const Record& record) {
    return const_cast<Record&>(record);
}

bool SameBytes(const shell::CommandEntry& a, const shell::CommandEntry& b) {
    return std::equal(Span(a).begin(), Span(a).end(), Span(b).begin());
}

} // namespace

std::string ExportText(const MenuTree& tree) {
    std::string out = "# Ombrelin menus. Import with: ombrelin-menus import FILE\n";
    if (tree.general) {
        const shell::GeneralBlock base = BaseGeneral();
        out += "\n[general]\n";
        Writer writer(out, "general");
        VisitGeneral(writer, Readable(*tree.general), base);
    }
    for (const MenuRecord& menu : tree.menus) {
        // The base follows this menu's own mode and style. The reader picks its base from the same
        // two keys, so a value left out here is filled in from the same defaults there.
        const shell::MenuBlock base = BaseMenu(menu.block.videoMode, menu.block.commandStyle);
        out += "\n[[menu]]\nid = " + Quoted(menu.id) + "\n";
        Writer writer(out, "menu");
        // The menu's own fields must come before the first [[menu.command]] header, or TOML would
        // count them as the command's.
        VisitMenu(writer, Readable(menu.block), base);
        for (size_t i = 0; i < menu.block.commands.size(); ++i) {
            const shell::CommandEntry& command = menu.block.commands[i];
            if (SameBytes(command, base.commands[i])) {
                continue; // an empty slot in its place
            }
            out += "\n[[menu.command]]\nletter = \"";
            // The letter carries the slot number, so skipped slots leave no gap to fill: slot 2 is
            // written as "C" whether or not A and B are.
            out += static_cast<char>('A' + i);
            out += "\"\n";
            Writer command_writer(out, "menu.command");
            VisitCommand(command_writer, Readable(command), base.commands[i]);
        }
    }
    return out;
}

} // namespace menus_text
