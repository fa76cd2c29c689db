/*
 * Turns the configured server text, the built-in public key and the running program's path into an
 * UpdateCheckConfig, then starts the check. Any missing piece means no check at all.
 */
#include "system/core/update_start.h"

#include <charconv>
#include <string>

#include "app/core/program_version.h"
#include "platform/cpu_signature.h"
#include "platform/running_program.h"
#include "velto_update_key.h"

namespace velto::update {

std::optional<ServerAddress> ParseUpdateServer(std::string_view text) {
    // The last colon splits host from port: "host:8080" gives port 8080, and text without a colon
    // keeps 24502.
    const size_t colon = text.rfind(':');
    ServerAddress server{std::string(text.substr(0, colon)), kUpdatePort};
    if (colon != std::string_view::npos) {
        const std::string_view port = text.substr(colon + 1);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        // An empty port, non-digits, trailing characters, 0 or anything above 65535 rejects the
        // whole text.
        if (port.empty() || error != std::errc() || end != port.data() + port.size() ||
            value == 0 || value > 65535)
            return std::nullopt;
        server.port = static_cast<uint16_t>(value);
    }
    // This catches both empty text and ":80".
    if (server.host.empty()) return std::nullopt;
    return server;
}

std::optional<PublicKey> BuiltInUpdateKey() {
    // Gives nothing unless the built-in text is exactly 64 hex digits.
    return FromHex<32>(VELTO_UPDATE_KEY_HEX);
}

std::unique_ptr<UpdateCheck> StartUpdateCheck(const UpdatePorts& ports, const FilePlaces& places) {
    const auto server =
        ParseUpdateServer(CZB_FileData(places).ReadSettingString(kSettingsGroup, kServerKey));
    const auto key = BuiltInUpdateKey();
    const auto program = RunningProgramPath();
    // This is checked before anything is built, so a refusal sends nothing.
    if (!server || !key || program.empty()) return nullptr;
    const ProgramVersion version = CurrentProgramVersion();
    UpdateCheckConfig config{
        *server,
        *key,
        program,
        {static_cast<uint16_t>(version.major), static_cast<uint16_t>(version.minor)},
        CpuSignature()};
    auto check = std::make_unique<UpdateCheck>(std::move(config), ports);
    // The check is started before it is returned; the caller only keeps it alive.
    check->Start();
    return check;
}

}  // namespace velto::update
