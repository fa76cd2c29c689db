#pragma once
// velto-cli's JSON output: dump --json and wifi-get --json, one object on one line.  Text from
// the device that is not valid UTF-8 has the invalid bytes replaced by U+FFFD.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velto::cli {

// The 923 slot values in slot order and the 16 preset names.
std::string DumpJson(const std::vector<int32_t>& slots, const std::vector<std::string>& presets);
// KEY: TEXT pairs in the order given.
std::string TextsJson(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace velto::cli
