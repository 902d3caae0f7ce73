// DOS services of the machine (placeholder; filled in by the DOS services work).
#pragma once

#include <string>

#include "machine/host.h"

namespace machine {

struct DosConfig {};

class Dos {
public:
    Dos(Host& host, const DosConfig& config, std::string program_name)
        : host_(host), config_(config), program_name_(std::move(program_name)) {}
    // Closes every open handle, as DOS does when a program ends.
    void CloseAllFiles() {}

private:
    Host& host_;
    DosConfig config_;
    std::string program_name_;
};

} // namespace machine
