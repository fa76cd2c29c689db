// The skinned controls keep their skin layers and composed pictures and draw again only what a
// change needs.  A control that composed after every call must show what a new control shows
// after the same calls composed once: no layer may survive a change it depends on.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <vector>

#include "controls/cea_kel2.h"
#include "controls/ceq_kel0.h"
#include "controls/cgdi_button.h"
#include "controls/ckel_cstatic.h"
#include "tests/ui/ui_test_support.h"

namespace velto {
namespace {

template <typename Control>
using Step = std::function<void(Control&)>;

class CachedPicturesTest : public testing::Test {
  protected:
    CachedPicturesTest() {
        // A skin that differs at every pixel shows a background taken from the wrong place.
        QImage& skin = owner.skin.Image();
        for (int y = 0; y < skin.height(); ++y) {
            for (int x = 0; x < skin.width(); ++x)
                skin.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x + y) & 255));
        }
    }

    // `setup` builds a control in a known state; then the control that is kept runs the
    // steps one by one, shown and composing after each, and a new control runs them all while
    // hidden and composes once when it is shown.
    template <typename Control>
    void ExpectFreshPictures(const Step<Control>& setup, const std::vector<Step<Control>>& steps) {
        const auto make = [&] {
            auto control = std::make_unique<Control>(&owner);
            setup(*control);
            return control;
        };
        const auto picture = [&](Control& control) {
            // SetValue on a visible control focuses it; the other control shows the same flag.
            control.SetFocusedFlag(false);
            control.PaintInto(target, 1);
            return control.ComposedImage().convertToFormat(QImage::Format_ARGB32);
        };
        std::unique_ptr<Control> kept = make();
        kept->show();
        picture(*kept);
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "after step " << i);
            steps[i](*kept);
            const QImage cached = picture(*kept);
            std::unique_ptr<Control> fresh = make();
            for (size_t j = 0; j <= i; ++j)
                steps[j](*fresh);
            fresh->show();
            ASSERT_EQ(DifferentPixels(cached, picture(*fresh)), 0);
        }
    }

    static int DifferentPixels(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return -1;
        int different = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x)
                different += a.pixel(x, y) != b.pixel(x, y);
        }
        return different;
    }

    QApplication& app = test::App();
    test::RecordingOwner owner;
    // PaintInto draws here, not into the skin the controls take their backgrounds from.
    CMemDcClass target{&owner, QRect(0, 0, 800, 600)};
};

TEST_F(CachedPicturesTest, BandStrip) {
    ExpectFreshPictures<CEQ_Kel0>(
        [&](CEQ_Kel0& strip) {
            strip.setGeometry(40, 30, 51, 210);
            strip.SetSkin(&owner.skin, 141, 2);
            strip.SetIndex(6);
        },
        {
            [](CEQ_Kel0& s) { s.SetValue(3, 5); },  // H lit
            [](CEQ_Kel0& s) { s.SetValue(0, -7.5); },
            [](CEQ_Kel0& s) { s.SetValue(3, 6); },  // L lit
            [](CEQ_Kel0& s) { s.SetValue(1, 2500); },
            [](CEQ_Kel0& s) { s.setGeometry(40, 30, 61, 227); },  // a fractional scale
            [](CEQ_Kel0& s) { s.SetValue(3, 7); },
            [](CEQ_Kel0& s) { s.SetValue(2, 4.3); },
            [](CEQ_Kel0& s) { s.move(133, 71); },  // over another part of the skin
            [](CEQ_Kel0& s) { s.SetValue(3, 5); },
            [](CEQ_Kel0& s) { s.SetValue(0, 11.9); },
        });
}

TEST_F(CachedPicturesTest, Slider) {
    ExpectFreshPictures<CEA_Kel2>(
        [&](CEA_Kel2& knob) {
            knob.setGeometry(20, 300, 170, 33);
            knob.SetSkin(&owner.skin, 142, 0);
            knob.SetFullHeightLayout(true);
            knob.SetTextColor(0xFFF0F0F0);
            knob.SetMax(64);
        },
        {
            [](CEA_Kel2& k) { k.SetValue(12); },
            [](CEA_Kel2& k) { k.SetLabelText(QStringLiteral("LPF Freq:  6110Hz")); },
            [](CEA_Kel2& k) { k.SetLabelText(QStringLiteral("LPF Freq:  6110Hz")); },
            [](CEA_Kel2& k) { k.setGeometry(20, 300, 255, 50); },
            [](CEA_Kel2& k) { k.SetValue(63); },
            [](CEA_Kel2& k) { k.SetLabelText(QStringLiteral("LPF Freq: 20600Hz")); },
            [](CEA_Kel2& k) { k.SetDualMode(true); },
            [](CEA_Kel2& k) { k.SetValue(530); },
            [](CEA_Kel2& k) { k.SetFullHeightLayout(false); },
            [](CEA_Kel2& k) { k.SetInputEnabled(false); },
            [](CEA_Kel2& k) { k.move(300, 120); },
        });
}

TEST_F(CachedPicturesTest, LabelAndButton) {
    ExpectFreshPictures<Ckel_CStatic>(
        [&](Ckel_CStatic& label) {
            label.setGeometry(300, 13, 120, 30);
            label.SetSkin(&owner.skin, 0x00FAFAFA, 0);
            label.SetFont(12, QStringLiteral("微软雅黑"), 0xC8F0F0F0, 0x50000024);
        },
        {
            [](Ckel_CStatic& l) { l.SetWindowText(QStringLiteral("HPF Slope:")); },
            [](Ckel_CStatic& l) { l.SetWindowText(QStringLiteral("HPF Slope:")); },
            [](Ckel_CStatic& l) { l.SetWindowText(QStringLiteral("高通斜率:")); },
            [](Ckel_CStatic& l) {
                l.SetFont(15, QStringLiteral("微软雅黑"), 0xFFF0F0F0, 0x50000024);
            },
        });
    ExpectFreshPictures<CGDI_Button>(
        [&](CGDI_Button& button) {
            button.setGeometry(300, 80, 75, 22);
            button.SetSkin(&owner.skin, 146);
            button.SetStyle(12, QStringLiteral("微软雅黑"), 0xFA000000, 0x50000025, 0xFF0A0A0A);
            button.SetState(1);
        },
        {
            [](CGDI_Button& b) { b.SetWindowText(QStringLiteral("MICA")); },
            [](CGDI_Button& b) { b.SetWindowText(QStringLiteral("MICA")); },
            [](CGDI_Button& b) { b.SetState(2); },
            [](CGDI_Button& b) { b.SetWindowText(QStringLiteral("麦克风A")); },
            [](CGDI_Button& b) { b.SetEnabled(false); },
        });
}

}  // namespace
}  // namespace velto
