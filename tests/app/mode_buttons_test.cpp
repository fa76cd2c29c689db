// The mode buttons: what a click stores in slot 922, and how a received mode shows.

#include <gtest/gtest.h>

#include "app/core/address_map.h"
#include "app/core/mode_buttons.h"

namespace velto {
namespace {

// The button states of the four modes, named for the mode each shows; the hand modes differ from
// the auto modes in the first and last fields.
constexpr ModeButtons kHandSing{kToggleOn, kToggleOn, kToggleOff, true};
constexpr ModeButtons kHandDance{kToggleOn, kToggleOff, kToggleOn, true};
constexpr ModeButtons kAutoSing{kToggleOff, kToggleOn, kToggleOff, false};
constexpr ModeButtons kAutoDance{kToggleOff, kToggleOff, kToggleOn, false};

// The clicked button has already flipped its own state when the click arrives.
ModeButtons Flipped(ModeButtons b, int button) {
    // Button 6 is Auto/Hand, 7 is Sing and any other is Dance; the reference picks the one field
    // to flip.
    int& state = button == 6 ? b.autoHand : button == 7 ? b.sing : b.dance;
    state = state == kToggleOn ? kToggleOff : kToggleOn;
    return b;
}

struct ClickCase {
    const char* what;
    ModeButtons before;
    int button;
    ModeButtons after;
    std::optional<int> store;
};

// A store of nullopt means the click writes nothing: clicking Dance while in Dance flips Dance
// off, the handler turns it back on, and the buttons stay kHandDance. Auto/Hand clicks keep the
// bank's bit, so Auto in the Dance bank stores both bits.
TEST(ModeButtonsTest, ClicksAsATable) {
    const ClickCase cases[] = {
        {"Dance while Sing", kHandSing, 8, kHandDance, kDanceModeBit},
        {"Dance again", kHandDance, 8, kHandDance, std::nullopt},
        {"Sing while Dance", kHandDance, 7, kHandSing, 0},
        {"Sing again", kHandSing, 7, kHandSing, std::nullopt},
        {"Auto in the Sing bank", kHandSing, 6, kAutoSing, kAutoModeBit},
        {"Auto in the Dance bank", kHandDance, 6, kAutoDance, kAutoModeBit | kDanceModeBit},
        {"Hand in the Dance bank", kAutoDance, 6, kHandDance, kDanceModeBit},
        {"Hand in the Sing bank", kAutoSing, 6, kHandSing, 0},
    };
    for (const ClickCase& c : cases) {
        const ModeButtons clicked = Flipped(c.before, c.button);
        const ModeClick result = c.button == 6   ? AfterAutoHandClick(clicked)
                                 : c.button == 7 ? AfterSingClick(clicked)
                                                 : AfterDanceClick(clicked);
        EXPECT_EQ(result.buttons, c.after) << c.what;
        EXPECT_EQ(result.store, c.store) << c.what;
    }
}

// The received value is read only through its dance and auto bits, each of the four combinations
// giving one mode.
TEST(ModeButtonsTest, ReceivedModeShowsBankAndAuto) {
    EXPECT_EQ(ButtonsForMode(0), kHandSing);
    EXPECT_EQ(ButtonsForMode(kDanceModeBit), kHandDance);
    EXPECT_EQ(ButtonsForMode(kAutoModeBit), kAutoSing);
    EXPECT_EQ(ButtonsForMode(kAutoModeBit | kDanceModeBit), kAutoDance);
    EXPECT_EQ(ButtonsForMode(0xFC), kHandSing);  // higher bits mean nothing
    EXPECT_TRUE(ButtonsForMode(1).IsAuto());
}

}  // namespace
}  // namespace velto
