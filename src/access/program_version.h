// The program's version as the About and Information boxes show it.
#pragma once

namespace access_control {

inline constexpr char kProgramVersion[] = "1.0";

} // namespace access_control
