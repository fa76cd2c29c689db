/*
 * Draws and drives one equaliser band strip: a band number, a column of three filter-type buttons,
 * a vertical gain thumb and three edit boxes for gain, frequency and Q. Each box kind keeps a
 * formatted text in texts_, copied into its box once the boxes exist, and GetValue parses the box
 * text back, so the owner reads what the box holds. Presses, drags, the wheel, arrow keys and
 * leaving a box change a value through ShowValue or StepAndNotify, and NotifyKind tells the parent
 * which kind changed, not its value. The boxes appear on the first UpdateGeometry; until then
 * BoxText reads texts_.
 */
#include "controls/ceq_kel0.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "controls/font_map.h"
#include "controls/wheel_direction.h"

namespace velto {

namespace {

// Style 2 geometry in design units.
constexpr double kDesignWidth = 51;
constexpr double kDesignHeight = 210;
// Rows of the gain, frequency and Q boxes, indexed like boxes_ and texts_.
const QRectF kBoxRects[3] = {QRectF(QPointF(4, 4), QPointF(46, 17)),
                             QRectF(QPointF(4, 160), QPointF(46, 174)),
                             QRectF(QPointF(4, 190), QPointF(46, 204))};
constexpr double kNumberTop = 25;
constexpr double kNumberHeight = 40;
// The type column and its three buttons share x 0 to 16: peak at the top, high shelf in the
// middle, low shelf at the bottom.
const QRectF kTypeColumn(QPointF(0, 47), QPointF(16, 148));
const QRectF kPeakButton(QPointF(0, 47), QPointF(16, 64));
const QRectF kHighShelfButton(QPointF(0, 89), QPointF(16, 106));
const QRectF kLowShelfButton(QPointF(0, 131), QPointF(16, 148));
constexpr double kTrackX = 45;
constexpr double kTrackTop = 51;      // +12 dB
constexpr double kTrackBottom = 142;  // -24 dB
constexpr double kThumbWidth = 10;
constexpr double kThumbHeight = 16;

// QLineEdit keeps two pixels free on either side of its text and one for the cursor.
constexpr double kBoxTextInset = 2 + 2 + 1;

constexpr QRgb kNumberColour = 0xFFF0F0F0;
constexpr QRgb kNumberFocusedColour = 0xFFFF0000;
constexpr QRgb kBoxTextColour = 0xFFFAFAFA;

// The edit boxes keep their control IDs so that the wheel and Enter know which value the
// focused box holds, as they do for every strip on the page.
class EqEditBox : public QLineEdit {
  public:
    EqEditBox(QWidget* parent, int controlId) : QLineEdit(parent), controlId_(controlId) {}
    int ControlId() const { return controlId_; }

