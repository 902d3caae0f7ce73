// The help file as a buffered input stream of raw bytes over the machine's DOS services: the
// reader asks for one byte at a time and seeks between records, so the stream reads blocks and
// answers most bytes from memory. A read past the end of the file, or a failed read, gives no
// byte; a damaged file therefore looks shorter, never larger.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace help {

class HelpStream {
public:
    HelpStream() = default;
    ~HelpStream();
    HelpStream(const HelpStream&) = delete;
    HelpStream& operator=(const HelpStream&) = delete;

    // Opens the file for reading; false when it cannot be opened.
    bool Open(std::string_view dos_path);
    void Close();
    bool IsOpen() const { return open_; }

    // Moves to `position` from the start of the file.
    void Seek(uint32_t position);
    uint32_t Position() const { return position_; }
    // The next byte; false at the end of the file.
    bool ReadByte(uint8_t& byte);
    // Fills as much of `out` as the file has; answers how many bytes were read.
    size_t Read(std::span<uint8_t> out);

private:
    bool Fill();

    static constexpr size_t kBlockBytes = 1024;
    uint16_t handle_ = 0;
    bool open_ = false;
    uint32_t position_ = 0;    // of the next byte to hand out
    uint32_t block_start_ = 0; // file position of block_[0]
    size_t block_size_ = 0;    // valid bytes in block_
    std::array<uint8_t, kBlockBytes> block_{};
};

} // namespace help
