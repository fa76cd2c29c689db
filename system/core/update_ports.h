#pragma once
// What the update check needs from the rest of the program.  The main window implements these;
// the tests implement them with recorders.

#include <filesystem>

#include "link/link_ports.h"

namespace velto::update {

class UpdateRestarter {
  public:
    virtual ~UpdateRestarter() = default;
    // The new program now stands where the running one was.  Stops the link and starts the new
    // program in this one's place; returns false when it could not be started, and the checks
    // go on.
    virtual bool RestartInto(const std::filesystem::path& program) = 0;
};

struct UpdatePorts {
    MessageBoxPort* messages = nullptr;  // the question, and the package-manager notice
    ProgressWindow* progress = nullptr;  // shared with the link, which may hide or reuse it
    UpdateRestarter* restarter = nullptr;
};

}  // namespace velto::update
