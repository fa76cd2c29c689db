// The WiFi settings dialog against the simulated module, on the frame channel and over UDP on
// loopback, through real clicks and key presses on the offscreen platform.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>

#include "app/core/language.h"
#include "app/core/text_vocabulary.h"
#include "system/core/wifi_settings.h"
#include "system/cwin_wifi.h"
#include "tests/files/temp_places.h"
#include "tests/system/scripted_messages.h"
#include "tests/system/wifi_links.h"
#include "tests/ui/ui_test_support.h"

namespace velto::test {
namespace {

// This polls with event processing for up to 20 seconds and returns whether the predicate became
// true. Replies from either channel arrive through the event loop.
bool Eventually(const std::function<bool()>& pred) {
    return QTest::qWaitFor(pred, 20000);
}

std::string English(const TextTriple& text) {
    return std::string(text.english);
}

// Finds a child by object name. A missing one is recorded as a failure that names it, and null is
// returned to the caller.
template <typename Widget>
Widget* Child(QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The click lands 8 pixels in from the left at half height, inside radio buttons and push buttons
// alike.
void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
}

// Select-all then Delete clears what is there, so the edit ends holding exactly text. An empty
// text just clears it.
void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// True when any message shown so far has exactly this text. It is used where earlier messages are
// still in the list.
bool HasText(const ScriptedMessages& messages, const std::string& text) {
    const auto texts = messages.Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The parameter picks the channel: true for UDP on loopback, false for frames.
class WifiDialogTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        App();
        SetLanguageIndex(kEnglish);
        if (GetParam())
            channel = std::make_unique<UdpChannel>();
        else
            channel = std::make_unique<FrameChannel>();
        // The dialog is built only after the channel has connected and read everything, so its
        // requests go to a link that is already running.
        ASSERT_TRUE(Eventually([&] { return channel->Ready(); }));
        // There is no parent widget. Settings go to temporary places, and messages go to the
        // scripted recorder that the tests read and answer.
        dialog = std::make_unique<CWin_Wifi>(channel->Wifi().requests, nullptr, places.Places(),
                                             &messages);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void TearDown() override {
        // The dialog is destroyed before the channel whose request table it was given.
        dialog.reset();
        channel.reset();
    }
    // The simulated module's current settings, taken through the processor.
    sim::WifiSettings Module() { return channel->Device().Wifi().Settings(); }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(*dialog, name); }
    QRadioButton* Radio(const char* name) { return Child<QRadioButton>(*dialog, name); }
    QPushButton* Button(const char* name) { return Child<QPushButton>(*dialog, name); }
    bool Shows(const char* edit, const std::string& text) {
        return Edit(edit)->text() == QString::fromStdString(text);
    }

