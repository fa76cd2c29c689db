/*
 * Sets up the pieces every control test shares. `App` builds one `QApplication` on the offscreen
 * platform on its first call, and a global test environment makes that call before any fixture
 * builds widgets. `RecordingOwner` is a shown, active top-level window that stores every message
 * its children send in order. The helpers send wheel events straight to a widget, and find and
 * type into whichever `ValueEntry` child is visible.
 */
#include "tests/ui/ui_test_support.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

namespace velto::test {

QApplication& App() {
    // `argc` and `argv` are static because `QApplication` keeps references to them for as long as
    // it lives.
    static int argc = 1;
    static char name[] = "velto_ui_controls_tests";
    static char* argv[] = {name, nullptr};
    // The platform variable is set before the application exists, because the application chooses
    // its platform when it is created. The lambda runs once, and the application is never deleted.
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

namespace {

// The application exists before any fixture builds its widgets.
class ApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { App(); }
};
const ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

RecordingOwner::RecordingOwner() : skin(this, QRect(0, 0, 800, 600)) {
    App();
    skin.Image().fill(QColor(0x2A, 0x2F, 0x34));
    resize(800, 600);
    show();
    activateWindow();
    QApplication::setActiveWindow(this);
    (void)QTest::qWaitForWindowActive(this);
}

void RecordingOwner::DrainPosted() {
    QCoreApplication::sendPostedEvents(this);
}

LResult RecordingOwner::OnMessage(int message, WParam wParam, LParam lParam) {
    messages.push_back({message, wParam, lParam});
    return 0;
}

void Wheel(QWidget* widget, int delta, QPoint at) {
    WheelAngle(widget, QPoint(0, delta), at);
}

void WheelAngle(QWidget* widget, QPoint angle, QPoint at) {
    // No pixel delta is given, only the angle; 120 in y is one notch of an ordinary wheel.
    QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

ValueEntry* OpenEntry(QWidget* owner) {
    for (ValueEntry* entry : owner->findChildren<ValueEntry*>())
        if (entry->isVisible()) return entry;
    return nullptr;
}

void TypeIntoEntry(QWidget* owner, const QString& text, Qt::Key key) {
    ValueEntry* entry = OpenEntry(owner);
    ASSERT_NE(entry, nullptr) << text.toStdString();
    // Everything is selected first, so the typed text replaces what the entry shows.
    entry->Edit()->selectAll();
    QTest::keyClicks(entry->Edit(), text);
    QTest::keyClick(entry->Edit(), key);
}

}  // namespace velto::test