  private:
    int controlId_;
};

int KindIndex(EqValueKind kind) {
    return static_cast<int>(kind);
}

}  // namespace

CEQ_Kel0::CEQ_Kel0(QWidget* parent) : SkinnedControl(parent) {}

QSizeF CEQ_Kel0::DesignSize() const {
    return QSizeF(kDesignWidth, kDesignHeight);
}

double CEQ_Kel0::TrackTop() const {
    return kTrackTop * ScaleY();
}

double CEQ_Kel0::TrackBottom() const {
    return kTrackBottom * ScaleY();
}

double CEQ_Kel0::GainY(double db) const {
    const double top = TrackTop();
    const double bottom = TrackBottom();
    // Rounded half up to whole pixels: at ScaleY 1 the maximum gain lands on row 51 and the middle
    // of the gain range on 142 - 91 * 0.5 = 96.5, rounded to 97.
    return std::trunc(bottom - (bottom - top) * (db - kEqGainMin) / (kEqGainMax - kEqGainMin) +
                      0.5);
}

QRectF CEQ_Kel0::ThumbRect() const {
    const double w = kThumbWidth * ScaleX();
    const double h = kThumbHeight * ScaleY();
    return QRectF(kTrackX * ScaleX() - w / 2, GainY(gain_) - h / 2, w, h);
}

QRectF CEQ_Kel0::TypeButtonRect(int type) const {
    if (type == kHighShelfType) return Scaled(kHighShelfButton);
    if (type == kLowShelfType) return Scaled(kLowShelfButton);
    return Scaled(kPeakButton);
}

void CEQ_Kel0::CreateBoxes() {
    for (int k = 0; k < 3; ++k) {
        // Each ID is kFirstBoxId plus the kind index, which FocusedKind subtracts again.
        auto* box = new EqEditBox(this, kFirstBoxId + k);
        box->setAlignment(Qt::AlignCenter);
        box->setFrame(false);
        // Not a tab stop: only a click puts the cursor in a box.  Focus given to a box when the
        // window opens would later leave it and report the box's value as a change.
        box->setFocusPolicy(Qt::ClickFocus);
        box->setStyleSheet(
            QStringLiteral("QLineEdit { background: rgb(67, 72, 77); color: #FAFAFA; }"));
        // The style sheet fills the whole box: a new text repaints the box alone, not the
        // strip under it as well.
        box->setAttribute(Qt::WA_OpaquePaintEvent);
        box->installEventFilter(this);
        box->show();
        boxes_[k] = box;
    }
    // Initial texts: gain 0, frequency 1000 and Q 0.4; the gain call also sets gain_ to 0.
    ShowValue(EqValueKind::Gain, 0);
    ShowValue(EqValueKind::Freq, 1000);
    ShowValue(EqValueKind::Q, 0.4);
}

QFont CEQ_Kel0::BoxFont() const {
    const QRectF box = Scaled(kBoxRects[0]);
    // The font first fills the box height and shrinks in proportion when the widest text would not
    // fit: 30 px of room, 40 px needed and height 13 give floor(13 * 30 / 40) = 9.
    QFont font = MakeFont(QStringLiteral("Arial"), box.height());
    // The longest text a box shows is the highest frequency, five digits.
    static const QString kLongest =
        QString::fromStdString(FormatEqValue(EqValueKind::Freq, kEqFreqTable.back()));
    const double room = box.width() - kBoxTextInset;
    const double needed = QFontMetricsF(font).horizontalAdvance(kLongest);
    if (needed > room && room > 0)
        font = MakeFont(QStringLiteral("Arial"), std::floor(box.height() * room / needed));
    return font;
}

void CEQ_Kel0::UpdateGeometry() {
    // Later calls only move the boxes and refit their font.
    if (!boxes_[0]) CreateBoxes();
    boxFont_ = BoxFont();
    for (int k = 0; k < 3; ++k) {
        boxes_[k]->setGeometry(Scaled(kBoxRects[k]).toRect());
        boxes_[k]->setFont(boxFont_);
    }
}

QString CEQ_Kel0::BoxText(int kind) const {
    if (kind < 0 || kind > 2) return {};
    // Once the boxes exist their own text is read, including any unfinished typing.
    return boxes_[kind] ? boxes_[kind]->text() : texts_[kind];
}

void CEQ_Kel0::ShowValue(EqValueKind kind, double x) {
    const int k = KindIndex(kind);
    // gain_ places the thumb; frequency and Q are kept only as text.
    if (kind == EqValueKind::Gain) gain_ = x;
    texts_[k] = QString::fromStdString(FormatEqValue(kind, x));
    if (boxes_[k]) boxes_[k]->setText(texts_[k]);
    Invalidate();
}

void CEQ_Kel0::SetValue(int kind, double x) {
    switch (kind) {
        case 0:
            ShowValue(EqValueKind::Gain, std::clamp(x, kEqGainMin, kEqGainMax));
            break;
        case 1:
            ShowValue(EqValueKind::Freq, LookupFreq(x));
            break;
        case 2:
            ShowValue(EqValueKind::Q, LookupQ(x));
            break;
        case 3:
            type_ = static_cast<int>(x);
            break;
        default:
            // An unknown kind returns before the repaint and the focus change below.
            return;
    }
    Invalidate();
    if (isVisible()) {
        focused_ = true;
        PaintNow();
        setFocus(Qt::OtherFocusReason);
    }
}

double CEQ_Kel0::GetValue(int kind) const {
    if (kind == KindIndex(EqValueKind::Type)) return type_;
    if (kind < 0 || kind > 2) return 0;
    // Parsed with a step of 0, so the owner reads the normalised value of whatever the box holds
    // now.
    return ParseAndStep(static_cast<EqValueKind>(kind), BoxText(kind).toStdString(), 0);
}

void CEQ_Kel0::NotifyKind(EqValueKind kind) {
    Notify(index_, KindIndex(kind));
}

void CEQ_Kel0::StepAndNotify(EqValueKind kind, int s) {
    // The value is parsed from the box text, moved by s, shown and then reported; s 0 only
    // normalises the text.
    ShowValue(kind, ParseAndStep(kind, BoxText(KindIndex(kind)).toStdString(), s));
    NotifyKind(kind);
}

EqValueKind CEQ_Kel0::FocusedKind() {
    const auto* box = dynamic_cast<const EqEditBox*>(QApplication::focusWidget());
    // Any focused EqEditBox counts, whatever strip it belongs to, since only its ID is read; with
    // no box focused the gain is stepped.
    const int kind = box ? box->ControlId() - kFirstBoxId : -1;
    return kind >= 0 && kind <= 2 ? static_cast<EqValueKind>(kind) : EqValueKind::Gain;
}

bool CEQ_Kel0::HandleKey(QKeyEvent* event) {
    // The same keys work from a box and from the strip, so in a box Left/Right step the frequency
    // instead of moving the text cursor.
    switch (event->key()) {
        case Qt::Key_Left:
            StepAndNotify(EqValueKind::Freq, -1);
            return true;
        case Qt::Key_Right:
            StepAndNotify(EqValueKind::Freq, +1);
            return true;
        case Qt::Key_Up:
            StepAndNotify(EqValueKind::Gain, +1);
            return true;
        case Qt::Key_Down:
            StepAndNotify(EqValueKind::Gain, -1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            StepAndNotify(FocusedKind(), 0);
            return false;  // the box still sees its Enter
        default:
            return false;
    }
}

bool CEQ_Kel0::eventFilter(QObject* watched, QEvent* event) {
    const auto it = std::find(boxes_.begin(), boxes_.end(), watched);
    if (it == boxes_.end()) return SkinnedControl::eventFilter(watched, event);
    const auto kind = static_cast<EqValueKind>(it - boxes_.begin());
    switch (event->type()) {
        case QEvent::KeyPress:
            // Keys that HandleKey takes are swallowed; the rest, Enter included, still reach the
            // box.
            return HandleKey(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            Invalidate();
            break;
        case QEvent::FocusOut:
            // Leaving a box normalises whatever was typed into it and reports it.
            focused_ = false;
            StepAndNotify(kind, 0);
            PaintNow();
            break;
        default:
            break;
    }
    return false;
}

void CEQ_Kel0::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event)) SkinnedControl::keyPressEvent(event);
}

