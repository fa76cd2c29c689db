#pragma once
// Fetching an offered program over TCP and putting it in the running program's place, once its
// signature holds.

#include <cstdint>
#include <filesystem>
#include <span>

#include "link/link_ports.h"
#include "system/core/update_signature.h"
#include "system/core/update_waits.h"

namespace velto::update {

// Larger offers are refused before a byte is written: no program of ours comes near this.
inline constexpr uint64_t kLargestProgram = uint64_t{256} << 20;

struct DownloadPlan {
    uint32_t address = 0;
    uint16_t port = 0;
    std::span<const uint8_t> token;  // from the answer
    PublicKey key{};
    std::filesystem::path program;  // the running program, replaced on success
};

// Requests the program, receives it beside the running one under a temporary name with the
// progress window showing, checks its signature and renames it over the running program.
// Returns whether the new program is in place; otherwise the running program is as it was and
// no temporary file is left.
bool DownloadAndInstall(const DownloadPlan& plan, UpdateWaits& waits, ProgressWindow& progress);

}  // namespace velto::update