    TempPlaces places;
    ScriptedMessages messages;
    std::unique_ptr<WifiChannel> channel;
    std::unique_ptr<CWin_Wifi> dialog;
};

TEST_P(WifiDialogTest, OpeningAndReadShowTheModulesValuesWithPasswordsHidden) {
    const sim::WifiSettings module = Module();
    // The readings arrive after the dialog is shown, so the test waits until all four texts and
    // the channel's module address are in place.
    ASSERT_TRUE(Eventually([&] {
        return Shows("hotSsid", module.hotSsid) && Shows("hotPassword", module.hotPassword) &&
               Shows("routeSsid", module.routeSsid) &&
               Shows("routePassword", module.routePassword) &&
               Shows("address", channel->ModuleAddress());
    }));
    // The simulated module starts in hot-spot mode.
    EXPECT_TRUE(Radio("modeHotSpot")->isChecked());
    EXPECT_FALSE(Radio("modeRouter")->isChecked());
    for (const char* password : {"hotPassword", "routePassword"}) {
        EXPECT_EQ(Edit(password)->echoMode(), QLineEdit::Password);
        // The masked display differs from the real text, so the passwords are hidden but present.
        EXPECT_NE(Edit(password)->displayText(), Edit(password)->text());
    }

    // Changed behind the dialog's back; "Read" empties the fields and shows the new values.
    ASSERT_TRUE(channel->Device().Wifi().Reply("Set_HotSSID:Backstage"));
    ASSERT_TRUE(channel->Device().Wifi().Reply("Set_WiFiMode:2"));
    // Read empties the fields and unchecks the mode at once, before any reply. The new values fill
    // in afterwards.
    Click(Button("read"));
    EXPECT_TRUE(Edit("hotSsid")->text().isEmpty());
    EXPECT_FALSE(Radio("modeHotSpot")->isChecked());
    ASSERT_TRUE(Eventually([&] { return Shows("hotSsid", "Backstage"); }));
    EXPECT_TRUE(Eventually([&] { return Radio("modeRouter")->isChecked(); }));
    EXPECT_TRUE(messages.Shown().empty());  // showing a reading asks nothing
}

TEST_P(WifiDialogTest, AShortHotSpotPasswordIsRefusedAndNothingIsSent) {
    // The test first waits for the opening readings, so a reading arriving later cannot replace
    // what is typed.
    ASSERT_TRUE(Eventually([&] { return Shows("hotSsid", Module().hotSsid); }));
    Type(Edit("hotSsid"), "Party");
    Type(Edit("hotPassword"), "12345");
    Click(Button("setHotSpot"));
    // A five-character password is refused with the too-short text, and neither set request
    // becomes pending, so nothing was sent.
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{English(texts::wifi_settings::kPasswordTooShort)});
    EXPECT_FALSE(channel->Wifi().requests.Pending(kWifiSetHotSsid));
    EXPECT_FALSE(channel->Wifi().requests.Pending(kWifiSetHotPassword));

    Type(Edit("hotPassword"), "partytime");
    Click(Button("setHotSpot"));
    // A nine-character password is accepted. The module confirms once and then holds both values.
    ASSERT_TRUE(Eventually([&] { return channel->Confirmations("Set Hot:OK") == 1; }));
    EXPECT_EQ(Module().hotSsid, "Party");
    EXPECT_EQ(Module().hotPassword, "partytime");

    Type(Edit("hotSsid"), "");
    Click(Button("setHotSpot"));
    // An empty name is refused. HasText is used because the earlier refusal is still in the list.
    EXPECT_TRUE(HasText(messages, English(texts::wifi_settings::kSsidEmpty)));
}

TEST_P(WifiDialogTest, TheRouterModeIsSetOnlyAfterAYes) {
    ASSERT_TRUE(Eventually([&] { return Radio("modeHotSpot")->isChecked(); }));
    // Answer scripts the reply to the next question, No first.
    messages.Answer(kResultNo);
    Click(Radio("modeRouter"));
    // Choosing router mode asks one Yes/No question. No puts the hot-spot radio back and leaves no
    // mode request pending.
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, English(texts::wifi_settings::kResetToConnectRouter));
    EXPECT_EQ(messages.Shown()[0].buttons, kButtonsYesNo);
    EXPECT_TRUE(Radio("modeHotSpot")->isChecked());
    EXPECT_FALSE(Radio("modeRouter")->isChecked());
    EXPECT_FALSE(channel->Wifi().requests.Pending(kWifiSetMode));

    messages.Answer(kResultYes);
    Click(Radio("modeRouter"));
    // After Yes the module's mode becomes 2, the router's number, and exactly one WiFiMode
    // confirmation is shown.
    ASSERT_TRUE(Eventually([&] { return Module().mode == 2; }));
    EXPECT_TRUE(Radio("modeRouter")->isChecked());
    EXPECT_TRUE(Eventually([&] { return channel->Confirmations("WiFiMode:OK") == 1; }));

    Type(Edit("routeSsid"), "Home");
    // A one-character router password is accepted.
    Type(Edit("routePassword"), "1");
    Click(Button("setRouter"));
    ASSERT_TRUE(Eventually([&] { return channel->Confirmations("Set RouteS:OK") == 1; }));
    EXPECT_EQ(Module().routeSsid, "Home");
    EXPECT_EQ(Module().routePassword, "1");
    EXPECT_EQ(messages.Shown().size(), 2u);  // the two questions, no refusal
}

