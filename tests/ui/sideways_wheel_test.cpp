// A sideways wheel or touchpad swipe must not change any control: the pages would write the
// stepped value to the processor.  Every control that steps with the wheel is checked here,
// together with the vertical wheel that does step it.

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/cea_kel2.h"
#include "controls/ceq_g_2.h"
#include "controls/ceq_kel0.h"
#include "controls/ckel_combobox.h"
#include "controls/ckel_scope.h"
#include "tests/ui/ui_test_support.h"

namespace velto {
namespace {

struct WheelTarget {
    const char* name;
    QWidget* widget;
    QPoint at;
    std::function<std::string()> state;
};

class SidewaysWheelTest : public ::testing::Test {
  protected:
    SidewaysWheelTest()
        : slider(&owner), fader(&owner), strip(&owner), scope(&owner), list(&owner) {
        slider.setGeometry(10, 10, 340, 66);
        slider.SetFullHeightLayout(true);
        slider.SetSkin(&owner.skin, 142, 0);
        slider.SetValue(40);

        fader.setGeometry(360, 10, 41, 205);
        fader.SetSkin(&owner.skin, 169, 0);
        fader.SetValue(50);

        strip.setGeometry(420, 10, 51, 210);
        strip.SetSkin(&owner.skin, 141, 2);
        strip.SetValue(0, 3);

        scope.setGeometry(10, 240, 600, 300);
        scope.InitBands(8);
        scope.SetPeqGain(0, 2);  // selects the first PEQ band

        list.setGeometry(500, 10, 136, 19);
        list.SetSkin(&owner.skin, 143, 4);
        for (const char* item : {"OFF", "BW 6db", "BW 12db", "LR 24db"})
            list.addItem(QString::fromLatin1(item));
        list.SetCurSel(1);

        for (QWidget* w : std::initializer_list<QWidget*>{&slider, &fader, &strip, &scope, &list})
            w->show();
    }

    std::vector<WheelTarget> Targets() {
        return {
            {"slider", &slider, slider.ThumbRect().center().toPoint(),
             [this] { return std::to_string(slider.Value()); }},
            {"fader", &fader, fader.ThumbRect().center().toPoint(),
             [this] { return std::to_string(fader.Value()); }},
            {"band strip", &strip, strip.ThumbRect().center().toPoint(),
             [this] { return strip.BoxText(0).toStdString(); }},
            {"response display", &scope, QPoint(300, 150),
             [this] { return std::to_string(scope.GetPeqGain(0)); }},
            {"list", &list, QPoint(20, 9), [this] { return std::to_string(list.GetCurSel()); }},
        };
    }

    test::RecordingOwner owner;
    CEA_Kel2 slider;
    CEQ_G_2 fader;
    CEQ_Kel0 strip;
    CKel_Scope scope;
    CKel_ComboBox list;
};

TEST_F(SidewaysWheelTest, ASidewaysWheelChangesNothingAndNotifiesNoOne) {
    // Straight sideways, both ways, and a swipe that is mostly sideways.
    const QPoint sideways[] = {{120, 0}, {-120, 0}, {120, 24}, {-120, -24}};
    for (const WheelTarget& target : Targets()) {
        const std::string before = target.state();
        owner.messages.clear();
        for (const QPoint angle : sideways)
            test::WheelAngle(target.widget, angle, target.at);
        owner.DrainPosted();
        EXPECT_EQ(target.state(), before) << target.name;
        EXPECT_TRUE(owner.messages.empty()) << target.name;
    }
}

TEST_F(SidewaysWheelTest, AnEventWithoutATurnStepsNothing) {
    // A touchpad sends these when a scroll begins and ends.  The slider and the fader report
    // their unchanged value, as for a wheel message of delta 0; the others stay silent.
    const std::map<std::string, size_t> reports = {{"slider", 1}, {"fader", 1}};
    for (const WheelTarget& target : Targets()) {
        const std::string before = target.state();
        owner.messages.clear();
        test::WheelAngle(target.widget, QPoint(0, 0), target.at);
        owner.DrainPosted();
        EXPECT_EQ(target.state(), before) << target.name;
        const auto expected = reports.find(target.name);
        EXPECT_EQ(owner.messages.size(), expected == reports.end() ? 0u : expected->second)
            << target.name;
    }
}

TEST_F(SidewaysWheelTest, TheVerticalWheelStillStepsEveryControl) {
    for (const WheelTarget& target : Targets()) {
        const std::string before = target.state();
        owner.messages.clear();
        test::WheelAngle(target.widget, QPoint(0, -120), target.at);
        owner.DrainPosted();
        EXPECT_NE(target.state(), before) << target.name;
        EXPECT_EQ(owner.messages.size(), 1u) << target.name;
    }
}

}  // namespace
}  // namespace velto
