#pragma once
// The main window's one entry to the online update: start-up calls StartUpdateCheck once and
// keeps what it returns for as long as the program runs.

#include <memory>
#include <optional>
#include <string_view>

#include "app/core/zb_file_data.h"
#include "system/core/update_check.h"

namespace velto::update {

// The settings key that names the update server: "host" or "host:port" in Update.ini,
// section "CP950".  Empty or missing (the default): no update check, no traffic.
inline constexpr std::string_view kSettingsGroup = "Update";
inline constexpr std::string_view kServerKey = "Server";

// "host" (port 24502) or "host:port"; nothing for an empty text or a bad port.
std::optional<ServerAddress> ParseUpdateServer(std::string_view text);

// The key this program was built to trust; nothing when it was built without one.
std::optional<PublicKey> BuiltInUpdateKey();

// Starts the update check of the running program in a thread of its own.  Returns nothing,
// and nothing is sent, when no server is configured, when the program was built without an
// update key or when the running program's file is unknown.  The ports must outlive the
// returned check; destroying it stops the thread.
std::unique_ptr<UpdateCheck> StartUpdateCheck(const UpdatePorts& ports,
                                              const FilePlaces& places = {});

}  // namespace velto::update
