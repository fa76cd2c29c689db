#pragma once
// velto-update-server's command line.

#include <cstdint>
#include <string>
#include <vector>

#include "system/core/update_messages.h"

namespace velto::update {

enum class ServerCommand { Help, Keygen, Sign, Serve };

struct ServerOptions {
    ServerCommand command = ServerCommand::Help;
    std::string keyName;    // keygen: NAME gives NAME.secret and NAME.pub
    std::string secretKey;  // sign: the secret key file
    std::string program;    // sign, serve
    std::string signature;  // serve: default PROGRAM.sig
    VersionBytes version;   // serve
    uint32_t address = 0;   // serve: default every address
    uint16_t port = kUpdatePort;
};

struct ServerParse {
    ServerOptions options;
    std::string error;  // empty when understood
};

ServerParse ParseServerCommandLine(const std::vector<std::string>& args);
std::string ServerUsage();

}  // namespace velto::update
