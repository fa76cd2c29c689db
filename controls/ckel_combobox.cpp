/*
 * Shows a QComboBox whose closed field is drawn from a skin frame strip and cached, while the
 * drop-down list stays Qt's own view with a dark style sheet. The field, its text and the list
 * font all scale with the widget's width against a per-style design width. The selection is kept
 * in selected_ apart from Qt's current index, so DisplayedText can fall back to item 0. A change
 * of look calls Invalidate, which marks the cache stale and schedules a repaint; size, position
 * and background changes reset the cache instead.
 */
#include "controls/ckel_combobox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "controls/font_map.h"
#include "controls/message_window.h"
#include "controls/skin_atlas.h"
#include "controls/skin_resources.h"
#include "controls/wheel_direction.h"

namespace velto {
namespace {

struct ListStyle {
    double width, height;
    QRectF text;
};

// Style 3 is 129 x 22 design pixels and every other style is 136 x 19; both share the text box
// from (6, 1) to (117, 18).
ListStyle StyleGeometry(int style) {
    const QRectF text(QPointF(6, 1), QPointF(117, 18));
    if (style == 3) return {129, 22, text};
    return {136, 19, text};
}

// The field text is drawn a little larger than the list's items.
constexpr double kFieldFontFactor = 1.2;
// A font height counts the whole character cell; the glyphs' pixel size is about 4/5 of it.
constexpr double kCellToPixel = 0.8;

}  // namespace

CKel_ComboBox::CKel_ComboBox(QWidget* parent) : QComboBox(parent), cache_(*this) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QComboBox::activated, this, &CKel_ComboBox::OnActivated);
    // The drop-down matches the dark console around it.
    view()->setStyleSheet(QStringLiteral(
        "QAbstractItemView { background: #24282d; color: #e8eaed; border: 1px solid #0d0f12;"
        " selection-background-color: #f5a623; selection-color: #141414; outline: 0; }"));
    ApplyListFont();
}

void CKel_ComboBox::SetSkin(const CMemDcClass* background, int pngId, int style) {
    skin_ = LoadPngResource(pngId);
    style_ = style;
    cache_.SetBackground(background);
    ApplyListFont();
    update();
}

void CKel_ComboBox::SetCurSel(int index) {
    // Only an index that is too large falls back to 0; a negative index is kept as given.
    selected_ = index >= count() ? 0 : index;
    setCurrentIndex(selected_);
    Invalidate();
}

void CKel_ComboBox::SelectItem(int index) {
    selected_ = index;
    // An out-of-range index clears Qt's current item while selected_ keeps the value, and the
    // field then shows item 0.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
    Invalidate();
}

void CKel_ComboBox::PaintInto(CMemDcClass& target, int root) {
    // The picture is composed before the target check, so the cache is brought up to date even
    // when nothing is copied.
    const QImage& picture = ComposeIfNeeded();
    if (!target.IsValid()) return;
    QPainter painter(&target.Image());
    painter.drawImage(cache_.Origin(root), picture);
}

void CKel_ComboBox::BackgroundChanged() {
    // Reset, unlike Invalidate, makes the next paint capture the owner's background again.
    cache_.Reset();
    update();
}

void CKel_ComboBox::SetTextColor(std::uint32_t rgb) {
    textColor_ = rgb;
    Invalidate();
}

void CKel_ComboBox::SetListFont(const QString& family, int height) {
    fontFamily_ = family;
    fontHeight_ = height;
    ApplyListFont();
    Invalidate();
}

void CKel_ComboBox::SetShown(bool shown) {
    shown_ = shown;
    Invalidate();
}

void CKel_ComboBox::SetInputEnabled(bool enabled) {
    inputEnabled_ = enabled;
    Invalidate();
}

void CKel_ComboBox::SetFocusedFlag(bool focused) {
    focused_ = focused;
    Invalidate();
}

QString CKel_ComboBox::DisplayedText() const {
    const int shownIndex = selected_ >= 0 && selected_ < count() ? selected_ : 0;
    return itemText(shownIndex);
}

