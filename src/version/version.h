// The release every program reports with --version. The number itself is kept once, in the
// top-level CMakeLists.txt (project VERSION), and reaches the code through the build.
#pragma once

#include <string_view>

#ifndef OMBRELIN_VERSION
#error "OMBRELIN_VERSION is set by the build (link the version library)"
#endif

namespace version {

inline constexpr std::string_view kVersion = OMBRELIN_VERSION;

} // namespace version
