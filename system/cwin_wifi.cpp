/*
 * Builds the WiFi settings dialog's radios, edits and buttons once, labels them in the current
 * language, and checks the link-kind radio read from the settings files. Showing the dialog asks
 * the request table for the module's readings and starts a timer that, each kDisplayUpdateMs,
 * takes whatever answers have arrived and writes them into the controls; hiding it stops the
 * timer. The mode radios and the two set buttons send their requests through the same table, and
 * refusals and questions go out as message boxes through a port that is either given or owned.
 * shownMode_ remembers the mode the radios last showed, so a declined router switch can put them
 * back.
 */
#include "system/cwin_wifi.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>

#include "app/core/language.h"
#include "app/core/text_vocabulary.h"
#include "controls/message_box_port.h"
#include "link/link_timing.h"
#include "link/net/net_address.h"
#include "system/core/wifi_dialog_texts.h"
#include "system/ui_text.h"

namespace velto {
namespace {

namespace dialog_texts = texts::wifi_dialog;
namespace setting_texts = texts::wifi_settings;

// Button-group ids of the two mode radios; OnModeClicked treats kHotSpotId as the hot spot and any
// other id as the router.
enum ModeId : int { kHotSpotId = 1, kRouterId = 2 };

// Refuses input whose UTF-8 form would not fit into the module's request text, so that what
// the user typed is sent whole.
class Utf8RoomValidator final : public QValidator {
  public:
    // `room` is counted in UTF-8 bytes, not in characters.
    Utf8RoomValidator(size_t room, QObject* parent) : QValidator(parent), room_(room) {}
    // The check is on the byte count of the whole text, so two-byte characters use the room twice
    // as fast: with a room of 32, sixteen two-byte characters fill it and a seventeenth is
    // refused. Invalid makes the line edit reject the keystroke or paste.
    State validate(QString& input, int&) const override {
        return static_cast<size_t>(input.toUtf8().size()) <= room_ ? Acceptable : Invalid;
    }

  private:
    size_t room_;
};

// The room comes from the setting entry the edit feeds, and the validator is parented to the edit
// so it goes away with it.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int setEntry, bool password) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setValidator(new Utf8RoomValidator(WifiValueRoom(setEntry), edit));
    if (password) edit->setEchoMode(QLineEdit::Password);
    edit->setMinimumWidth(180);
    return edit;
}

// Without auto-default no button becomes the dialog's default, and the expanding vertical policy
// lets each button fill the two grid rows it spans.
QPushButton* MakeButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return button;
}

// The id becomes the button's id in `group`, which is the value the group's idClicked signal hands
// to the slots.
QRadioButton* MakeRadio(QWidget* parent, const char* name, QButtonGroup* group, int id) {
    auto* radio = new QRadioButton(parent);
    radio->setObjectName(QString::fromLatin1(name));
    group->addButton(radio, id);
    return radio;
}

// The text as UTF-8 bytes, already kept within the module's room by the edit's validator.
std::string Utf8(const QLineEdit* edit) {
    return edit->text().toUtf8().toStdString();
}

}  // namespace

// BuildControls must run before ApplyTexts and SelectStoredLinkKind, which use the widgets. The
// timer is only created here; showEvent starts it.
CWin_Wifi::CWin_Wifi(WifiRequestTable& requests, QWidget* parent, FilePlaces settings,
                     MessageBoxPort* messages)
    : QDialog(parent), requests_(requests), settings_(std::move(settings)), messages_(messages) {
    // With no port given the dialog makes its own, and ownMessages_ keeps it alive as long as the
    // dialog.
    if (!messages_) {
        ownMessages_ = std::make_unique<UiMessageBoxPort>(this);
        messages_ = ownMessages_.get();
    }
    setObjectName(QStringLiteral("WifiSet"));
    BuildControls();
    ApplyTexts();
    SelectStoredLinkKind();
    displayTimer_ = new QTimer(this);
    displayTimer_->setInterval(kDisplayUpdateMs);
    connect(displayTimer_, &QTimer::timeout, this, &CWin_Wifi::UpdateDisplay);
}

CWin_Wifi::~CWin_Wifi() = default;

