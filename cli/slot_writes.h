#pragma once
// Writing a set of slots as velto-cli's own step: once the link has ended its refresh, every
// value is stored as a user's change, and the step's progress follows the device's echoes.

#include <cstdint>
#include <utility>
#include <vector>

#include "cli/cli_session.h"

namespace velto::cli {

// Succeeds when the device has echoed every value written; `step` captions the progress.
int WriteSlotsConfirmed(CliSession& session, const std::vector<std::pair<int, int32_t>>& values,
                        const char* step, int timeoutMs);

}  // namespace velto::cli
