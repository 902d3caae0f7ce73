#include "launcher/held_menu.h"

#include <string_view>

#include "host/posix/environment.h"

namespace launcher {
namespace {

using host::posix::FileIdentity;
using host::posix::IdentityOf;

std::string_view NameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// A directory stays the same one while its entries change (the commands write there): only a
// directory made anew in its place is another.
bool SamePlace(const std::optional<FileIdentity>& now, const std::optional<FileIdentity>& then) {
    if (!now || !then) {
        return now.has_value() == then.has_value();
    }
    return now->device == then->device && now->inode == then->inode;
}

} // namespace

std::string GoWordFor(long group, const std::optional<std::string>& token) {
    std::string word = kGoWord;
    word += ' ';
    word += std::to_string(group);
    word += '\n';
    if (token) {
        word += *token;
        word += '\n';
    }
    return word;
}

HeldMenu::~HeldMenu() { Drop(); }

bool HeldMenu::Start(const machine::ChildProcess& menu,
                     const std::vector<std::pair<std::string, std::string>>& extra) {
    Drop();
    environment_ = host::posix::EnvironmentEntries();
    std::vector<std::string> environment;
    for (const std::string& entry : environment_) {
        bool replaced = NameOf(entry) == kHoldVariable;
        for (const auto& [name, value] : extra) {
            replaced = replaced || NameOf(entry) == name;
        }
        if (!replaced) {
            environment.push_back(entry);
        }
    }
    for (const auto& [name, value] : extra) {
        std::string entry = name;
        entry += '=';
        entry += value;
        environment.push_back(std::move(entry));
    }
    const std::optional<host::posix::HeldChild> child =
        host::posix::StartHeldChild(menu, environment, kHoldVariable);
    if (!child) {
        return false;
    }
    child_ = *child;
    program_ = menu.program;
    directory_ = menu.directory;
    arguments_ = menu.args;
    program_identity_ = IdentityOf(menu.program);
    directory_identity_ = IdentityOf(menu.directory);
    return true;
}

bool HeldMenu::StillFresh(const machine::ChildProcess& menu) const {
    return menu.program == program_ && menu.directory == directory_ && menu.args == arguments_ &&
           IdentityOf(program_) == program_identity_ &&
           SamePlace(IdentityOf(directory_), directory_identity_) &&
           host::posix::EnvironmentEntries() == environment_;
}

std::optional<int> HeldMenu::Release(const machine::ChildProcess& menu,
                                     const std::optional<std::string>& token) {
    if (!Holding()) {
        return std::nullopt;
    }
    if (!StillFresh(menu)) {
        Drop();
        return std::nullopt;
    }
    const int pid = child_.pid;
    if (!host::posix::LetGo(child_, GoWordFor(host::posix::OwnProcessGroup(), token))) {
        // It is gone already (ended by someone): a fresh menu takes its place.
        return std::nullopt;
    }
    child_ = {};
    return pid;
}

void HeldMenu::Drop() { host::posix::Drop(child_); }

} // namespace launcher
