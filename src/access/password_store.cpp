// The stored form of a password: Argon2id over the upper-cased text with one fixed salt (the
// 12-byte record has no room for a salt of its own), cut to the record's 10 bytes. Every byte is
// made non-zero so that the zero byte still ends the text and two stored forms compare as
// strings.
#include <sodium.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "access/password.h"

namespace access_control {
namespace {

// The application's salt: the same in every record and every file, so that one password always
// gives one stored text.
constexpr std::array<unsigned char, crypto_pwhash_SALTBYTES> kSalt = {
    0x4F, 0x6D, 0x62, 0x72, 0x65, 0x6C, 0x69, 0x6E, 0x8A, 0x3D, 0xC5, 0x17, 0x5E, 0xB2, 0x09, 0xE4,
};
static_assert(kSalt.size() == 16);

// The hash is longer than the record keeps: Argon2id makes no fewer bytes than this.
constexpr size_t kHashBytes = crypto_pwhash_BYTES_MIN;
static_assert(kHashBytes >= kPasswordLength);

std::atomic<unsigned long long> hash_operations{crypto_pwhash_OPSLIMIT_INTERACTIVE};
std::atomic<size_t> hash_memory_bytes{crypto_pwhash_MEMLIMIT_INTERACTIVE};

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

void StoreEmpty(std::array<uint8_t, 11>& stored) { stored.fill(0); }

} // namespace

PasswordHashCost DefaultPasswordHashCost() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHashCost MinimumPasswordHashCost() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

void SetPasswordHashCost(PasswordHashCost cost) {
    hash_operations = cost.operations;
    hash_memory_bytes = cost.memoryBytes;
}

bool StorePassword(std::string_view text, std::array<uint8_t, 11>& stored) {
    StoreEmpty(stored);
    const size_t length = std::min(text.size(), static_cast<size_t>(kPasswordLength));
    if (length == 0) {
        return true;
    }
    if (!SodiumReady()) {
        return false;
    }
    // Upper-cased here too, so that a caller's lower-case letters store as the entry box's do.
    std::array<char, kPasswordLength> upper{};
    for (size_t i = 0; i < length; ++i) {
        const char ch = text[i];
        upper[i] = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
    std::array<unsigned char, kHashBytes> hash{};
    const int result = crypto_pwhash(hash.data(), hash.size(), upper.data(), length, kSalt.data(),
                                     hash_operations.load(), hash_memory_bytes.load(),
                                     crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(upper.data(), upper.size());
    if (result == 0) {
        for (size_t i = 0; i < static_cast<size_t>(kPasswordLength); ++i) {
            stored[i] = static_cast<uint8_t>(hash[i] % 255 + 1);
        }
    }
    sodium_memzero(hash.data(), hash.size());
    return result == 0;
}

bool ComparePasswords(const uint8_t* a, const uint8_t* b) {
    // Both are 11-byte fields; one without its zero (a damaged file) ends at the field's end.
    for (int i = 0; i <= kPasswordLength; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
        if (a[i] == 0) {
            return true;
        }
    }
    return true;
}

} // namespace access_control
