// held_gate: the hold of a start ahead for the menu's stand-ins (shell scripts). A stand-in
// started held execs this first; it waits for the session's word as the menu does, then runs
// the stand-in again, with the token it was given as its argument.
#include <unistd.h>

#include <string>
#include <vector>

#include "launcher/held_wait.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    const launcher::HeldStart held = launcher::AwaitGoIfHeld();
    std::vector<std::string> strings = {argv[1]};
    if (held.token) {
        strings.push_back(*held.token);
    }
    std::vector<char*> args;
    for (std::string& text : strings) {
        args.push_back(text.data());
    }
    args.push_back(nullptr);
    execv(args[0], args.data());
    return 127;
}