void CEQ_Kel0::LeftPress(const QPointF& point) {
    if (!CanTakeMouse()) return;
    setFocus(Qt::MouseFocusReason);
    const QRectF thumb = ThumbRect();
    const double trackX = kTrackX * ScaleX();
    // Both hit tests measure from centres: the track column and the thumb are each half a thumb
    // wide on either side.
    const bool onTrackColumn = std::fabs(point.x() - trackX) <= thumb.width() / 2;
    if (onTrackColumn && std::fabs(point.y() - thumb.center().y()) <= thumb.height() / 2) {
        SetCapture();
        dragging_ = true;
        drag_.Start(point.y());
        // Showing gain_ again rewrites the gain box from the stored value, dropping any text typed
        // into it.
        ShowValue(EqValueKind::Gain, gain_);
        PaintNow();
        NotifyKind(EqValueKind::Gain);
        setCursor(Qt::PointingHandCursor);
    } else {
        // The type buttons lie left of the track column, so one press never both picks a type and
        // steps the gain.
        for (int type : {kPeakingType, kHighShelfType, kLowShelfType}) {
            if (TypeButtonRect(type).contains(point)) {
                type_ = type;
                NotifyKind(EqValueKind::Type);
            }
        }
        if (onTrackColumn) {
            const double half = thumb.height() / 2;
            // Up clicks reach half a thumb above the track's top, down clicks half a thumb below
            // its bottom; each is a single step however far from the thumb.
            if (point.y() >= TrackTop() - half && point.y() < thumb.top()) {
                StepAndNotify(EqValueKind::Gain, +1);
            } else if (point.y() > thumb.bottom() && point.y() <= TrackBottom() + half) {
                StepAndNotify(EqValueKind::Gain, -1);
            }
        }
    }
    focused_ = true;
    Invalidate();
}