double CKel_ComboBox::Scale() const {
    const ListStyle geometry = StyleGeometry(style_);
    // A 272 px wide control of style 4, for example, gives a scale of 2 (272 / 136).
    return width() / geometry.width;
}

QRectF CKel_ComboBox::FieldRect() const {
    const ListStyle geometry = StyleGeometry(style_);
    // At that scale of 2 the field is 38 px high (19 x 2); presses below it fall outside the
    // field.
    return QRectF(0, 0, width(), geometry.height * Scale());
}

void CKel_ComboBox::Invalidate() {
    cache_.Invalidate();
    update();
}

void CKel_ComboBox::ApplyListFont() {
    // At scale 1 the default height of 14 gives 11.2 px list glyphs (14 x 0.8).
    view()->setFont(MakeFont(fontFamily_, fontHeight_ * Scale() * kCellToPixel));
}

const QImage& CKel_ComboBox::ComposeIfNeeded() {
    return cache_.Compose([this](QPainter& painter) {
        // A hidden control still yields a cached image, just without the field drawn on it.
        if (shown_) Compose(painter);
    });
}

void CKel_ComboBox::Compose(QPainter& painter) {
    const ListStyle geometry = StyleGeometry(style_);
    const double scale = Scale();
    if (!skin_.isNull()) {
        const double frameWidth = double(skin_.width()) / skin::list::kFrames;
        // Frame 1 is the focused look and frame 0 the normal one.
        const int frame = focused_ ? 1 : 0;
        painter.drawImage(FieldRect(), skin_,
                          QRectF(frame * frameWidth, 0, frameWidth, skin_.height()));
    }
    const QRectF text(geometry.text.x() * scale, geometry.text.y() * scale,
                      geometry.text.width() * scale, geometry.text.height() * scale);
    // At scale 1 the field font is 14 x 1.2 x 0.8 = 13.44 px.
    painter.setFont(MakeFont(fontFamily_, fontHeight_ * scale * kFieldFontFactor * kCellToPixel));
    // The colour is stored as RGB, so alpha is forced to opaque here.
    painter.setPen(QColor(QRgb(0xFF000000u | textColor_)));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, DisplayedText());
}

void CKel_ComboBox::OnActivated(int index) {
    selected_ = index;
    Invalidate();
    // QComboBox emits activated only for user choices, so SetCurSel and SelectItem never post.
    PostMessageTo(parentWidget(), controlId_, index_, index_);
}

void CKel_ComboBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), ComposeIfNeeded());
}

void CKel_ComboBox::resizeEvent(QResizeEvent* event) {
    cache_.Reset();
    // The list font depends on the width through Scale, so it is recomputed on every resize.
    ApplyListFont();
    QComboBox::resizeEvent(event);
}

void CKel_ComboBox::moveEvent(QMoveEvent* event) {
    cache_.Reset();
    QComboBox::moveEvent(event);
}

void CKel_ComboBox::focusInEvent(QFocusEvent* event) {
    SetFocusedFlag(true);
    QComboBox::focusInEvent(event);
}

void CKel_ComboBox::focusOutEvent(QFocusEvent* event) {
    SetFocusedFlag(false);
    QComboBox::focusOutEvent(event);
}

void CKel_ComboBox::mousePressEvent(QMouseEvent* event) {
    // Only the field opens the list; the space the owner reserves below it is not the control.
    if (TakesInput() && FieldRect().contains(event->position())) QComboBox::mousePressEvent(event);
}

void CKel_ComboBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is handled like a press, so it opens the list under the same field check.
    mousePressEvent(event);
}

void CKel_ComboBox::wheelEvent(QWheelEvent* event) {
    if (VerticalWheelDirection(*event) == WheelDirection::Sideways) {
        // Ignoring the event lets the parent receive the sideways scroll.
        event->ignore();
        return;
    }
    if (TakesInput()) QComboBox::wheelEvent(event);
}

void CKel_ComboBox::keyPressEvent(QKeyEvent* event) {
    if (TakesInput()) QComboBox::keyPressEvent(event);
}

}  // namespace velto
