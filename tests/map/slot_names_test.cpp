/*
 * Checks SlotName, which turns a slot number into a dotted name for channel, bank and parameter,
 * against known pairs, against slots that must stay unnamed, and for uniqueness over slots 0 to
 * 922. The last test ties SlotName to ResolveSlot: a slot that any context in kAllContexts
 * resolves to a control must have a name.
 */
#include "app/core/slot_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/core/address_map.h"
#include "tests/map/map_contexts.h"

namespace velto {
namespace {

TEST(SlotNames, NameTheChannelBankAndParameter) {
    const std::pair<int, const char*> cases[] = {
        {264, "music.peq[3].gain"},
        {253, "music.peq[0].q"},
        {240, "music.key_shift"},
        {318, "main.sing.delay_left"},
        {526, "main.dance.delay_left"},
        {725, "rear.dance.peq[7].q"},
        {365, "center.sing.mic_echo_level"},
        {428, "sub.sing.hpf.q"},
        {640, "sub.dance.lpf.q"},
        {33, "mica.eq_on"},
        {34, "micb.eq_on"},
        {120, "micb.peq[2].freq"},
        {28, "mic.fbe"},
        {172, "echo.level"},
        {181, "reverb.time"},
        {26, "master.music.volume"},
        {896, "master.mica.max"},
        {897, "master.mica.start"},
        {905, "music.input"},
        {922, "mode"},
        {921, "system.noise_gate_threshold"},
        {906, "system.noise_gate"},
    };
    for (const auto& [slot, name] : cases)
        EXPECT_EQ(SlotName(slot), name) << "slot " << slot;
}

TEST(SlotNames, UnboundAndBookkeepingSlotsHaveNoName) {
    // -1 and 923 lie just outside the swept range, whose top slot 922 is named "mode".
    for (int slot : {-1, 0, 23, 37, 377, 416, 726, 895, 904, 912, 913, 914, 915, 923})
        EXPECT_EQ(SlotName(slot), "") << "slot " << slot;
}

// A scene file must be able to find each named slot again from its name alone.
TEST(SlotNames, EveryShownSlotHasItsOwnName) {
    std::map<std::string, int> slotOfName;
    for (int slot = 0; slot <= 922; ++slot) {
        bool shown = false;
        // A slot counts as shown if any single context resolves it to a control, so slots seen
        // with only one bank or microphone must be named too.
        for (const BindingContext& context : kAllContexts)
            shown = shown || ResolveSlot(slot, context).control != SlotControl::None;
        const std::string name = SlotName(slot);
        if (shown) {
            EXPECT_FALSE(name.empty()) << "slot " << slot;
        }
        // Unnamed slots are skipped, so the empty name never enters the map and is never reported
        // as a duplicate.
        if (name.empty()) continue;
        // emplace keeps the first slot under a name; on a clash `at` points at that earlier slot,
        // which the message prints beside the current one.
        const auto [at, inserted] = slotOfName.emplace(name, slot);
        EXPECT_TRUE(inserted) << name << " names slots " << at->second << " and " << slot;
    }
}

}  // namespace
}  // namespace velto
