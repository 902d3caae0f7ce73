// Feeds arbitrary bytes to the terminal input decoder in chunks, with the clock moving on by
// varying steps, and checks what must hold whatever arrives: no crash, events well formed, the
// pending bytes bounded, and everything settled once the timeouts have passed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "host/terminal/input_decoder.h"

namespace {

using host::terminal::InputDecoder;
using host::terminal::TerminalEvent;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckEvents(const std::vector<TerminalEvent>& events) {
    for (const TerminalEvent& event : events) {
        if (event.kind != TerminalEvent::Kind::Host) {
            continue;
        }
        const machine::HostEvent& host = event.host;
        switch (host.kind) {
        case machine::HostEvent::Kind::Key:
            // A key always has a character or a scan code.
            Require(host.key.ascii != 0 || host.key.scan != 0);
            break;
        case machine::HostEvent::Kind::Mouse:
            Require(host.mouse.column >= 0 && host.mouse.row >= 0);
            Require(host.mouse.column < 100'000 && host.mouse.row < 100'000);
            Require((host.mouse.buttons & ~0x07) == 0);
            break;
        case machine::HostEvent::Kind::ShiftState:
        case machine::HostEvent::Kind::Redraw:
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputDecoder decoder;
    std::vector<TerminalEvent> out;
    uint64_t now_ns = 0;
    size_t position = 0;
    // Each chunk: one control byte (chunk length, clock step, console shift, a cursor query),
    // then that many bytes of input.
    while (position < size) {
        const uint8_t control = data[position++];
        const size_t length = std::min<size_t>(control & 0x1F, size - position);
        const std::string_view bytes(reinterpret_cast<const char*>(data + position), length);
        position += length;
        switch (control >> 5) {
        case 0:
            break;
        case 1:
            now_ns += 1'000'000; // within the escape timeout
            break;
        case 2:
            now_ns += host::terminal::kEscapeTimeoutNs;
            break;
        case 3:
            now_ns += host::terminal::kPasteTimeoutNs;
            break;
        case 4:
            decoder.ExpectCursorReport(true);
            break;
        case 5:
            decoder.Expire(now_ns, out);
            break;
        default:
            now_ns += 7'000'000;
            break;
        }
        const uint8_t console_shift = (control & 0x80) != 0 && (control & 0x40) != 0
                                          ? static_cast<uint8_t>(control & 0x0F)
                                          : 0;
        out.clear();
        decoder.Feed(bytes, now_ns, out, console_shift);
        CheckEvents(out);
        Require(decoder.PendingBytes() <= host::terminal::kMaxPendingBytes);
        if (decoder.PendingBytes() > 0) {
            Require(decoder.Deadline().has_value());
        }
    }
    out.clear();
    now_ns += host::terminal::kPasteTimeoutNs + host::terminal::kEscapeTimeoutNs;
    decoder.Expire(now_ns, out);
    CheckEvents(out);
    Require(decoder.PendingBytes() == 0);
    Require(!decoder.InPaste());
    Require(!decoder.Deadline().has_value());
    return 0;
}
