// The offscreen platform cannot grab the mouse and says so at every press on a slider or the
// display; the tests drop that one line so that real warnings stay visible.

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler g_previous = nullptr;

void DropGrabNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support grabbing the mouse")) return;
    if (g_previous) g_previous(type, context, message);
}

const bool kInstalled = [] {
    g_previous = qInstallMessageHandler(DropGrabNotice);
    return true;
}();

}  // namespace