void CEQ_Kel0::mouseMoveEvent(QMouseEvent* event) {
    if (!CanTakeMouse() || !dragging_) return;
    // The scaled track ends themselves: rounding them to whole pixels would shift every value
    // by up to a tenth of a dB at fractional scales.
    const double top = TrackTop();
    const double bottom = TrackBottom();
    if (bottom <= top) return;
    const double y = drag_.Follow(event->position().y(), event->modifiers() & Qt::ShiftModifier);
    // The top maps to kEqGainMax and the bottom to kEqGainMin; the result is cut toward zero to
    // tenths, so 5.87 becomes 5.8 and -3.27 becomes -3.2, then clamped to the range.
    double v = kEqGainMax - (kEqGainMax - kEqGainMin) * (y - top) / (bottom - top);
    v = std::clamp(std::trunc(v * 10) / 10, kEqGainMin, kEqGainMax);
    ShowValue(EqValueKind::Gain, v);
    PaintNow();
    NotifyKind(EqValueKind::Gain);
}

void CEQ_Kel0::mouseReleaseEvent(QMouseEvent* event) {
    if (!CanTakeMouse() || !dragging_ || event->button() != Qt::LeftButton) return;
    ReleaseCapture();
    ShowValue(EqValueKind::Gain, gain_);
    NotifyKind(EqValueKind::Gain);
    dragging_ = false;
}

void CEQ_Kel0::wheelEvent(QWheelEvent* event) {
    const WheelDirection direction = VerticalWheelDirection(*event);
    // Neither sideways nor empty events step: "otherwise down" would turn a touchpad's
    // begin/end events into steps.
    if (direction == WheelDirection::Sideways || direction == WheelDirection::NoTurn) {
        event->ignore();
        return;
    }
    // Vertical events are accepted even while the strip takes no input, so they do not reach the
    // parent.
    event->accept();
    if (!CanTakeMouse()) return;
    StepAndNotify(FocusedKind(), direction == WheelDirection::Up ? +1 : -1);
}

const skin::AtlasRect& CEQ_Kel0::TypeColumn() const {
    if (type_ == kHighShelfType) return skin::band_strip::kTypesHighShelf;
    if (type_ == kLowShelfType) return skin::band_strip::kTypesLowShelf;
    return skin::band_strip::kTypesPeak;
}

int CEQ_Kel0::BaseKey() const {
    // One value per type column image, with any other type counted as peak, as in TypeColumn.
    return type_ == kHighShelfType ? 1 : type_ == kLowShelfType ? 2 : 0;
}

void CEQ_Kel0::ComposeBase(QPainter& painter) {
    DrawSkinPart(painter, skin::band_strip::kStrip, QRectF(0, 0, width(), height()));
    DrawSkinPart(painter, TypeColumn(), Scaled(kTypeColumn));
}

void CEQ_Kel0::Compose(QPainter& painter) {
    painter.setFont(
        MakeFont(QStringLiteral("Arial"), std::trunc(14.0 * width() / kDesignWidth), 1));
    painter.setPen(QColor::fromRgba(focused_ ? kNumberFocusedColour : kNumberColour));
    painter.drawText(QRectF(0, kNumberTop * ScaleY(), width(), kNumberHeight * ScaleY()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                     QString::number(index_ + 1));
    DrawSkinPart(painter, focused_ ? skin::band_strip::kThumbFocused : skin::band_strip::kThumb,
                 ThumbRect());
    DrawBoxTexts(painter);
}

void CEQ_Kel0::DrawBoxTexts(QPainter& painter) const {
    painter.setFont(boxFont_);
    painter.setPen(QColor::fromRgba(kBoxTextColour));
    for (int k = 0; k < 3; ++k) {
        // The box texts are painted into the strip as well, at the boxes' rectangles and in their
        // font.
        painter.drawText(Scaled(kBoxRects[k]), Qt::AlignCenter, BoxText(k));
    }
}

}  // namespace velto
