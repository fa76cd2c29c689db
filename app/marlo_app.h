#pragma once
// CMarloApp, the application object: runs the main window until the user ends the program.

#include "app/marlo_dlg.h"

namespace velto {

class CMarloApp {
  public:
    explicit CMarloApp(MainWindowSetup setup) : setup_(std::move(setup)) {}

    // Needs the QApplication.  Returns the program's exit code: 0 after the user ended it,
    // and 0 when another copy was already running.
    int Run();

  private:
    MainWindowSetup setup_;
};

// Whether a window system can be reached; when not, why (one line).  Checked before the
// QApplication exists, so that a terminal without a display gets a sentence, not an abort.
std::optional<std::string> MissingDisplay();

// Prints why on one line, with how to run Velto without a display.
void ReportMissingDisplay(const std::string& why);

// Qt's fatal "no display" messages become the same one line and exit code 1.
void InstallDisplayFailureHandler();

}  // namespace velto