// Grid rows: 0 the link kinds, 1 a separator, 2 the mode radios, 3 the address, 4 and 5 the hot
// spot, 6 and 7 the router; column 2 holds each row pair's button.
void CWin_Wifi::BuildControls() {
    linkKinds_ = new QButtonGroup(this);
    usb_ = MakeRadio(this, "linkUsb", linkKinds_, kLinkUsb);
    wifi_ = MakeRadio(this, "linkWifi", linkKinds_, kLinkNetwork);
    serial_ = MakeRadio(this, "linkSerial", linkKinds_, kStoredSerialKind);
    bluetooth_ = MakeRadio(this, "linkBluetooth", linkKinds_, kLinkBluetooth);
    connect(linkKinds_, &QButtonGroup::idClicked, this, &CWin_Wifi::OnLinkKindClicked);

    modes_ = new QButtonGroup(this);
    hotSpotMode_ = MakeRadio(this, "modeHotSpot", modes_, kHotSpotId);
    routerMode_ = MakeRadio(this, "modeRouter", modes_, kRouterId);
    connect(modes_, &QButtonGroup::idClicked, this, &CWin_Wifi::OnModeClicked);

    addressLabel_ = new QLabel(this);
    address_ = new QLineEdit(this);
    address_->setObjectName(QStringLiteral("address"));
    address_->setReadOnly(true);
    hotSsidLabel_ = new QLabel(this);
    hotSsid_ = MakeEdit(this, "hotSsid", kWifiSetHotSsid, false);
    hotPasswordLabel_ = new QLabel(this);
    hotPassword_ = MakeEdit(this, "hotPassword", kWifiSetHotPassword, true);
    routeSsidLabel_ = new QLabel(this);
    routeSsid_ = MakeEdit(this, "routeSsid", kWifiSetRouteSsid, false);
    routePasswordLabel_ = new QLabel(this);
    routePassword_ = MakeEdit(this, "routePassword", kWifiSetRoutePassword, true);

    read_ = MakeButton(this, "read");
    setHotSpot_ = MakeButton(this, "setHotSpot");
    setRouter_ = MakeButton(this, "setRouter");
    connect(read_, &QPushButton::clicked, this, &CWin_Wifi::OnRead);
    connect(setHotSpot_, &QPushButton::clicked, this, &CWin_Wifi::OnSetHotSpot);
    connect(setRouter_, &QPushButton::clicked, this, &CWin_Wifi::OnSetRouter);

    auto* links = new QHBoxLayout;
    for (QRadioButton* radio : {usb_, wifi_, serial_, bluetooth_})
        links->addWidget(radio);
    links->addStretch();
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(hotSpotMode_);
    modeRow->addWidget(routerMode_);
    modeRow->addStretch();

    auto* grid = new QGridLayout(this);
    grid->addLayout(links, 0, 0, 1, 3);
    grid->addWidget(line, 1, 0, 1, 3);
    grid->addLayout(modeRow, 2, 1);
    grid->addWidget(addressLabel_, 3, 0);
    grid->addWidget(address_, 3, 1);
    // Read spans rows 2 and 3, beside the mode radios and the address it refreshes.
    grid->addWidget(read_, 2, 2, 2, 1);
    grid->addWidget(hotSsidLabel_, 4, 0);
    grid->addWidget(hotSsid_, 4, 1);
    grid->addWidget(hotPasswordLabel_, 5, 0);
    grid->addWidget(hotPassword_, 5, 1);
    grid->addWidget(setHotSpot_, 4, 2, 2, 1);
    grid->addWidget(routeSsidLabel_, 6, 0);
    grid->addWidget(routeSsid_, 6, 1);
    grid->addWidget(routePasswordLabel_, 7, 0);
    grid->addWidget(routePassword_, 7, 1);
    grid->addWidget(setRouter_, 6, 2, 2, 1);
    // Only the edits' column takes spare width, and the fixed-size constraint holds the dialog at
    // its layout's size hint.
    grid->setColumnStretch(1, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void CWin_Wifi::ApplyTexts() {
    setWindowTitle(UiText(texts::main_window::kWifiSet));
    usb_->setText(UiText(dialog_texts::kUsb));
    wifi_->setText(UiText(dialog_texts::kWifi));
    serial_->setText(UiText(dialog_texts::kSerial));
    bluetooth_->setText(UiText(dialog_texts::kBluetooth));
    hotSpotMode_->setText(UiText(dialog_texts::kHotSpot));
    routerMode_->setText(UiText(dialog_texts::kRouter));
    addressLabel_->setText(UiText(dialog_texts::kCurrentIp));
    hotSsidLabel_->setText(UiText(dialog_texts::kHotSpotName));
    hotPasswordLabel_->setText(UiText(dialog_texts::kHotSpotPassword));
    routeSsidLabel_->setText(UiText(dialog_texts::kRouterName));
    routePasswordLabel_->setText(UiText(dialog_texts::kRouterPassword));
    read_->setText(UiText(dialog_texts::kRead));
    setHotSpot_->setText(UiText(dialog_texts::kSetHotSpot));
    setRouter_->setText(UiText(dialog_texts::kSetRouter));
}

// A missing or negative setting is the USB link, any kind the radios do not name a serial port.
void CWin_Wifi::SelectStoredLinkKind() {
    const int stored = CZB_FileData(settings_).ReadSettingInt(kLinkSettingsGroup, kLinkKindKey);
    const int kind = stored < 0 ? kLinkUsb : stored;
    // button() answers null for an id no radio carries. Checking from code emits no click, so this
    // neither writes the setting back nor shows a message.
    QAbstractButton* radio = linkKinds_->button(kind);
    (radio ? radio : serial_)->setChecked(true);
}

// UpdateDisplay runs once at once so answers already waiting appear before the first timer tick;
// the readings are asked for after the timer is running.
void CWin_Wifi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
    UpdateDisplay();
    displayTimer_->start();
    AskForWifiReadings(requests_);
}

// Stopping here means no readings are taken while the dialog is hidden, including after exec
// returns.
void CWin_Wifi::hideEvent(QHideEvent* event) {
    displayTimer_->stop();
    QDialog::hideEvent(event);
}

// Swallowing Return and Enter keeps QDialog's own handler from seeing them; every other key goes
// on to it.
void CWin_Wifi::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// TakeWifiReadings hands back only the fields the module has answered; an unanswered field leaves
// its control as it is, typed text included.
void CWin_Wifi::UpdateDisplay() {
    const WifiReadings readings = TakeWifiReadings(requests_);
    if (readings.address) address_->setText(ToQString(FormatIpv4(*readings.address)));
    if (readings.mode) ShowMode(readings.mode);
    // Each answer is paired with the edit it fills; the references point into `readings`, which
    // lives to the end of this function.
    const std::pair<const std::optional<std::string>&, QLineEdit*> texts[] = {
        {readings.routeSsid, routeSsid_},
        {readings.routePassword, routePassword_},
        {readings.hotSsid, hotSsid_},
        {readings.hotPassword, hotPassword_},
    };
    for (const auto& [text, edit] : texts)
        if (text) edit->setText(ToQString(*text));
}

// An exclusive group will not let its checked radio be unchecked, so exclusivity is lifted for the
// two setChecked calls. With nullopt both radios end up unchecked.
void CWin_Wifi::ShowMode(std::optional<WifiMode> mode) {
    modes_->setExclusive(false);
    hotSpotMode_->setChecked(mode == WifiMode::HotSpot);
    routerMode_->setChecked(mode == WifiMode::Router);
    modes_->setExclusive(true);
    shownMode_ = mode;
}

// Only the stored setting changes; the running link is left as it is, and the message says either
// that a restart applies it or that saving failed.
void CWin_Wifi::OnLinkKindClicked(int kind) {
    const bool stored =
        CZB_FileData(settings_).WriteSettingInt(kLinkSettingsGroup, kLinkKindKey, kind);
    Show(CurrentText(stored ? setting_texts::kRestartToApply : texts::link_files::kSaveFailed),
         kButtonsOk);
}

// The hot spot is requested at once; the router is requested only after a yes to the question. By
// the time this runs the clicked radio is already checked, which is why a refusal has to restore
// the radios.
void CWin_Wifi::OnModeClicked(int mode) {
    if (mode == kHotSpotId) {
        RequestWifiMode(requests_, WifiMode::HotSpot);
        shownMode_ = WifiMode::HotSpot;
        return;
    }
    if (Show(CurrentText(setting_texts::kResetToConnectRouter), kButtonsYesNo) != kResultYes) {
        ShowMode(shownMode_);  // the module keeps its mode, and the radios say so
        return;
    }
    RequestWifiMode(requests_, WifiMode::Router);
    shownMode_ = WifiMode::Router;
}

// Clearing the radios and edits first means that whatever shows afterwards comes from the module's
// new answers.
void CWin_Wifi::OnRead() {
    ShowMode(std::nullopt);
    for (QLineEdit* edit : {hotSsid_, hotPassword_, routeSsid_, routePassword_})
        edit->clear();
    AskForWifiReadings(requests_);
}

// RequestHotSpot answers WifiRefusal::None when it accepts the values, and then nothing is shown.
void CWin_Wifi::OnSetHotSpot() {
    ShowRefusal(RequestHotSpot(requests_, Utf8(hotSsid_), Utf8(hotPassword_)));
}

void CWin_Wifi::OnSetRouter() {
    ShowRefusal(RequestRouter(requests_, Utf8(routeSsid_), Utf8(routePassword_)));
}

// Only the refusals get a message; None shows nothing.
void CWin_Wifi::ShowRefusal(WifiRefusal refusal) {
    switch (refusal) {
        case WifiRefusal::EmptySsid:
            Show(CurrentText(setting_texts::kSsidEmpty), kButtonsOk);
            break;
        case WifiRefusal::ShortPassword:
            Show(CurrentText(setting_texts::kPasswordTooShort), kButtonsOk);
            break;
        case WifiRefusal::None:
            break;
    }
}

// Returns the port's result code, which OnModeClicked compares with kResultYes.
int CWin_Wifi::Show(std::string_view text, int buttons) {
    return messages_->Show(std::string(text), {}, buttons, CurrentMessageBoxLanguageId());
}

}  // namespace velto
