#pragma once
// PageWindow: what every page of the main window shares (Music, Mic, Echo, Reverb, the four
// outputs and System).
//
// Before the page is laid out for the first time the main window writes its page number, the
// skin it paints on (the main window's skin surface) and its presence flags, and never changes
// them afterwards.  The first size message (while the skin is set) creates every control; later
// ones move them.  Sizes come from the top-level window's client: sx = W / 1204, sy = H / 703,
// s = min(sx, sy) (PageScale).  A derived page places its controls in Arrange with
// CreateOrMove, in its own order; a control absent on this instance gets kParkedRect and is
// hidden.  Paint composes the main window's skin and every child (ComposeChildren, in the
// page's order) into one surface of the top-level client's size and copies the part under the
// page in one step.  Showing the page calls OnShowWindow(true), hiding it OnShowWindow(false).
// A changed control is reported with ReportControlChanged(code): message 22524 (page number,
// code), sent synchronously to the owner.
//
// The main window binds pages 0 … 7 through GetCodeValue / ApplyCodeValue / RefreshCodeText;
// a page that binds nothing (System) keeps the defaults.

#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>

#include "controls/mem_dc_class.h"
#include "controls/message_window.h"
#include "pages/core/page_layout.h"
#include "pages/page_owner.h"

namespace velto {

// The optional controls of one page instance, by index; 0 = absent.
struct PagePresence {
    std::array<std::uint8_t, 32> knobs{};
    std::array<std::uint8_t, 16> buttons{};
    std::uint8_t feedbackEliminator = 0;  // the Mic page's list 2 and its label

    bool Knob(int i) const { return i >= 0 && i < int(knobs.size()) && knobs[i] != 0; }
    bool Button(int i) const { return i >= 0 && i < int(buttons.size()) && buttons[i] != 0; }
    // The flags with the listed knobs and buttons present.
    static PagePresence With(std::initializer_list<int> knobIndices,
                             std::initializer_list<int> buttonIndices);
};

// While it lives, the immediate paints ("paint at once") of a shown widget and its children are
// held back; when it ends the widget is repainted once at the next turn of the event loop.  A
// full read applies some hundred values in a row, each of which would otherwise paint its
// control and flush it to the screen on its own.  The pages hold each control they set; an
// owner may hold a whole page across a burst of values.  Holds nest.
class PaintingHeld {
  public:
    explicit PaintingHeld(QWidget* widget);
    ~PaintingHeld();
    PaintingHeld(const PaintingHeld&) = delete;
    PaintingHeld& operator=(const PaintingHeld&) = delete;

  private:
    QWidget* widget_;
};

inline QRect ToQRect(const PageRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

class PageWindow : public MessageWindow {
    Q_OBJECT
  public:
    PageWindow(PageOwner& owner, QWidget* parent);

    // Written before the first layout.
    void SetPageNumber(int page) { pageNumber_ = page; }
    int PageNumber() const { return pageNumber_; }
    // While no skin is set the page neither builds its controls nor paints.
    void SetSkin(const CMemDcClass* skin);
    const CMemDcClass* Skin() const { return skin_; }
    // Refused (false) once the controls exist: the flags never change afterwards.
    bool SetPresence(const PagePresence& presence);
    const PagePresence& Presence() const { return presence_; }

    // Moves the page and lays it out at once, whether it is shown or not (Qt holds size events
    // back from hidden widgets until they are shown).  The main window places its pages so.
    void Place(const QRect& rect);
    bool ControlsCreated() const { return created_; }
    const PageScale& Scale() const { return scale_; }

    virtual int GetCodeValue(int code);
    virtual void ApplyCodeValue(int code, int value);
    virtual void RefreshCodeText(int code);

    // The page as it was last copied to the screen: the skin and every child in one picture.
    QImage ComposedPicture() const;

  protected:
    // Creates (first call) or moves (later calls) every control for the given scale.
    virtual void Arrange(const PageScale& scale) = 0;
    // Paints the children into the surface, in the page's order (PaintInto with root 1).
    virtual void ComposeChildren(CMemDcClass& surface) = 0;
    virtual void OnShowWindow(bool) {}

    // Message 22524 with the page number and `code`, sent synchronously to the owner.
    void ReportControlChanged(int code);
    PageOwner& Owner() { return owner_; }

    // First call: a new visible child with its control ID at `rect`, then `configure(control)`;
    // absent (present == false) it is hidden and stops taking input.  Later calls move it.
    template <typename Control, typename Configure>
    Control* CreateOrMove(Control*& control, int controlId, const PageRect& rect, bool present,
                          Configure&& configure);
    template <typename Control>
    static void PaintChild(Control* control, CMemDcClass& surface);
    template <typename Group>
    static void PaintChildren(const Group& controls, CMemDcClass& surface) {
        for (auto* control : controls)
            PaintChild(control, surface);
    }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Layout();
    // The page's rectangle in the top-level window's client.
    QRect RectInTopLevel() const;
    // A rectangle of window units as the pixels of the composed surface.
    QRect InSurfacePixels(const QRect& rect) const;

    PageOwner& owner_;
    int pageNumber_ = 0;
    const CMemDcClass* skin_ = nullptr;
    PagePresence presence_;
    PageScale scale_;
    bool created_ = false;
    QSize laidOutFor_;       // the top-level client size of the last layout
    QSize laidOutPageSize_;  // and the page's own size
    CMemDcClass surface_;
};

template <typename Control, typename Configure>
Control* PageWindow::CreateOrMove(Control*& control, int controlId, const PageRect& rect,
                                  bool present, Configure&& configure) {
    if (control) {
        control->setGeometry(ToQRect(rect));
        control->update();
        return control;
    }
    control = new Control(this);
    control->SetControlId(controlId);
    control->setGeometry(ToQRect(rect));
    control->show();
    configure(*control);
    if (!present) {
        if constexpr (requires { control->SetShown(false); }) control->SetShown(false);
        control->hide();
    }
    return control;
}

template <typename Control>
void PageWindow::PaintChild(Control* control, CMemDcClass& surface) {
    // Absent controls lie outside the surface; drawing them would change nothing.
    if (control && !control->isHidden()) control->PaintInto(surface, 1);
}

}  // namespace velto
