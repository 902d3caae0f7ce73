// What the DOS service tests share: a temporary host directory, a small host that runs the DOS
// services on the real POSIX file system, and a fixture that builds a Dos over drives in the
// temporary directory.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/posix/posix_file_system.h"
#include "host/posix/posix_process.h"
#include "machine/dos/dos.h"
#include "machine/host.h"
#include "support/temp_dir.h"

namespace dos_test {

namespace fs = std::filesystem;

inline constexpr int kDriveE = 4;

// A directory of its own under the system's temporary directory, removed with everything in it.
using TempDir = test_support::TempDir;

inline void WriteHostFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names in a host directory, sorted.
inline std::vector<std::string> HostNames(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Sets an environment variable for the lifetime of the scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A host with the real file system and child processes (output thrown away); nothing else.
class FileHost final : public machine::Host {
public:
    explicit FileHost(std::unique_ptr<machine::HostFileSystem> files =
                          std::make_unique<host::posix::PosixFileSystem>())
        : files_(std::move(files)) {}

    uint64_t NowNs() override { return 0; }
    void TakeInput(std::vector<machine::HostEvent>&) override {}
    void WaitInput(uint64_t) override {}
    void Sleep(uint32_t) override {}
    void Present(const machine::Frame&) override {}
    void Tone(uint32_t) override {}
    int RunChild(const machine::ChildProcess& child) override {
        children.push_back(child);
        return host::posix::RunProcess(child, "");
    }
    [[noreturn]] void Exit(int) override { throw std::logic_error("no program to end"); }
    machine::HostFileSystem& Files() override { return *files_; }

    std::vector<machine::ChildProcess> children;

private:
    std::unique_ptr<machine::HostFileSystem> files_;
};

// Drives C: (the directory "c"), E: ("e") and M: ("m", the program directory) in a temporary
// directory; the DOS services are built on first use, so a test may change the host or the
// configuration before.
class DosTest : public ::testing::Test {
protected:
    DosTest() {
        for (const char* name : {"c", "e", "m"}) {
            fs::create_directory(temp.Path() / name);
        }
        config.drives[machine::kDriveC] = temp / "c";
        config.drives[kDriveE] = temp / "e";
        config.drives[machine::kDriveM] = temp / "m";
        config.program_directory = temp / "m";
        config.start_directory = temp / "c";
    }

    machine::Dos& Dos() {
        if (!dos_) {
            dos_ = std::make_unique<machine::Dos>(*host, config, "OMBRELIN.EXE");
        }
        return *dos_;
    }

    // Writes a whole file through the DOS services; the error of the first call that failed.
    machine::DosError DosWrite(const std::string& path, const std::string& content,
                               uint8_t attributes = 0) {
        uint16_t handle = 0;
        if (const machine::DosError error = Dos().Create(path, attributes, handle)) {
            return error;
        }
        size_t done = 0;
        const auto* bytes = reinterpret_cast<const uint8_t*>(content.data());
        const machine::DosError error = Dos().Write(handle, {bytes, content.size()}, done);
        const machine::DosError closed = Dos().Close(handle);
        return error != machine::kDosOk ? error : closed;
    }

    // Reads a whole file through the DOS services; nothing when it cannot be opened.
    std::optional<std::string> DosRead(const std::string& path) {
        uint16_t handle = 0;
        if (Dos().Open(path, machine::kOpenRead, handle) != machine::kDosOk) {
            return std::nullopt;
        }
        std::string content;
        std::array<uint8_t, 256> buffer{};
        size_t done = 0;
        while (Dos().Read(handle, buffer, done) == machine::kDosOk && done > 0) {
            content.append(reinterpret_cast<const char*>(buffer.data()), done);
        }
        Dos().Close(handle);
        return content;
    }

    TempDir temp;
    std::unique_ptr<FileHost> host = std::make_unique<FileHost>();
    machine::DosConfig config;

private:
    std::unique_ptr<machine::Dos> dos_;
};

} // namespace dos_test
