/*
 * Shows a frame with a line edit and a hidden message label over a control, and records the open
 * entry in the control's dynamic property so that Open can replace it. Enter calls Take, which
 * hands the text to the offer. Escape, focus loss and an accepted value all end in Close. Close
 * detaches the filter, clears the property, returns focus to the control and defers deletion.
 */
#include "controls/value_entry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velto {

namespace {

constexpr int kEditWidth = 180;
constexpr int kMargin = 2;
// Opening an entry on a control closes the one that was open there.
constexpr char kOpenEntry[] = "veltoValueEntry";

}  // namespace

ValueEntry::ValueEntry(QWidget* parent, QWidget* control, Offer offer)
    : QFrame(parent),
      edit_(new QLineEdit(this)),
      message_(new QLabel(this)),
      control_(control),
      offer_(std::move(offer)) {
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    layout->addWidget(edit_);
    layout->addWidget(message_);
    edit_->setMinimumWidth(kEditWidth);
    message_->setWordWrap(true);
    message_->hide();
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::returnPressed, this, &ValueEntry::Take);
}

ValueEntry* ValueEntry::Open(QWidget* control, QPoint at, const QString& text, Offer offer) {
    if (auto* open = control->property(kOpenEntry).value<QObject*>()) delete open;
    QWidget* parent = control->parentWidget() ? control->parentWidget() : control;
    auto* entry = new ValueEntry(parent, control, std::move(offer));
    control->setProperty(kOpenEntry, QVariant::fromValue<QObject*>(entry));
    entry->edit_->setText(text);
    entry->edit_->selectAll();
    entry->adjustSize();
    // Inside the parent, as near the point as it fits.
    QPoint corner = control->mapTo(parent, at);
    // With a parent width of 300 and an entry width of 190, a point at x 250 moves to 110; an
    // entry wider than its parent goes to 0.
    corner.setX(std::clamp(corner.x(), 0, std::max(0, parent->width() - entry->width())));
    corner.setY(std::clamp(corner.y(), 0, std::max(0, parent->height() - entry->height())));
    entry->move(corner);
    entry->show();
    entry->raise();
    entry->edit_->setFocus(Qt::OtherFocusReason);
    return entry;
}

QString ValueEntry::Message() const {
    return message_->isVisible() ? message_->text() : QString();
}

void ValueEntry::Take() {
    // A control that went away takes nothing.
    const std::string refused =
        offer_ && control_ ? offer_(edit_->text().toStdString()) : std::string();
    if (refused.empty()) {
        Close();
        return;
    }
    message_->setText(QString::fromStdString(refused));
    message_->show();
    // Grows the box to fit the wrapped reason; the text stays selected, so typing replaces it.
    adjustSize();
    edit_->selectAll();
}

void ValueEntry::Close() {
    // Cleared first, so nothing is offered again while the entry waits for deletion.
    offer_ = nullptr;
    // Removed before hide, whose focus change would otherwise send a FocusOut back into Close.
    edit_->removeEventFilter(this);
    hide();
    if (control_) {
        control_->setProperty(kOpenEntry, QVariant());
        control_->setFocus(Qt::OtherFocusReason);
    }
    // Deferred because Close runs from inside the edit's own key, focus or returnPressed handling.
    deleteLater();
}

bool ValueEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
        // Focus loss closes the entry, but the event still passes on to the edit.
        if (event->type() == QEvent::FocusOut) Close();
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace velto
