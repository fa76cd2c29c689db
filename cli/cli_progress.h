#pragma once
// The link's progress window for a person reading the error stream: each step the user cares
// about (reading the device, writing a file's slots) is named in plain words and shown as one
// bar updated in place on a terminal, or as a line when it starts and one when it ends
// otherwise.  Steps that only matter to the application's window (updating the display) are
// not shown.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

#include "link/link_ports.h"

namespace velto::cli {

enum class ProgressStyle { None, Lines, Bar };

struct ProgressStep {
    std::string name;  // "reading 923 slots"
    int total = 0;
    // How much of total is done at a position of the link's progress window.
    std::function<int(int position)> done;
};

class CliProgress final : public ProgressWindow {
  public:
    CliProgress(std::ostream& err, ProgressStyle style) : err_(err), style_(style) {}

    // The step shown while the link's window carries this caption (its format text).
    void NameStep(const std::string& caption, ProgressStep step);
    // Ends a bar being drawn so that a message can have a line of its own; the bar is drawn
    // again on its next change.
    void BreakLine();
    // Ends the step in progress without its closing line; nothing is shown afterwards.
    void Finish();

    void Show() override;
    void Hide() override;
    void SetMaximum(int) override {}
    void SetPosition(int position) override;
    void SetCaption(const std::string& format) override;

  private:
    struct Active {
        const ProgressStep* step;
        int done = 0;
        int drawnPercent = -1;
    };
    void EndStep();
    void Draw();
    void BreakLineLocked();

    std::ostream& err_;
    const ProgressStyle style_;
    std::mutex mutex_;
    std::map<std::string, ProgressStep> steps_;
    std::string caption_;
    std::optional<Active> active_;
    bool lineOpen_ = false;  // a bar has been drawn without its newline
    bool finished_ = false;
};

}  // namespace velto::cli
