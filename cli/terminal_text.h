#pragma once
// Text that came from the device, made safe for a terminal and for line-based scripts: control
// characters, invalid UTF-8 and characters that reorder or break lines are written as escapes,
// so one value always stays on one line and cannot steer the terminal.

#include <string>
#include <string_view>

namespace velto::cli {

// "\n", "\r", "\t" and "\\" by name, every other escaped byte as "\xNN".
std::string EscapeDeviceText(std::string_view text);

}  // namespace velto::cli
