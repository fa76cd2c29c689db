#pragma once
// The restart the main window uses: stop the link, then start the new program in this
// process's place (exec), so nothing of the old one keeps running and nothing else is started.

#include <functional>

#include "system/core/update_ports.h"

namespace velto::update {

class ExecRestarter final : public UpdateRestarter {
  public:
    // stopLink runs first; resumeLink only when the new program could not be started.
    ExecRestarter(std::function<void()> stopLink, std::function<void()> resumeLink)
        : stopLink_(std::move(stopLink)), resumeLink_(std::move(resumeLink)) {}

    bool RestartInto(const std::filesystem::path& program) override;

  private:
    std::function<void()> stopLink_;
    std::function<void()> resumeLink_;
};

}  // namespace velto::update
