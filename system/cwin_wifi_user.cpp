/*
 * Lists the given addresses one per row in a one-column table that cannot be edited and selects a
 * single whole row. A double click on a row, caught by an event filter on the table's viewport, or
 * OK with a row selected, stores that row's address in chosen_ and accepts the dialog. Choose runs
 * the dialog modally and reads chosen_ after exec returns; it stays 0 when the dialog closes any
 * other way.
 */
#include "system/cwin_wifi_user.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/core/language.h"
#include "controls/message_box.h"
#include "link/link_ports.h"
#include "link/net/net_address.h"
#include "link/net/wifi_confirmations.h"
#include "system/core/wifi_dialog_texts.h"
#include "system/ui_text.h"

namespace velto {

CWinWIFI_User::CWinWIFI_User(std::vector<uint32_t> addresses, QWidget* parent)
    : QDialog(parent), addresses_(std::move(addresses)) {
    setObjectName(QStringLiteral("WIFI_USER"));
    setWindowTitle(QString::fromLatin1(kWifiCaption));

    // One row per address in vector order, so a row index is also an index into addresses_;
    // ChooseRow relies on this. An empty list gives a table with no rows.
    list_ = new QTableWidget(static_cast<int>(addresses_.size()), 1, this);
    list_->setObjectName(QStringLiteral("clients"));
    list_->setHorizontalHeaderLabels({UiText(texts::wifi_dialog::kClientIp)});
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    for (int row = 0; row < static_cast<int>(addresses_.size()); ++row)
        list_->setItem(row, 0, new QTableWidgetItem(ToQString(FormatIpv4(addresses_[row]))));
    // Mouse events reach the table's viewport rather than the table itself, so the filter goes
    // there.
    list_->viewport()->installEventFilter(this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(MessageBoxButtonText(kResultOk, LanguageIndex()));
    connect(buttons, &QDialogButtonBox::accepted, this, &CWinWIFI_User::OnOk);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(280, 240);
}

uint32_t CWinWIFI_User::Choose(QWidget* parent, const std::vector<uint32_t>& addresses) {
    CWinWIFI_User dialog(addresses, parent);
    dialog.exec();
    return dialog.ChosenAddress();
}

void CWinWIFI_User::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

bool CWinWIFI_User::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) {
            // The position is in viewport coordinates, which rowAt expects; it answers -1 below
            // the last row, and such double clicks pass on unhandled.
            const int row = list_->rowAt(mouse->position().toPoint().y());
            if (row >= 0) {
                ChooseRow(row);
                // Returning true consumes the double click, so the table does not act on it as
                // well.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CWinWIFI_User::ChooseRow(int row) {
    // The row always comes from the table, whose row count equals the address count.
    chosen_ = addresses_[static_cast<size_t>(row)];
    accept();
}

// OK with a row selected chooses it, as a user expects; OK alone closes without a choice.
void CWinWIFI_User::OnOk() {
    // Single-row selection in a one-column table leaves at most one selected item.
    const QList<QTableWidgetItem*> selected = list_->selectedItems();
    if (!selected.isEmpty()) {
        ChooseRow(selected.front()->row());
        return;
    }
    accept();
}

}  // namespace velto
