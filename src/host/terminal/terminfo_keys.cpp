/*
 * Loads a terminfo entry through unibilium, gathers its string capabilities as name and value
 * pairs, standard ones first and extended ones after, and passes the list to KeyStringsFrom, which
 * makes the result.
 */
#include "host/terminal/terminfo_keys.h"

// unibilium's header does not say its functions are C ones.
extern "C" {
#include <unibilium.h>
}

#include <memory>
#include <utility>
#include <vector>

namespace host::terminal {

KeyStrings TerminfoKeyStrings(const std::string& term) {
    if (term.empty()) {
        return {};
    }
    const std::unique_ptr<unibi_term, decltype(&unibi_destroy)> entry(unibi_from_term(term.c_str()),
                                                                      &unibi_destroy);
    if (!entry) {
        return {};
    }
    std::vector<std::pair<std::string, std::string>> capabilities;
    // The begin and end ids are markers around the real capabilities, so both are left out.
    for (int i = unibi_string_begin_ + 1; i < unibi_string_end_; ++i) {
        const auto id = static_cast<unibi_string>(i);
        const char* value = unibi_get_str(entry.get(), id);
        const char* name = unibi_short_name_str(id);
        // A capability the entry lacks has a null value, from which no std::string may be built.
        if (value != nullptr && name != nullptr) {
            capabilities.emplace_back(name, value);
        }
    }
    for (size_t i = 0; i < unibi_count_ext_str(entry.get()); ++i) {
        const char* value = unibi_get_ext_str(entry.get(), i);
        const char* name = unibi_get_ext_str_name(entry.get(), i);
        if (value != nullptr && name != nullptr) {
            // The pair holds its own copies, so nothing in the list points into the entry.
            capabilities.emplace_back(name, value);
        }
    }
    return KeyStringsFrom(capabilities);
}

} // namespace host::terminal
