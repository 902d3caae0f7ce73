/*
 * Serves a file byte by byte from a single block in memory. ReadByte hands out the byte at
 * position_ and calls Fill only when that position lies outside the block; Read is a loop over
 * ReadByte. On a closed stream reads yield nothing.
 */
#include "help/help_stream.h"

#include <algorithm>

#include "machine/dos/dos.h"
#include "machine/machine.h"

namespace help {

HelpStream::~HelpStream() { Close(); }

bool HelpStream::Open(std::string_view dos_path) {
    Close();
    uint16_t handle = 0;
    if (machine::Pc().DosServices().Open(dos_path, machine::kOpenRead, handle) != machine::kDosOk) {
        return false;
    }
    handle_ = handle;
    open_ = true;
    position_ = 0;
    block_start_ = 0;
    block_size_ = 0;
    return true;
}

void HelpStream::Close() {
    if (open_) {
        machine::Pc().DosServices().Close(handle_);
        open_ = false;
    }
    block_size_ = 0;
}

// Makes no DOS call: a target inside the buffered block is served from memory, any other is
// fetched by the next ReadByte.
void HelpStream::Seek(uint32_t position) { position_ = position; }

bool HelpStream::Fill() {
    // Emptied first, so that a failure below leaves no stale bytes for ReadByte to take as valid.
    block_size_ = 0;
    block_start_ = position_;
    if (!open_) {
        return false;
    }
    machine::Dos& dos = machine::Pc().DosServices();
    uint32_t at = 0;
    if (dos.Seek(handle_, static_cast<int32_t>(position_), machine::kSeekFromStart, at) !=
            machine::kDosOk ||
        at != position_) {
        return false;
    }
    size_t done = 0;
    if (dos.Read(handle_, block_, done) != machine::kDosOk) {
        return false;
    }
    block_size_ = std::min(done, block_.size());
    return block_size_ != 0;
}

bool HelpStream::ReadByte(uint8_t& byte) {
    // With block_start_ 2048 and block_size_ 1024, positions 2048 to 3071 are served and 3072
    // refills; the first test keeps the unsigned subtraction from wrapping.
    if (position_ < block_start_ || position_ - block_start_ >= block_size_) {
        if (!Fill()) {
            return false;
        }
    }
    byte = block_[position_ - block_start_];
    ++position_;
    return true;
}

size_t HelpStream::Read(std::span<uint8_t> out) {
    size_t done = 0;
    while (done < out.size() && ReadByte(out[done])) {
        ++done;
    }
    return done;
}

} // namespace help
