#pragma once
// velto's command line: velto [--link usb|serial[:PORT]|net[:HOST[:PORT]]|sim]
// [--language 0|1|2] [--help].  Without --link the settings choose the link; without
// --language the settings, then the system's locale, choose the language.

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_options.h"

namespace velto {

struct AppOptions {
    cli::LinkSpec link;
    std::optional<int> language;
    bool help = false;
};

struct AppCommandLine {
    AppOptions options;
    std::string error;  // one line; empty when the command line was understood
};

AppCommandLine ParseAppCommandLine(const std::vector<std::string>& args);
std::string AppUsage();

}  // namespace velto
