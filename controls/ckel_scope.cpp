/*
 * Hosts a scope display whose model owns the bands, limits and geometry; this widget keeps the
 * off-screen images and turns model changes into repaints. Each setter forwards to the model and
 * asks for a full redraw only when the model reports a change. Painting goes through PaintFrame
 * into composite_, guided by the stale flags: Invalidate marks the whole underlay and
 * UpdateOverlay marks a region of the overlay. The images exist only after InitBands; until then,
 * resizes only update the model.
 */
#include "controls/ckel_scope.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cstdio>

#include "controls/ckel_scope_images.h"

namespace velto {

namespace {

// C printf rounding (Qt's own formatting rounds ties differently).
QString Printf(const char* format, double a, double b = 0, double c = 0) {
    char text[96];
    // Three doubles are always passed; a format with fewer conversions simply leaves the rest
    // unread.
    std::snprintf(text, sizeof text, format, a, b, c);
    return QString::fromLatin1(text);
}

QImage ClientImage(const IntRect& client) {
    // The size is at least 1 x 1, so an empty client still gives a usable image.
    QImage image(std::max(client.Width(), 1), std::max(client.Height(), 1),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

CKel_Scope::CKel_Scope(QWidget* parent, ScopeOptions options)
    : MessageWindow(parent), model_({}, options) {
    // Presses take the focus themselves (so the wheel and the arrow keys come here).
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
}

IntRect CKel_Scope::ClientRect() const {
    return {0, 0, width(), height()};
}

void CKel_Scope::SetFrequencyLimits(const ScopeLimits& limits) {
    model_.SetLimits(limits);
}

void CKel_Scope::InitBands(int n) {
    // When the model refuses the band count, the images stay as they were.
    if (!model_.InitBands(n, ClientRect())) return;
    composite_ = ClientImage(ClientRect());
    underlay_ = ClientImage(ClientRect());
    background_ = ClientImage(ClientRect());
    BuildImages();
    // The grid background is drawn only here and on a real resize, not on each paint.
    DrawScopeBackground(background_, model_.Geometry());
}

void CKel_Scope::BuildImages() {
    markerStrip_ = BuildMarkerStrip(model_.BandCount());
    qHandles_ = BuildQHandleImage();
    eqPass_ = BuildEqPassImage();
}

void CKel_Scope::resizeEvent(QResizeEvent*) {
    const IntRect client = ClientRect();
    const IntRect& old = model_.Geometry().Client();
    // Qt repeats the size at the first show; only a real change moves the markers.
    if (client.right == old.right && client.bottom == old.bottom) return;
    model_.Resize(client);
    // Before InitBands there are no images to recreate.
    if (!background_.isNull()) {
        composite_ = ClientImage(client);
        underlay_ = ClientImage(client);
        background_ = ClientImage(client);
        DrawScopeBackground(background_, model_.Geometry());
    }
    Invalidate();
}

void CKel_Scope::RefreshAfterSetter(bool refreshed) {
    if (refreshed) Invalidate();
}

void CKel_Scope::SetPeqType(int i, double type) {
    RefreshAfterSetter(model_.SetPeqType(i, type));
}
void CKel_Scope::SetPeqFreq(int i, double hz) {
    RefreshAfterSetter(model_.SetPeqFreq(i, hz));
}
void CKel_Scope::SetPeqQ(int i, double q) {
    RefreshAfterSetter(model_.SetPeqQ(i, q));
}
void CKel_Scope::SetPeqGain(int i, double db) {
    RefreshAfterSetter(model_.SetPeqGain(i, db));
}
void CKel_Scope::SetXoverFreq(int k, double hz) {
    RefreshAfterSetter(model_.SetXoverFreq(k, hz));
}
void CKel_Scope::SetXoverUserQ(int code, double v) {
    RefreshAfterSetter(model_.SetXoverUserQ(code, v));
}
void CKel_Scope::SetXoverType(unsigned code) {
    RefreshAfterSetter(model_.SetXoverType(code));
}

void CKel_Scope::SetEqOn(std::uint8_t on) {
    model_.SetEqOn(on != 0);
    Invalidate();
}

void CKel_Scope::SetAnimation(std::uint8_t mode) {
    switch (mode) {
        case 0:
            KillTimer(kAnimationTimer);
            animationState_ = kStopped;
            Invalidate();
            break;
        case 1:
            SetTimer(kAnimationTimer, kAnimationMs);
            // Mode 1 also selects the first PEQ band when there is one; mode 2 only starts the
            // timer, and other values do nothing.
            if (model_.IsPeqBand(kFirstPeqBand))
                RefreshAfterSetter(model_.SelectAndRefresh(kFirstPeqBand));
            animationState_ = kRunning;
            break;
        case 2:
            SetTimer(kAnimationTimer, kAnimationMs);
            animationState_ = kRunning;
            break;
        default:
            break;
    }
}

void CKel_Scope::OnTimer(int id) {
    if (id != kAnimationTimer) return;
    // Frames run from 1 to kAnimationFrames and then wrap back to 1.
    if (++animationFrame_ > kAnimationFrames) animationFrame_ = 1;
    // Only the selected marker changes: the curves underneath are not drawn again.
    if (model_.IsBand(model_.Selected())) {
        const IntRect r = MarkerRect(model_, model_.Selected());
        // The updated area reaches 2 px to the left of the marker.
        UpdateOverlay(QRect(r.left - 2, r.top, r.Width() + 2, r.Height()));
    }
}

void CKel_Scope::Notify(const ScopeNotice& notice) {
    SendMessageTo(parentWidget(), ControlId(), notice.wParam, notice.lParam);
}

void CKel_Scope::Invalidate() {
    underlayStale_ = true;
    update();
}

void CKel_Scope::UpdateOverlay(const QRect& area) {
    // The area is clipped to the widget and added to the pending overlay region.
    overlayStale_ |= area.intersected(rect());
    update(area);
}

void CKel_Scope::PaintNow() {
    underlayStale_ = true;
    // repaint paints before returning, unlike the deferred update.
    repaint();
}

void CKel_Scope::paintEvent(QPaintEvent* event) {
    const QRect area = PaintFrame(event->rect());
    QPainter painter(this);
    painter.drawImage(area.topLeft(), composite_, area);
}

void CKel_Scope::PaintInto(CMemDcClass& target, int root) {
    PaintFrame(rect());
    if (!target.IsValid() || composite_.isNull()) return;
    // A root above 0 places the picture relative to the top-level window; otherwise it is placed
    // relative to the parent.
    const QPoint origin = root > 0 ? mapTo(window(), QPoint(0, 0)) : pos();
    QPainter painter(&target.Image());
    painter.drawImage(origin, composite_);
}

QString CKel_Scope::ReadoutText(int b) const {
    const ScopeBand& band = model_.Band(b);
    // One decimal is shown below 100 Hz unless the options ask for whole hertz.
    const bool fine = band.freq < 100 && !model_.Options().integerFreq;
    if (!model_.IsPeqBand(b)) {
        // Non-PEQ frequencies below 19.7 Hz, or from 20600 Hz up, read as off.
        if (band.freq < 19.7 || band.freq >= 20600) return QStringLiteral("F:OFF");
        return Printf(fine ? "F:%0.1f" : "F:%0.0f", band.freq);
    }
    // Gain is held in tenths of a dB: freq 1000, Q 0.7071 and gain -35 read "F:1000 Q:0.71
    // G:-3.5".
    return Printf(fine ? "F:%0.1f Q:%0.2f G:%0.1f" : "F:%0.0f Q:%0.2f G:%0.1f", band.freq, band.q,
                  band.gain / 10.0);
}

}  // namespace velto
