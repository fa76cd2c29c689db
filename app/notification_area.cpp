/*
 * Puts an icon in the desktop's notification area. Add creates it lazily and Remove destroys it.
 * Single clicks and double clicks on it become messages posted to the owner window.
 */
#include "app/notification_area.h"

#include "controls/message_window.h"

namespace velto {

NotificationArea::NotificationArea(MessageWindow& owner, QIcon icon,
                                   std::function<bool()> available)
    : owner_(owner), image_(std::move(icon)), available_(std::move(available)) {}

NotificationArea::~NotificationArea() = default;

bool NotificationArea::Available() const {
    // A given availability check takes the place of the platform's own answer.
    return available_ ? available_() : QSystemTrayIcon::isSystemTrayAvailable();
}

void NotificationArea::Add() {
    // Calling Add again while the icon exists does nothing.
    if (icon_) return;
    icon_ = std::make_unique<QSystemTrayIcon>(image_);
    MessageWindow* owner = &owner_;
    // The owner is the connection's context, so the connection ends with the owner. Other
    // activation reasons post nothing.
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, owner,
                     [owner](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger)
                             owner->Post(kNotifyIconMessage, 0, kMouseLeftDown);
                         else if (reason == QSystemTrayIcon::DoubleClick)
                             owner->Post(kNotifyIconMessage, 0, kMouseLeftDoubleClick);
                     });
    icon_->show();
}

void NotificationArea::Remove() {
    // Destroying the icon takes it off the notification area and ends its connection.
    icon_.reset();
}

}  // namespace velto
