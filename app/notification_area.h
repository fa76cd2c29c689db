#pragma once
// The main window's icon in the desktop's notification area while the window is hidden.
// Clicking or double-clicking it posts message 33768 to the window with the mouse message
// (513 press, 515 double click) as lParam.

#include <QIcon>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

namespace velto {

class MessageWindow;

inline constexpr int kNotifyIconMessage = 33768;
inline constexpr int kMouseLeftDown = 513;
inline constexpr int kMouseLeftDoubleClick = 515;

class NotificationArea {
  public:
    // `available` tells whether the desktop has a notification area (the platform's answer
    // when not given).
    NotificationArea(MessageWindow& owner, QIcon icon, std::function<bool()> available = {});
    ~NotificationArea();

    bool Available() const;
    void Add();
    void Remove();
    bool IconShown() const { return icon_ != nullptr; }

  private:
    MessageWindow& owner_;
    QIcon image_;
    std::function<bool()> available_;
    std::unique_ptr<QSystemTrayIcon> icon_;
};

}  // namespace velto
