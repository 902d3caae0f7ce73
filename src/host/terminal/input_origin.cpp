// The kind of a CSI from its framing, before it is decoded: the decoder asks it where an ESC or
// a paste makes the meaning of the bytes depend on who sent them.
#include "host/terminal/input_sequence.h"

namespace host::terminal::input_detail {
namespace {

// Longer than any answer or report a terminal sends: a CSI still unfinished by then is none.
constexpr size_t kLongestReport = 64;
constexpr std::string_view kPasteStart = "200";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

CsiOrigin OriginOfCsi(std::string_view bytes) {
    constexpr size_t kBody = 2; // after ESC [
    if (bytes.size() <= kBody) {
        return CsiOrigin::Unfinished;
    }
    if (bytes[kBody] == 'M') {
        return CsiOrigin::X10Mouse;
    }
    size_t i = kBody;
    char marker = 0;
    if (bytes[i] >= '<' && bytes[i] <= '?') {
        marker = bytes[i];
        ++i;
    }
    const size_t parameters = i;
    while (i < bytes.size() && i < kLongestReport &&
           (IsDigit(bytes[i]) || bytes[i] == ';' || bytes[i] == ':')) {
        ++i;
    }
    const std::string_view parameter_bytes = bytes.substr(parameters, i - parameters);
    const bool starts_with_number = !parameter_bytes.empty() && IsDigit(parameter_bytes[0]);
    if (i < bytes.size() &&
        EndsRxvtShiftKey(marker, false, parameter_bytes, static_cast<uint8_t>(bytes[i]))) {
        return CsiOrigin::Other;
    }
    char intermediate = 0;
    while (i < bytes.size() && i < kLongestReport && bytes[i] >= 0x20 && bytes[i] <= 0x2F) {
        intermediate = bytes[i];
        ++i;
    }
    if (i >= kLongestReport) {
        return CsiOrigin::Other;
    }
    if (i == bytes.size()) {
        return CsiOrigin::Unfinished;
    }
    const char final_byte = bytes[i];
    if (marker == '<') {
        return intermediate == 0 && (final_byte == 'M' || final_byte == 'm') ? CsiOrigin::SgrMouse
                                                                             : CsiOrigin::Other;
    }
    if (marker == '?') {
        const bool answer =
            (intermediate == 0 && (final_byte == 'c' || final_byte == 'u' || final_byte == 'S')) ||
            (intermediate == '$' && final_byte == 'y');
        return answer ? CsiOrigin::Answer : CsiOrigin::Other;
    }
    if (marker != 0 || intermediate != 0) {
        return CsiOrigin::Other;
    }
    if (parameter_bytes.empty() && (final_byte == 'I' || final_byte == 'O')) {
        return CsiOrigin::Focus;
    }
    if (final_byte == '~' && parameter_bytes == kPasteStart) {
        return CsiOrigin::PasteStart;
    }
    if (final_byte == 'u' && starts_with_number) {
        return CsiOrigin::KittyKey;
    }
    return CsiOrigin::Other;
}

} // namespace host::terminal::input_detail
