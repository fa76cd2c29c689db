/*
 * Builds and runs the program's modal message box from a packed style number: the low four bits
 * pick the button set and the next four pick the icon. ShowMessageBox turns the button set into a
 * list of result codes and adds one labelled button per result, with a matching role. It then runs
 * the box and maps the clicked button back to its result by its position in that list.
 */
#include "controls/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "link/link_ports.h"

namespace velto {
namespace {

constexpr int kButtonMask = 0x0F;
constexpr int kIconMask = 0xF0;

// The button bits are masked off first, so style 0x24 still gives the question icon; any icon
// value other than the four listed gives no icon.
QMessageBox::Icon IconOf(int style) {
    switch (style & kIconMask) {
        case 0x10:
            return QMessageBox::Critical;
        case 0x20:
            return QMessageBox::Question;
        case 0x30:
            return QMessageBox::Warning;
        case 0x40:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Only OK/Cancel and Yes/No get two buttons; every other button value falls back to a lone OK.
std::vector<int> ResultsOf(int style) {
    switch (style & kButtonMask) {
        case kButtonsOkCancel:
            return {kResultOk, kResultCancel};
        case kButtonsYesNo:
            return {kResultYes, kResultNo};
        default:
            return {kResultOk};
    }
}

// Any result not listed, OK among them, takes the accept role.
QMessageBox::ButtonRole RoleOf(int result) {
    switch (result) {
        case kResultYes:
            return QMessageBox::YesRole;
        case kResultNo:
            return QMessageBox::NoRole;
        case kResultCancel:
            return QMessageBox::RejectRole;
        default:
            return QMessageBox::AcceptRole;
    }
}

}  // namespace

int LanguageIndexOfId(int languageId) {
    switch (languageId) {
        case 2052:
            return 0;
        case 1028:
            return 1;
        default:
            return 2;
    }
}

QString MessageBoxButtonText(int result, int languageIndex) {
    // An index outside 0..2 falls back to 2, the English labels.
    const int language = languageIndex >= 0 && languageIndex <= 2 ? languageIndex : 2;
    switch (result) {
        case kResultCancel: {
            static const char* const kTexts[3] = {"取消", "取消", "Cancel"};
            return QString::fromUtf8(kTexts[language]);
        }
        case kResultYes: {
            static const char* const kTexts[3] = {"是", "是", "Yes"};
            return QString::fromUtf8(kTexts[language]);
        }
        case kResultNo: {
            static const char* const kTexts[3] = {"否", "否", "No"};
            return QString::fromUtf8(kTexts[language]);
        }
        default: {
            static const char* const kTexts[3] = {"确定", "確定", "OK"};
            return QString::fromUtf8(kTexts[language]);
        }
    }
}

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, int style,
                   int languageIndex, const std::function<void(QMessageBox&)>& opened) {
    QMessageBox box(IconOf(style), caption, text, QMessageBox::NoButton, owner);
    const std::vector<int> results = ResultsOf(style);
    std::vector<QAbstractButton*> buttons;
    for (int result : results) {
        buttons.push_back(
            box.addButton(MessageBoxButtonText(result, languageIndex), RoleOf(result)));
    }
    // The first result's button is the default: OK in OK/Cancel, Yes in Yes/No.
    box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    // Escape answers with the last button (Cancel, No), or OK when it is alone.
    box.setEscapeButton(buttons.back());
    if (opened) opened(box);
    box.exec();
    // A position in buttons matches the same position in results, since both lists were filled in
    // the same loop.
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) return results[i];
    }
    // When no button matches because none was clicked, the last result is returned, the same one
    // Escape gives.
    return results.back();
}

}  // namespace velto
