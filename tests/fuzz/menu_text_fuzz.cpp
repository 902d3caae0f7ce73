// Fuzzes the reader of the menus as text: any bytes are either refused with a line inside the
// text, or read into a tree whose own text reads back to the same file bytes. Never a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "access/password.h"
#include "menu_model/menu_file_format.h"
#include "menus_text/menu_text.h"

namespace {

bool SameFiles(const menus_text::MenuTree& a, const menus_text::MenuTree& b) {
    if (a.general.has_value() != b.general.has_value() || a.menus.size() != b.menus.size()) {
        return false;
    }
    if (a.general && shell::EncodeGeneralFile(*a.general) != shell::EncodeGeneralFile(*b.general)) {
        return false;
    }
    return std::equal(a.menus.begin(), a.menus.end(), b.menus.begin(),
                      [](const menus_text::MenuRecord& x, const menus_text::MenuRecord& y) {
                          return x.id == y.id &&
                                 shell::EncodeMenuFile(x.block) == shell::EncodeMenuFile(y.block);
                      });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Passwords given as text are hashed; at the lowest cost a run stays quick.
    access_control::SetPasswordHashCost(access_control::MinimumPasswordHashCost());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const menus_text::ImportResult result = menus_text::ImportText(text);
    if (!result.tree) {
        const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        if (result.error.message.empty() || result.error.line > lines) {
            std::abort();
        }
        return 0;
    }
    const menus_text::ImportResult again =
        menus_text::ImportText(menus_text::ExportText(*result.tree));
    if (!again.tree || !SameFiles(*result.tree, *again.tree)) {
        std::abort();
    }
    return 0;
}
