// The menu shell's process-wide state beyond the MenuState: the screen saver's settings and the
// random generator, kept in one context per running program and reached with Sh().
#pragma once

#include <cstdint>
#include <string>

namespace shell {

// What the idle timer and the saver run with, taken from the saver settings when they are
// applied.
struct SaverState {
    uint32_t IdleLimit = 0; // ticks without activity before the saver starts; 0 = never
    uint8_t SaverKind = 0;  // the saverType applied
    std::string SaverDirectory;
    std::string SaverCommand;
    uint8_t SaverBusy = 0; // 1 while a saver runs
};

// A 15-bit linear congruential generator, seeded at start-up.
class RandomGenerator {
public:
    void Seed(uint32_t seed) { state_ = seed; }
    // 0..32767.
    int Next() {
        state_ = state_ * 0x015A4E35u + 1u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }
    // Uniform over 0..n-1: (r * n) div 32768.
    int Random(int n) { return static_cast<int>((static_cast<int64_t>(Next()) * n) >> 15); }

private:
    uint32_t state_ = 1;
};

struct ShellContext {
    SaverState saver;
    RandomGenerator random;
};

// The shell context of the calling thread's program.
ShellContext& Sh();

// Creates a shell context and binds it to the calling thread for the scope's life.
class ShellScope {
public:
    ShellScope();
    ~ShellScope();
    ShellScope(const ShellScope&) = delete;
    ShellScope& operator=(const ShellScope&) = delete;

    ShellContext& Get() { return context_; }

private:
    ShellContext context_;
    ShellContext* previous_ = nullptr;
};

} // namespace shell
