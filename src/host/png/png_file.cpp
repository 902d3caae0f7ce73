#include "host/png/png_file.h"

namespace host::png {

RgbImage CaptureScreen(const machine::GraphicsAdapter& /*adapter*/) { return {}; }
bool WritePng(const std::string& /*path*/, const machine::GraphicsAdapter& /*adapter*/) {
    return false;
}
std::optional<RgbImage> ReadPng(const std::string& /*path*/) { return std::nullopt; }

} // namespace host::png
