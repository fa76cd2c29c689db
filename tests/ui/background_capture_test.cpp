// The skinned controls look transparent by copying the owner's skin from under themselves.  The
// skin here differs at every pixel, so a capture or a PaintInto at a shifted place shows.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "controls/cea_kel2.h"
#include "controls/ceq_g_2.h"
#include "controls/cgdi_button.h"
#include "controls/ckel_combobox.h"
#include "controls/ckel_cstatic.h"
#include "tests/ui/ui_test_support.h"

namespace velto {
namespace {

// Each entry pairs a widget with two callables. `composed` repaints the control and returns its
// composed picture as ARGB32. `paintInto` draws that picture into a target, with a root flag.
struct Captured {
    std::string name;
    QWidget* widget;
    std::function<QImage()> composed;
    std::function<void(CMemDcClass&, int)> paintInto;
};

// Both sides of every image comparison go through this conversion, so `==` compares pixels rather
// than failing on differing formats.
QImage Argb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

class BackgroundCaptureTest : public ::testing::Test {
  protected:
    BackgroundCaptureTest()
        : panel(&owner),
          slider(&panel),
          fader(&panel),
          label(&panel),
          button(&panel),
          list(&panel) {
        // Every pixel of the owner's skin is different.
        QImage& skin = owner.skin.Image();
        // For x and y below 4096, each pixel has its own colour. Red is the low byte of x, green
        // is the low byte of y, and blue packs the high bits of x into its upper nibble and those
        // of y into its lower nibble. For example, (300, 20) gives qRgb(44, 20, 16).
        for (int y = 0; y < skin.height(); ++y) {
            for (int x = 0; x < skin.width(); ++x)
                skin.setPixel(x, y, qRgb(x & 255, y & 255, ((x >> 8) << 4) | (y >> 8)));
        }
        // The controls sit in a panel, so that their places in the parent and in the
        // top-level window differ.
        panel.setGeometry(37, 23, 600, 400);
        // With the panel at (37, 23), the slider's origin is (11, 7) in the panel and (48, 30) in
        // the owner.
        slider.setGeometry(11, 7, 170, 33);
        slider.SetFullHeightLayout(true);
        slider.SetSkin(&owner.skin, 142, 0);
        slider.SetShown(false);
        fader.setGeometry(200, 40, 41, 205);
        fader.SetSkin(&owner.skin, 169, 0);
        fader.SetShown(false);
        label.setGeometry(300, 13, 120, 30);
        label.SetSkin(&owner.skin, 0, 0);
        label.SetShown(false);
        button.setGeometry(300, 80, 100, 24);
        button.SetSkin(&owner.skin, 157);
        button.SetShown(false);
        list.setGeometry(300, 150, 136, 19);
        list.SetSkin(&owner.skin, 143, 4);
        list.SetShown(false);
        panel.show();
    }

    std::vector<Captured> Controls() {
        // The callables capture the control by reference; the controls are fixture members, so
        // they stay valid for the whole test.
        auto skinned = [](const char* name, SkinnedControl& c) {
            return Captured{name, &c,
                            [&c] {
                                c.repaint();
                                return Argb(c.ComposedImage());
                            },
                            [&c](CMemDcClass& target, int root) { c.PaintInto(target, root); }};
        };
        // The list is not passed through the SkinnedControl helper; its callables reach it through
        // `this` instead.
        return {skinned("slider", slider), skinned("fader", fader), skinned("label", label),
                skinned("button", button),
                Captured{"list", &list,
                         [this] {
                             list.repaint();
                             return Argb(list.ComposedImage());
                         },
                         [this](CMemDcClass& target, int root) { list.PaintInto(target, root); }}};
    }

    // The owner's skin under a widget.
    QImage SkinUnder(const QWidget* w) const {
        // For the slider, the origin maps to (48, 30) in the owner, so this crops QRect(48, 30,
        // 170, 33) from the skin.
        return Argb(owner.skin.Image().copy(QRect(w->mapTo(&owner, QPoint(0, 0)), w->size())));
    }

    test::RecordingOwner owner;
    QWidget panel;
    CEA_Kel2 slider;
    CEQ_G_2 fader;
    Ckel_CStatic label;
    CGDI_Button button;
    CKel_ComboBox list;
};

TEST_F(BackgroundCaptureTest, TheCaptureIsTheSkinUnderTheControlInTheWindow) {
    for (const Captured& c : Controls())
        EXPECT_TRUE(c.composed() == SkinUnder(c.widget)) << c.name;
}

TEST_F(BackgroundCaptureTest, AMoveCapturesAgainAtTheNewPlace) {
    for (const Captured& c : Controls()) {
        (void)c.composed();
        // For the slider, its position in the panel moves from (11, 7) to (24, 12).
        c.widget->move(c.widget->pos() + QPoint(13, 5));
        EXPECT_TRUE(c.composed() == SkinUnder(c.widget)) << c.name;
    }
}

TEST_F(BackgroundCaptureTest, PaintIntoPlacesThePictureInTheWindowOrInTheParent) {
    for (const Captured& c : Controls()) {
        const QImage picture = c.composed();
        for (int root : {1, 0}) {
            // Each root gets a fresh black 800×600 target, so pixels drawn for the previous root
            // cannot be mistaken for this one's.
            CMemDcClass target(&owner, QRect(0, 0, 800, 600));
            target.Image().fill(Qt::black);
            c.paintInto(target, root);
            // With root 1 the picture must land at window coordinates, (48, 30) for the slider;
            // with root 0 it must land at parent coordinates, (11, 7).
            const QPoint at = root > 0 ? c.widget->mapTo(&owner, QPoint(0, 0)) : c.widget->pos();
            EXPECT_TRUE(Argb(target.Image().copy(QRect(at, c.widget->size()))) == picture)
                << c.name << " root " << root;
            // Nothing lands beside the picture.
            EXPECT_EQ(target.Image().pixel(at - QPoint(1, 1)), QColor(Qt::black).rgba())
                << c.name << " root " << root;
        }
    }
}

}  // namespace
}  // namespace velto
