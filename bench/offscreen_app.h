#pragma once
// The application object of a user-interface benchmark: one per process, on Qt's offscreen
// platform, made on first use.

#include <QApplication>

namespace velto::bench {

inline QApplication& OffscreenApp() {
    static int argc = 1;
    static char name[] = "velto-bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace velto::bench
