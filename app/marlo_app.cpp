/*
 * Guards the start against a missing display, then runs the main window. MissingDisplay reads the
 * environment before the QApplication exists, and the installed handler catches Qt's own fatal
 * display errors once it does. Run starts the window and the event loop, which keeps going until
 * the window emits Finished.
 */
#include "app/marlo_app.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "controls/font_map.h"

namespace velto {
namespace {

constexpr const char* kHowToRun =
    "run it with QT_QPA_PLATFORM=offscreen, or use velto-cli for the processor";

bool EnvironmentHas(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

QtMessageHandler g_previousHandler = nullptr;

void DisplayFailureHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    // Only fatal messages that name the display or the platform plugin become the one-line report;
    // every other message goes on to the handler that was installed before.
    if (type == QtFatalMsg && (message.contains(QLatin1String("could not connect to display")) ||
                               message.contains(QLatin1String("platform plugin")))) {
        ReportMissingDisplay("no graphical display could be opened");
        // _Exit ends the process at once, without running exit handlers or static destructors.
        std::_Exit(1);
    }
    if (g_previousHandler) g_previousHandler(type, context, message);
}

}  // namespace

std::optional<std::string> MissingDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string name = platform ? platform : "";
    const bool x11 = EnvironmentHas("DISPLAY");
    const bool wayland = EnvironmentHas("WAYLAND_DISPLAY");
    // For example, QT_QPA_PLATFORM=xcb with no DISPLAY is refused, while offscreen passes whatever
    // is set.
    if (name.starts_with("xcb") && !x11) return "no X display (DISPLAY is not set)";
    if (name.starts_with("wayland") && !wayland)
        return "no Wayland display (WAYLAND_DISPLAY is not set)";
    if (name.empty() && !x11 && !wayland)
        return "no graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return std::nullopt;
}

void ReportMissingDisplay(const std::string& why) {
    std::fprintf(stderr, "velto: %s; %s\n", why.c_str(), kHowToRun);
    std::fflush(stderr);
}

void InstallDisplayFailureHandler() {
    g_previousHandler = qInstallMessageHandler(DisplayFailureHandler);
}

int CMarloApp::Run() {
    // Closing the last window does not end the loop; it ends when the window emits Finished.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutions();
    CMarloDlg window(setup_);
    // When Start refuses, for instance because another copy holds the lock, the result is 0 and
    // the loop is never entered.
    if (!window.Start()) return 0;
    QObject::connect(&window, &CMarloDlg::Finished, qApp, &QCoreApplication::exit);
    window.show();
    return QApplication::exec();
}

}  // namespace velto
