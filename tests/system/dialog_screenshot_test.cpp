// The WiFi settings and device choice dialogs in the three languages, saved as pictures in the
// build tree for a person to judge, with the checks a picture would show: no caption cut off
// and no two controls on top of each other.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/core/language.h"
#include "app/core/text_vocabulary.h"
#include "controls/message_box.h"
#include "link/link_ports.h"
#include "link/net/wifi_reply_parser.h"
#include "system/cwin_wifi.h"
#include "system/cwin_wifi_user.h"
#include "system/ui_text.h"
#include "tests/files/temp_places.h"
#include "tests/system/scripted_messages.h"
#include "tests/ui/ui_test_support.h"

namespace velto::test {
namespace {

// Every caption fits its control and no two visible controls overlap.
void ExpectReadable(QDialog& dialog) {
    // Only visible widgets placed directly on the dialog are checked, so controls inside group
    // boxes or frames fall outside both checks.
    std::vector<QWidget*> controls;
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        if (!child->isVisible() || child->parentWidget() != &dialog) continue;
        if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child) ||
            qobject_cast<QLineEdit*>(child) || qobject_cast<QTableWidget*>(child))
            controls.push_back(child);
        // Labels and buttons must be at least as large as their size hint in both directions,
        // because a smaller control clips its caption in the current language.
        if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child)) {
            EXPECT_GE(child->width(), child->sizeHint().width())
                << child->objectName().toStdString();
            EXPECT_GE(child->height(), child->sizeHint().height())
                << child->objectName().toStdString();
        }
    }
    // Each unordered pair is compared once, which gives n(n-1)/2 checks for n controls, and the
    // two object names in the message show which pair collides.
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << controls[i]->objectName().toStdString() << " / "
                << controls[j]->objectName().toStdString();
}

void Save(QDialog& dialog, const std::string& name) {
    // VELTO_SCREENSHOT_DIR is a string literal pasted in at compile time, so the picture lands in
    // that build folder under the given name.
    const QString path = QStringLiteral(VELTO_SCREENSHOT_DIR "/") + QString::fromStdString(name);
    EXPECT_TRUE(dialog.grab().save(path, "PNG")) << name;
}

class DialogScreenshotTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        App();
        // The parameter is the language index, 0 to 2 from the instantiation below, and TearDown
        // puts English back so that later tests see English texts.
        SetLanguageIndex(GetParam());
    }
    void TearDown() override { SetLanguageIndex(kEnglish); }
    // For language 1 this gives "_1.png", so the pictures for each language sit side by side under
    // the same base name.
    std::string Suffix() const { return "_" + std::to_string(GetParam()) + ".png"; }
};

TEST_P(DialogScreenshotTest, WifiSettingsWithTheModulesValues) {
    TempPlaces places;
    ScriptedMessages messages;
    WifiModuleState wifi;
    CWin_Wifi dialog(wifi.requests, nullptr, places.Places(), &messages);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The replies are parsed after the dialog is showing, into the same module state the dialog
    // was built on, and UpdateDisplay then copies them into its controls.
    for (const char* reply :
         {"Get_IP:C0A80401", "Get_WiFiMode:1", "Get_RouteSSID:StudioNet", "Get_RoutePW:studio-2024",
          "Get_HotSSID:Velto-DSP", "Get_HotPW:12345678"})
        ParseWifiReply(reply, wifi);
    dialog.UpdateDisplay();
    ExpectReadable(dialog);
    Save(dialog, "wifi_settings" + Suffix());
}

TEST_P(DialogScreenshotTest, DeviceChoiceWithTwoModules) {
    CWinWIFI_User dialog({0xC0A80114, 0xC0A80115});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ExpectReadable(dialog);
    Save(dialog, "device_choice" + Suffix());
}

// The dialog's question has a carriage return before its line break; the box shows two lines.
TEST_P(DialogScreenshotTest, RouterQuestionBox) {
    QImage shot;
    // ShowMessageBox blocks in the box's own event loop, so the picture is taken from this timer,
    // which fires inside that loop 50 ms later; rejecting the box then lets the call return.
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shot = box->grab().toImage();
        box->reject();
    });
    ShowMessageBox(nullptr, UiText(texts::wifi_settings::kResetToConnectRouter),
                   QStringLiteral("Wifi Set"), kButtonsYesNo, GetParam());
    // A null image means the timer found no modal box to grab.
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(
        QStringLiteral(VELTO_SCREENSHOT_DIR "/router_question") + QString::fromStdString(Suffix()),
        "PNG"));
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogScreenshotTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace velto::test
