#include "launcher/held_wait.h"

#include <charconv>
#include <cstdlib>

#include "host/posix/environment.h"
#include "host/posix/held_child.h"
#include "launcher/held_menu.h"

namespace launcher {
namespace {

// A word longer than this is no word of the launcher's.
constexpr size_t kMaxWord = 65536;
constexpr int kNoGroup = 1;

std::optional<int> HoldDescriptor() {
    const std::optional<std::string> value = host::posix::GetEnvironment(kHoldVariable);
    if (!value) {
        return std::nullopt;
    }
    host::posix::UnsetEnvironment(kHoldVariable);
    int fd = -1;
    const char* end = value->data() + value->size();
    const auto [last, error] = std::from_chars(value->data(), end, fd);
    // Only a socket is waited on: a number set by hand that names the terminal or a file is not
    // the session's, and the menu starts as if it were not there.
    if (error != std::errc() || last != end || !host::posix::IsSocket(fd)) {
        return std::nullopt;
    }
    return fd;
}

} // namespace

std::optional<GoWord> ParseGoWord(std::string_view bytes) {
    const size_t line_end = bytes.find('\n');
    if (line_end == std::string_view::npos || bytes.size() > kMaxWord) {
        return std::nullopt;
    }
    const std::string_view first = bytes.substr(0, line_end);
    const std::string_view go = kGoWord;
    if (!first.starts_with(go) || first.size() <= go.size() + 1 || first[go.size()] != ' ') {
        return std::nullopt;
    }
    GoWord word;
    const std::string_view group = first.substr(go.size() + 1);
    const auto [last, error] =
        std::from_chars(group.data(), group.data() + group.size(), word.group);
    if (error != std::errc() || last != group.data() + group.size() || word.group <= 0) {
        return std::nullopt;
    }
    std::string_view rest = bytes.substr(line_end + 1);
    if (!rest.empty()) {
        if (rest.back() != '\n') {
            return std::nullopt; // cut short
        }
        rest.remove_suffix(1);
        word.token = std::string(rest);
    }
    return word;
}

HeldStart AwaitGoIfHeld() {
    const std::optional<int> fd = HoldDescriptor();
    if (!fd) {
        return {};
    }
    const std::string bytes = host::posix::ReadToEndAndClose(*fd, kMaxWord);
    const std::optional<GoWord> word = ParseGoWord(bytes);
    if (!word) {
        // Dropped: nothing was started, so nothing is said or undone.
        std::_Exit(0);
    }
    // The launcher's group holds the terminal; outside it the menu could not take it.
    if (!host::posix::JoinProcessGroup(word->group)) {
        std::_Exit(kNoGroup);
    }
    return {true, word->token};
}

} // namespace launcher
