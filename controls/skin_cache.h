#pragma once
// The caches every skinned control keeps: the captured background (the part of the owner's skin
// under the control, which makes the control look transparent over it), base layers (the
// background with the stretched skin parts that change only with a few states, drawn once per
// state and size) and the composed picture (a base layer plus the control's own drawing),
// rebuilt only after a change.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <utility>
#include <vector>

#include "controls/mem_dc_class.h"

class QWidget;

namespace velto {

class SkinCache {
  public:
    explicit SkinCache(QWidget& widget) : widget_(widget) {}

    // The owner's skin surface (may be null: the background is then plain dialog grey).
    void SetBackground(const CMemDcClass* background);
    const CMemDcClass* Background() const { return background_; }

    // A value or state changed: compose again at the next paint.
    void Invalidate() { composed_ = false; }
    // Size or position changed: capture the background again, then compose.
    void Reset() { captured_ = false, composed_ = false; }
    bool IsComposed() const { return composed_; }

    // The composed picture; `draw(painter)` paints the control over the background first when
    // the cache is stale.
    template <typename Draw>
    const QImage& Compose(Draw&& draw) {
        return Compose(
            kNoBase, [](QPainter&) {}, std::forward<Draw>(draw));
    }
    // The same over base layer `baseKey`: `drawBase(painter)` paints it over the background the
    // first time the key is used at this size and place; `draw(painter)` paints the rest over a
    // copy of it.
    template <typename DrawBase, typename Draw>
    const QImage& Compose(int baseKey, DrawBase&& drawBase, Draw&& draw) {
        if (!composed_) {
            const QImage* base = FindBase(baseKey);
            if (!base) {
                QImage layer = background_image_.copy();
                {
                    QPainter painter(&layer);
                    PreparePainter(painter);
                    drawBase(painter);
                }
                base = &bases_.emplace_back(baseKey, std::move(layer)).second;
            }
            composed_image_ = base->copy();
            QPainter painter(&composed_image_);
            PreparePainter(painter);
            draw(painter);
            composed_ = true;
        }
        return composed_image_;
    }
    const QImage& ComposedImage() const { return composed_image_; }

    // Where the widget lies in its top-level window's client area (root > 0) or in its
    // parent's (root <= 0).
    QPoint Origin(int root) const;

  private:
    static constexpr int kNoBase = -1;

    void CaptureBackground();
    // Captures the background again when the size or place changed (dropping the base layers)
    // and returns the base layer of `key`, or null when it is not drawn yet.
    const QImage* FindBase(int key);
    static void PreparePainter(QPainter& painter);

    QWidget& widget_;
    const CMemDcClass* background_ = nullptr;
    bool captured_ = false;
    bool composed_ = false;
    QImage background_image_;
    std::vector<std::pair<int, QImage>> bases_;
    QImage composed_image_;
};

}  // namespace velto
