#pragma once
// ValueEntry: the small box in which the user types a value for a control ("2.5k", "-3 dB",
// "Q 1.4").  Enter offers the text to the control: a value it takes closes the box, a refused
// one keeps it open with the reason underneath and changes nothing.  Escape, or the focus
// going elsewhere, closes it without a change.

#include <QFrame>
#include <QPointer>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;

namespace velto {

class ValueEntry : public QFrame {
    Q_OBJECT
  public:
    // Takes the typed text; returns "" when the value was taken, else why it was refused.
    using Offer = std::function<std::string(const std::string& text)>;

    // Opens a box over `control`'s parent (or the control itself when it has none) with its
    // top-left corner at `at` in the control's coordinates, showing `text` selected.
    static ValueEntry* Open(QWidget* control, QPoint at, const QString& text, Offer offer);

    QLineEdit* Edit() const { return edit_; }
    QString Message() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ValueEntry(QWidget* parent, QWidget* control, Offer offer);
    void Take();
    void Close();

    QLineEdit* edit_;
    QLabel* message_;
    QPointer<QWidget> control_;
    Offer offer_;
};

}  // namespace velto