// The instances are named Frames and Udp.
INSTANTIATE_TEST_SUITE_P(Channels, WifiDialogTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Udp" : "Frames"; });

// There is no channel here, only a bare request table that nothing answers unless a test does.
class WifiLinkKindTest : public ::testing::Test {
  protected:
    void SetUp() override {
        App();
        SetLanguageIndex(kEnglish);
    }
    // The link kind stored in the settings file, read the way the next start reads it.
    int Stored() const {
        return CZB_FileData(places.Places()).ReadSettingInt(kLinkSettingsGroup, kLinkKindKey);
    }

    TempPlaces places;
    ScriptedMessages messages;
    WifiRequestTable requests;
};

TEST_F(WifiLinkKindTest, EachLinkRadioStoresItsKindForTheNextStart) {
    // Each radio is paired with the number stored for it. Each case's radio differs from the kind
    // the case before stored, and the first differs from USB, the default.
    const struct {
        const char* radio;
        int kind;
    } cases[] = {{"linkWifi", 2}, {"linkSerial", 0}, {"linkBluetooth", 3}, {"linkUsb", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        {
            CWin_Wifi dialog(requests, nullptr, places.Places(), &messages);
            dialog.show();
            messages.Clear();
            Click(Child<QRadioButton>(dialog, c.radio));
            EXPECT_EQ(Stored(), c.kind);
            // Every change shows the restart notice.
            EXPECT_EQ(messages.Texts(),
                      std::vector<std::string>{English(texts::wifi_settings::kRestartToApply)});
        }
        CWin_Wifi reopened(requests, nullptr, places.Places(), &messages);
        EXPECT_TRUE(Child<QRadioButton>(reopened, c.radio)->isChecked());
    }
}

TEST_F(WifiLinkKindTest, WithoutASettingUsbIsSelectedAndAFailedWriteIsNotCalledASuccess) {
    {
        CWin_Wifi dialog(requests, nullptr, places.Places(), &messages);
        // With no stored kind, the USB radio is checked.
        EXPECT_TRUE(Child<QRadioButton>(dialog, "linkUsb")->isChecked());
    }
    // The current directory is a file: the setting cannot be written.
    FilePlaces broken = places.Places();
    broken.current = places.Current() / "not-a-directory";
    TempPlaces::Write(broken.current, "x");
    CWin_Wifi dialog(requests, nullptr, broken, &messages);
    dialog.show();
    Click(Child<QRadioButton>(dialog, "linkWifi"));
    // The failed write shows the save-failed text alone, without the restart notice.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{English(texts::link_files::kSaveFailed)});
}

TEST_F(WifiLinkKindTest, EnterDoesNotCloseTheDialogAndTheTimerRunsOnlyWhileShown) {
    CWin_Wifi dialog(requests, nullptr, places.Places(), &messages);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Return in an edit does not close the dialog.
    QTest::keyClick(Child<QLineEdit>(dialog, "hotSsid"), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // Shown: the readings were asked for.
    EXPECT_TRUE(requests.Pending(kWifiGetHotSsid));
    // A reply answered while the dialog is shown is taken by its display timer, so Answered goes
    // false.
    requests.AnswerText(kWifiGetHotSsid, "Get_HotSSID:Late");
    EXPECT_TRUE(Eventually([&] { return !requests.Answered(kWifiGetHotSsid); }));
    dialog.hide();
    // After hiding, a new answer stays untaken for three timer periods, and the field still shows
    // the earlier value.
    requests.AnswerText(kWifiGetHotSsid, "Get_HotSSID:Hidden");
    QTest::qWait(3 * CWin_Wifi::kDisplayUpdateMs);
    EXPECT_TRUE(requests.Answered(kWifiGetHotSsid));
    EXPECT_EQ(Child<QLineEdit>(dialog, "hotSsid")->text(), QStringLiteral("Late"));
}

}  // namespace
}  // namespace velto::test
