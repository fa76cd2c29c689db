/*
 * Checks, in both directions, how the address map links page codes and slots, using exhaustive
 * sweeps and fixed tables. ResolvePageCode takes a page and control code under a BindingContext
 * (mode slot value and microphone) and gives an action and a slot. ResolveSlot takes a slot and
 * gives the control that shows it, plus an optional system type. The sweeps require the two
 * lookups to invert each other in every context of kAllContexts, and the parameterised suites pin
 * single codes and slots. The remaining tests cover the PEQ band helpers the clipboards use, the
 * list of unbound slots, the master fader slots and values, the music input list and the mode
 * bits.
 */
#include "app/core/address_map.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "tests/map/map_contexts.h"

namespace velto {
namespace {

// Builds the label for SCOPED_TRACE and failure messages; any microphone other than A prints as
// MICB.
std::string Describe(const BindingContext& c) {
    return "mode " + std::to_string(c.modeSlotValue) +
           (c.microphone == Microphone::A ? " MICA" : " MICB");
}

// Every code that stores maps back from its slot to the same page and code, and every slot the
// map shows on a page is stored by that page's code, in both banks and with both microphones.
TEST(AddressMapSweep, BothDirectionsAgreeInEveryContext) {
    // storedBy is rebuilt for each context, so a slot counts as stored twice only when two codes
    // store it under the same mode and microphone.
    for (const BindingContext& context : kAllContexts) {
        SCOPED_TRACE(Describe(context));
        std::map<int, std::pair<int, int>> storedBy;
        // The ranges include -1 and pages and codes that bind nothing, so those inputs are swept
        // too and must never resolve to Store.
        for (int page = -1; page <= 9; ++page) {
            for (int code = -1; code < 128; ++code) {
                const CodeTarget target = ResolvePageCode(page, code, context);
                if (target.action != CodeAction::Store) continue;
                SCOPED_TRACE("page " + std::to_string(page) + " code " + std::to_string(code));
                // The bounds are asserted before ResolveSlot uses the slot: a Store target must
                // lie in 24 … 922, so no page code ever writes the unbound slots 0 … 23.
                ASSERT_GE(target.slot, 24);
                ASSERT_LE(target.slot, 922);
                // emplace returns false when the slot already has a page and code, which is how
                // two codes writing one slot show up.
                EXPECT_TRUE(storedBy.emplace(target.slot, std::pair{page, code}).second)
                    << "slot " << target.slot << " is stored by two codes";
                // The reverse lookup must name exactly the page and code that stored the slot, so
                // an update from the device lands on the control that wrote it.
                const SlotTarget back = ResolveSlot(target.slot, context);
                EXPECT_EQ(back.control, SlotControl::PageCode);
                EXPECT_EQ(back.page, page);
                EXPECT_EQ(back.code, code);
            }
        }
        // The second sweep starts from the slots, which catches a slot that ResolveSlot places on
        // a page although no code in the first sweep stores it there.
        for (int slot = 0; slot <= 922; ++slot) {
            const SlotTarget target = ResolveSlot(slot, context);
            if (target.control != SlotControl::PageCode) continue;
            SCOPED_TRACE("slot " + std::to_string(slot));
            const CodeTarget forward = ResolvePageCode(target.page, target.code, context);
            EXPECT_EQ(forward.action, CodeAction::Store);
            EXPECT_EQ(forward.slot, slot);
        }
    }
}

// The helpers the clipboards use put every band field where the page's own code stores it.
TEST(AddressMapSweep, BandHelpersMatchTheCodeLookup) {
    // For every field of every band, the code from BandFieldCode must resolve to the slot
    // BandFieldSlot derives from the page's PEQ base. For example, Music band 0's Q is code 30,
    // which resolves to 253, and base 250 + 3 is also 253.
    for (const BindingContext& context : kAllContexts) {
        for (int page = 0; page < kBoundPageCount; ++page) {
            const int base = PeqBaseSlot(page, context);
            // A page whose PeqBandCount is zero adds no checks here.
            for (int band = 0; band < PeqBandCount(page); ++band) {
                for (BandField field : kBandFields) {
                    const CodeTarget target =
                        ResolvePageCode(page, BandFieldCode(page, band, field), context);
                    EXPECT_EQ(target.action, CodeAction::Store);
                    EXPECT_EQ(target.slot, BandFieldSlot(base, band, field))
                        << Describe(context) << " page " << page << " band " << band;
                }
            }
        }
    }
}

// One expected ResolvePageCode result: page, code and context in, action and slot out.
struct CodeCase {
    int page;
    int code;
    BindingContext context;
    CodeAction action;
    int slot;
};

// Short aliases keep the long case lists below readable.
constexpr CodeAction kStore = CodeAction::Store;
constexpr CodeAction kIgnore = CodeAction::Ignore;

class PageCodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(PageCodeTest, ResolvesToTheWrittenSlot) {
    const CodeCase& c = GetParam();
    const CodeTarget target = ResolvePageCode(c.page, c.code, c.context);
    EXPECT_EQ(target.action, c.action);
    // The slot is compared only when a Store is expected; for Ignore and the clipboard actions
    // only the action must match.
    if (c.action == CodeAction::Store) {
        EXPECT_EQ(target.slot, c.slot);
    }
}

// On the eight- and five-band pages, codes go by tens: type at band, frequency at 10 + band, Q at
// 20 + band, gain at 30 + band. The Music and Mic pages go by fifteens. In the slots, each band
// takes four in a row ordered type, frequency, gain, Q, so Q's code comes before gain's while its
// slot comes after. For example, effect code 24 is band 4's Q, at 200 + 4 × 4 + 3 = 219.
INSTANTIATE_TEST_SUITE_P(
    BandRecords, PageCodeTest,
    testing::Values(
        // Band 3 on Main (PEQ from 331): its gain in 331 + 4 × 3 + 2, its type in 331 + 4 × 3;
        // 208 higher in the Dance bank; the Auto bit does not move the bank.
        CodeCase{4, 33, kSingA, kStore, 345}, CodeCase{4, 33, kDanceA, kStore, 553},
        CodeCase{4, 33, {1, Microphone::A}, kStore, 345},
        CodeCase{4, 33, {3, Microphone::B}, kStore, 553}, CodeCase{4, 3, kSingB, kStore, 343},
        CodeCase{4, 3, kDanceB, kStore, 551}, CodeCase{4, 23, kSingA, kStore, 346},
        // Music band 0: Q code 30 in the Q slot, gain code 45 in the gain slot before it.
        CodeCase{0, 30, kSingA, kStore, 253}, CodeCase{0, 45, kSingA, kStore, 252},
        CodeCase{0, 0, kSingA, kStore, 250}, CodeCase{0, 15, kSingA, kStore, 251},
        CodeCase{0, 59, kSingA, kStore, 308}, CodeCase{0, 44, kSingA, kStore, 309},
        // The Mic page's PEQ follows the selected microphone.
        CodeCase{1, 17, kSingA, kStore, 60}, CodeCase{1, 17, kDanceB, kStore, 120},
        CodeCase{1, 0, kSingB, kStore, 111}, CodeCase{1, 44, kSingB, kStore, 170},
        // Effect pages: 5 bands in groups of 10 codes; codes of bands 5 … 9 store nothing.
        CodeCase{2, 0, kSingA, kStore, 200}, CodeCase{2, 34, kSingA, kStore, 218},
        CodeCase{2, 24, kSingA, kStore, 219}, CodeCase{3, 10, kSingA, kStore, 221},
        CodeCase{2, 5, kSingA, kIgnore, 0}, CodeCase{3, 15, kSingA, kIgnore, 0},
        // Outputs: 8 bands; codes 8, 9, 18, 19, 28, 29, 38, 39 store nothing.
        CodeCase{6, 27, kSingA, kStore, 464}, CodeCase{6, 27, kDanceA, kStore, 672},
        CodeCase{7, 37, kDanceB, kStore, 724}, CodeCase{7, 27, kDanceB, kStore, 725},
        CodeCase{5, 10, kSingA, kStore, 383}, CodeCase{4, 8, kSingA, kIgnore, 0},
        CodeCase{4, 38, kSingA, kIgnore, 0}, CodeCase{7, 19, kDanceA, kIgnore, 0}));

// On the Mic page one code reaches different slots by context: code 78 stores 36 under kSingA and
// 44 under kDanceB. The Music page ignores 73 and 82, which the Mic page binds.
INSTANTIATE_TEST_SUITE_P(
    InputPages, PageCodeTest,
    testing::Values(CodeCase{0, 83, kSingA, kStore, 240}, CodeCase{0, 60, kSingA, kStore, 241},
                    CodeCase{0, 79, kSingA, kStore, 242}, CodeCase{0, 78, kSingA, kStore, 243},
                    CodeCase{0, 81, kSingA, kStore, 246}, CodeCase{0, 80, kSingA, kStore, 247},
                    // "EQ PASS" and the filters go to the selected microphone's slots.
                    CodeCase{1, 60, kSingA, kStore, 33}, CodeCase{1, 60, kSingB, kStore, 34},
                    CodeCase{1, 79, kSingA, kStore, 35}, CodeCase{1, 78, kSingA, kStore, 36},
                    CodeCase{1, 81, kSingA, kStore, 39}, CodeCase{1, 80, kSingA, kStore, 40},
                    CodeCase{1, 79, kDanceB, kStore, 43}, CodeCase{1, 78, kDanceB, kStore, 44},
                    CodeCase{1, 81, kDanceB, kStore, 47}, CodeCase{1, 80, kDanceB, kStore, 48},
                    // The compressor and feedback eliminator are shared.
                    CodeCase{1, 82, kSingB, kStore, 28}, CodeCase{1, 76, kSingB, kStore, 29},
                    CodeCase{1, 74, kSingA, kStore, 30}, CodeCase{1, 75, kSingB, kStore, 31},
                    CodeCase{1, 73, kSingA, kStore, 32},
                    // Codes of the other input page bind nothing.
                    CodeCase{1, 83, kSingA, kIgnore, 0}, CodeCase{0, 73, kSingA, kIgnore, 0},
                    CodeCase{0, 82, kSingA, kIgnore, 0}, CodeCase{0, 61, kSingA, kIgnore, 0}));

// Both effect pages share the run 171 … 197, but each stores through its own codes: 41 stores 171
// on page 2 and 173 on page 3, 54 binds only on page 3, and 49 and 53 bind only on page 2. These
// slots do not move with the bank (page 3 code 40 gives 183 under kDanceB).
INSTANTIATE_TEST_SUITE_P(
    EffectPages, PageCodeTest,
    testing::Values(CodeCase{2, 41, kSingA, kStore, 171}, CodeCase{2, 42, kSingA, kStore, 172},
                    CodeCase{3, 41, kSingA, kStore, 173}, CodeCase{3, 42, kSingA, kStore, 174},
                    CodeCase{2, 49, kSingA, kStore, 175}, CodeCase{2, 51, kSingA, kStore, 176},
                    CodeCase{2, 50, kSingA, kStore, 177}, CodeCase{2, 52, kSingA, kStore, 178},
                    CodeCase{2, 53, kSingA, kStore, 179}, CodeCase{3, 54, kSingA, kStore, 180},
                    CodeCase{3, 55, kSingA, kStore, 181}, CodeCase{2, 40, kSingA, kStore, 182},
                    CodeCase{3, 40, kDanceB, kStore, 183}, CodeCase{2, 45, kSingA, kStore, 184},
                    CodeCase{2, 43, kSingA, kStore, 185}, CodeCase{2, 46, kSingA, kStore, 188},
                    CodeCase{2, 44, kSingA, kStore, 189}, CodeCase{3, 45, kSingA, kStore, 192},
                    CodeCase{3, 43, kSingA, kStore, 193}, CodeCase{3, 46, kSingA, kStore, 196},
                    CodeCase{3, 44, kSingA, kStore, 197}, CodeCase{2, 54, kSingA, kIgnore, 0},
                    CodeCase{2, 55, kSingA, kIgnore, 0}, CodeCase{3, 49, kSingA, kIgnore, 0},
                    CodeCase{3, 53, kSingA, kIgnore, 0}));

// The same code may differ between output pages. Code 51 is ignored on Main and Center but stores
// the Sub's 428, and 636 in the Dance bank, which is 428 + 208.
INSTANTIATE_TEST_SUITE_P(
    OutputPages, PageCodeTest,
    testing::Values(CodeCase{4, 44, kSingA, kStore, 310}, CodeCase{4, 48, kSingA, kStore, 311},
                    CodeCase{4, 49, kSingA, kStore, 312}, CodeCase{4, 50, kSingA, kStore, 313},
                    CodeCase{4, 59, kSingA, kStore, 314}, CodeCase{4, 57, kSingA, kStore, 315},
                    CodeCase{4, 58, kSingA, kStore, 316}, CodeCase{4, 56, kSingA, kStore, 317},
                    CodeCase{4, 54, kSingA, kStore, 318}, CodeCase{4, 60, kSingA, kStore, 319},
                    CodeCase{4, 41, kSingA, kStore, 320}, CodeCase{4, 43, kSingA, kStore, 321},
                    CodeCase{4, 40, kSingA, kStore, 322}, CodeCase{4, 62, kSingA, kStore, 323},
                    CodeCase{4, 61, kSingA, kStore, 324}, CodeCase{4, 64, kSingA, kStore, 327},
                    CodeCase{4, 63, kSingA, kStore, 328}, CodeCase{4, 42, kSingA, kIgnore, 0},
                    CodeCase{4, 55, kSingA, kIgnore, 0}, CodeCase{4, 51, kSingA, kIgnore, 0},
                    CodeCase{7, 44, kDanceA, kStore, 673}, CodeCase{7, 60, kSingA, kStore, 474},
                    // Center: the microphone echo and reverb levels; one delay and one mute.
                    CodeCase{5, 44, kSingA, kStore, 363}, CodeCase{5, 49, kSingA, kStore, 365},
                    CodeCase{5, 50, kDanceA, kStore, 574}, CodeCase{5, 55, kSingA, kStore, 371},
                    CodeCase{5, 42, kSingA, kStore, 372}, CodeCase{5, 40, kSingA, kStore, 373},
                    CodeCase{5, 62, kSingA, kStore, 374}, CodeCase{5, 61, kSingA, kStore, 375},
                    CodeCase{5, 64, kSingA, kStore, 378}, CodeCase{5, 63, kSingA, kStore, 379},
                    CodeCase{5, 51, kSingA, kIgnore, 0}, CodeCase{5, 54, kSingA, kIgnore, 0},
                    CodeCase{5, 41, kSingA, kIgnore, 0},
                    // Sub: no microphone effect levels; its filters' Q slots take codes 51 and 52.
                    CodeCase{6, 44, kSingA, kStore, 414}, CodeCase{6, 48, kSingA, kStore, 415},
                    CodeCase{6, 49, kSingA, kIgnore, 0}, CodeCase{6, 50, kSingA, kIgnore, 0},
                    CodeCase{6, 55, kSingA, kStore, 422}, CodeCase{6, 42, kSingA, kStore, 423},
                    CodeCase{6, 62, kSingA, kStore, 425}, CodeCase{6, 61, kSingA, kStore, 426},
                    CodeCase{6, 51, kSingA, kStore, 428}, CodeCase{6, 64, kSingA, kStore, 429},
                    CodeCase{6, 63, kSingA, kStore, 430}, CodeCase{6, 52, kSingA, kStore, 432},
                    CodeCase{6, 51, kDanceA, kStore, 636}, CodeCase{6, 52, kDanceB, kStore, 640}));

// Codes 91 and 92 on the Mic page and 56/57 and 65/66 on the effect and output pages copy or paste
// a curve instead of storing. Such a code works only on its own kind of page: 56 on Main stores a
// limiter slot, and 65 on an effect page is ignored. Pages -1, 8 and 9, code -1 and code 300 store
// nothing.
INSTANTIATE_TEST_SUITE_P(
    ClipboardsAndStrays, PageCodeTest,
    testing::Values(CodeCase{1, 91, kSingA, CodeAction::CopyEqCurve, 0},
                    CodeCase{1, 92, kSingB, CodeAction::PasteEqCurve, 0},
                    CodeCase{2, 56, kSingA, CodeAction::CopyEqCurve, 0},
                    CodeCase{3, 57, kSingA, CodeAction::PasteEqCurve, 0},
                    CodeCase{4, 65, kSingA, CodeAction::CopyEqCurve, 0},
                    CodeCase{7, 66, kDanceA, CodeAction::PasteEqCurve, 0},
                    // The Music page has no clipboard; 56 is a limiter code on the outputs.
                    CodeCase{0, 91, kSingA, kIgnore, 0}, CodeCase{0, 92, kSingA, kIgnore, 0},
                    CodeCase{4, 56, kSingA, kStore, 317}, CodeCase{2, 65, kSingA, kIgnore, 0},
                    CodeCase{1, 56, kSingA, kStore,
                             97},  // band 11's gain on Mic CodeCase{8, 0, kSingA, kIgnore, 0},
                    CodeCase{8, 60, kSingA, kIgnore, 0}, CodeCase{9, 33, kSingA, kIgnore, 0},
                    CodeCase{-1, 33, kSingA, kIgnore, 0}, CodeCase{0, -1, kSingA, kIgnore, 0},
                    CodeCase{0, 300, kSingA, kIgnore, 0}));

// One expected ResolveSlot result; for the three fader controls `page` holds the fader index.
struct SlotCase {
    int slot;
    BindingContext context;
    SlotControl control;
    int page;  // the page for PageCode, the fader for the fader controls
    int code;
    int systemType;  // -1: none
};

// Aliases for the two controls the Pages suite uses most.
constexpr SlotControl kNone = SlotControl::None;
constexpr SlotControl kPageCode = SlotControl::PageCode;

class SlotTest : public testing::TestWithParam<SlotCase> {};

TEST_P(SlotTest, AppliesToTheWrittenControl) {
    const SlotCase& c = GetParam();
    // Page and code are compared only for PageCode, and the fader only for the three fader
    // controls. systemType is compared in every case, with an empty optional read as -1.
    const SlotTarget target = ResolveSlot(c.slot, c.context);
    EXPECT_EQ(target.control, c.control);
    if (c.control == SlotControl::PageCode) {
        EXPECT_EQ(target.page, c.page);
        EXPECT_EQ(target.code, c.code);
    } else if (c.control == SlotControl::FaderLevel || c.control == SlotControl::FaderHighMarker ||
               c.control == SlotControl::FaderLowMarker) {
        EXPECT_EQ(target.fader, c.page);
    }
    EXPECT_EQ(target.systemType.value_or(-1), c.systemType);
}

// A bank slot shows only under a mode that selects its bank, and a microphone slot only under its
// microphone. Most slots are therefore checked once where they show and once where they resolve to
// None. Slot 240 shows on the Music page and carries system type 10 in both banks.
INSTANTIATE_TEST_SUITE_P(
    Pages, SlotTest,
    testing::Values(
        // Only the selected bank is shown.
        SlotCase{345, kSingA, kPageCode, 4, 33, -1}, SlotCase{345, kDanceA, kNone, 0, 0, -1},
        SlotCase{553, kDanceB, kPageCode, 4, 33, -1}, SlotCase{553, kSingB, kNone, 0, 0, -1},
        SlotCase{343, kSingA, kPageCode, 4, 3, -1}, SlotCase{551, kDanceA, kPageCode, 4, 3, -1},
        SlotCase{400, kDanceA, kNone, 0, 0, -1}, SlotCase{400, kSingA, kPageCode, 5, 34, -1},
        SlotCase{517, kSingA, kPageCode, 7, 27, -1}, SlotCase{725, kDanceA, kPageCode, 7, 27, -1},
        SlotCase{428, kSingA, kPageCode, 6, 51, -1}, SlotCase{636, kDanceB, kPageCode, 6, 51, -1},
        SlotCase{365, kSingA, kPageCode, 5, 49, -1},
        // MICB's band 2 frequency only while MICB is selected, MICA's only while MICA is.
        SlotCase{120, kSingB, kPageCode, 1, 17, -1}, SlotCase{120, kSingA, kNone, 0, 0, -1},
        SlotCase{60, kDanceA, kPageCode, 1, 17, -1}, SlotCase{60, kDanceB, kNone, 0, 0, -1},
        SlotCase{33, kSingA, kPageCode, 1, 60, -1}, SlotCase{33, kSingB, kNone, 0, 0, -1},
        SlotCase{34, kSingB, kPageCode, 1, 60, -1}, SlotCase{34, kSingA, kNone, 0, 0, -1},
        SlotCase{36, kSingA, kPageCode, 1, 78, -1}, SlotCase{44, kSingB, kPageCode, 1, 78, -1},
        SlotCase{47, kSingB, kPageCode, 1, 81, -1}, SlotCase{39, kSingB, kNone, 0, 0, -1},
        // The shared compressor and feedback eliminator show with either microphone.
        SlotCase{28, kSingA, kPageCode, 1, 82, -1}, SlotCase{28, kSingB, kPageCode, 1, 82, -1},
        SlotCase{32, kDanceB, kPageCode, 1, 73, -1}, SlotCase{253, kSingA, kPageCode, 0, 30, -1},
        SlotCase{252, kSingA, kPageCode, 0, 45, -1}, SlotCase{240, kSingA, kPageCode, 0, 83, 10},
        SlotCase{240, kDanceB, kPageCode, 0, 83, 10}, SlotCase{172, kSingA, kPageCode, 2, 42, -1},
        SlotCase{181, kSingA, kPageCode, 3, 55, -1}, SlotCase{239, kSingA, kPageCode, 3, 24, -1}));

// Fader levels sit at 24 … 27 and are not in fader order (fader 1 is 24, fader 0 is 26). Their
// markers are at 896 … 903, each with its own system type. Some slots carry a system type but no
// control, for example 921 with type 8. Slot 922 gives the mode buttons in any context, and -1 and
// 923 lie outside the map.
INSTANTIATE_TEST_SUITE_P(
    MasterAndSystem, SlotTest,
    testing::Values(SlotCase{26, kSingA, SlotControl::FaderLevel, 0, 0, -1},
                    SlotCase{24, kDanceB, SlotControl::FaderLevel, 1, 0, -1},
                    SlotCase{25, kSingA, SlotControl::FaderLevel, 2, 0, -1},
                    SlotCase{27, kSingA, SlotControl::FaderLevel, 3, 0, -1},
                    SlotCase{896, kSingA, SlotControl::FaderHighMarker, 1, 0, 3},
                    SlotCase{897, kSingA, SlotControl::FaderLowMarker, 1, 0, 2},
                    SlotCase{898, kSingA, SlotControl::FaderHighMarker, 2, 0, 5},
                    SlotCase{899, kSingA, SlotControl::FaderLowMarker, 2, 0, 4},
                    SlotCase{900, kSingA, SlotControl::FaderHighMarker, 0, 0, 1},
                    SlotCase{901, kSingA, SlotControl::FaderLowMarker, 0, 0, 0},
                    SlotCase{902, kSingA, SlotControl::FaderHighMarker, 3, 0, 7},
                    SlotCase{903, kDanceA, SlotControl::FaderLowMarker, 3, 0, 6},
                    SlotCase{905, kSingA, SlotControl::MusicInput, 0, 0, -1},
                    SlotCase{922, kSingA, SlotControl::ModeButtons, 0, 0, -1},
                    SlotCase{922, kDanceB, SlotControl::ModeButtons, 0, 0, -1},
                    SlotCase{921, kSingA, kNone, 0, 0, 8}, SlotCase{916, kSingA, kNone, 0, 0, 9},
                    SlotCase{906, kSingA, kNone, 0, 0, 11}, SlotCase{909, kSingA, kNone, 0, 0, 12},
                    SlotCase{912, kSingA, kNone, 0, 0, 14}, SlotCase{913, kSingA, kNone, 0, 0, 15},
                    SlotCase{914, kDanceB, kNone, 0, 0, 16}, SlotCase{0, kSingA, kNone, 0, 0, -1},
                    SlotCase{904, kSingA, kNone, 0, 0, -1}, SlotCase{915, kSingA, kNone, 0, 0, -1},
                    SlotCase{923, kSingA, kNone, 0, 0, -1}, SlotCase{-1, kSingA, kNone, 0, 0, -1}));

// The slots the main window binds to nothing: the crossover records' gain and Q (except the
// Sub's Q), the Sub's missing microphone effect levels, and the processor's and link's own.
std::set<int> UnboundSlots() {
    // Each Dance entry is the matching Sing entry plus 208: 325 and 533, 416 and 624, 427 and 635,
    // 480 and 688.
    std::set<int> unbound = {
        37, 38, 41, 42, 45, 46, 49, 50, 186, 187, 190, 191, 194, 195, 198, 199, 244, 245, 248, 249,
        // Sing bank: Main, Center, Sub, Rear
        325, 326, 329, 330, 376, 377, 380, 381, 416, 417, 427, 431, 480, 481, 484, 485,
        // Dance bank
        533, 534, 537, 538, 584, 585, 588, 589, 624, 625, 635, 639, 688, 689, 692, 693,
        // The processor's and the link's
        904, 907, 908, 910, 911, 915, 917, 918, 919, 920};
    // The ranges 0 … 23 and 726 … 895 bind nothing in any context. 726 follows the Dance bank's
    // last PEQ slot, 725, and 895 comes just before the first fader marker.
    for (int slot = 0; slot <= 23; ++slot)
        unbound.insert(slot);
    for (int slot = 726; slot <= 895; ++slot)
        unbound.insert(slot);
    return unbound;
}

// A slot counts as bound if any context gives it a control or a system type, so a slot shown in
// only one bank or with only one microphone still counts.
bool BoundInSomeContext(int slot) {
    for (const BindingContext& context : kAllContexts) {
        const SlotTarget target = ResolveSlot(slot, context);
        if (target.control != SlotControl::None || target.systemType) return true;
    }
    return false;
}

// The check runs both ways: a listed slot that some context binds fails, just as an unlisted slot
// that no context binds.
TEST(AddressMapSlots, EverySlotOutsideTheUnboundListIsBound) {
    const std::set<int> unbound = UnboundSlots();
    for (int slot = 0; slot <= 922; ++slot)
        EXPECT_EQ(BoundInSomeContext(slot), !unbound.contains(slot)) << "slot " << slot;
}

// Pasting writes the page's whole PEQ and nothing else.
TEST(AddressMapEqCurves, PasteRangesAreThePagesPeqGroups) {
    struct Case {
        int page;
        BindingContext context;
        int first;
        int last;
    };
    // Each case gives the first and last slot of one page's PEQ, four slots per band; the Main
    // page's 8 bands fill 331 … 362, which is 32 slots.
    const Case cases[] = {
        {2, kSingA, 200, 219},  {3, kDanceB, 220, 239}, {0, kSingA, 250, 309},
        {1, kSingA, 51, 110},   {1, kDanceB, 111, 170}, {4, kSingA, 331, 362},
        {5, kSingA, 382, 413},  {6, kDanceA, 641, 672}, {7, kSingA, 486, 517},
        {7, kDanceA, 694, 725},
    };
    // Comparing whole sets fails on a missing slot, on a slot outside the range, and on two fields
    // sharing a slot, since a shared slot makes the set smaller.
    for (const Case& c : cases) {
        std::set<int> written;
        const int base = PeqBaseSlot(c.page, c.context);
        for (int band = 0; band < PeqBandCount(c.page); ++band)
            for (BandField field : kBandFields)
                written.insert(BandFieldSlot(base, band, field));
        std::set<int> expected;
        for (int slot = c.first; slot <= c.last; ++slot)
            expected.insert(slot);
        EXPECT_EQ(written, expected) << "page " << c.page;
    }
}

TEST(AddressMapEqCurves, BandCountsCodesAndClipboards) {
    // Indexed by page 0 … 8. The Music page has 15 bands but no clipboard, the Mic clipboard is 15
    // wide, and the effect pages' 5 bands sit in an 8-wide clipboard like the outputs' do. Page 8
    // has neither.
    const int bands[] = {15, 15, 5, 5, 8, 8, 8, 8, 0};
    const int clipboard[] = {0, 15, 8, 8, 8, 8, 8, 8, 0};
    for (int page = 0; page <= 8; ++page) {
        EXPECT_EQ(PeqBandCount(page), bands[page]) << page;
        EXPECT_EQ(EqClipboardWidth(page), clipboard[page]) << page;
    }
    // -1 marks a page without PEQ, both for the base slot and for a band field's code.
    EXPECT_EQ(PeqBaseSlot(kSystemPage, kSingA), -1);
    // Mic codes go by fifteens (frequency 15 + band, so band 14's is 29; Q 30 + band; gain 45 +
    // band). Main codes go by tens (band 3's gain is 33, its Q is 23).
    EXPECT_EQ(BandFieldCode(kMicPage, 0, BandField::Q), 30);
    EXPECT_EQ(BandFieldCode(kMicPage, 0, BandField::Gain), 45);
    EXPECT_EQ(BandFieldCode(kMicPage, 14, BandField::Freq), 29);
    EXPECT_EQ(BandFieldCode(kMainPage, 3, BandField::Gain), 33);
    EXPECT_EQ(BandFieldCode(kMainPage, 3, BandField::Q), 23);
    // Columns 5 … 7 of the 8-band clipboard ask an effect page for codes it does not bind.
    EXPECT_EQ(BandFieldCode(kReverbPage, 5, BandField::Type), 5);
    // Column 7's frequency on an effect page is 10 + 7 = 17, and the next check confirms that this
    // code binds nothing on that page.
    EXPECT_EQ(BandFieldCode(kReverbPage, 7, BandField::Freq), 17);
    EXPECT_EQ(ResolvePageCode(kReverbPage, 17, kSingA).action, CodeAction::Ignore);
    EXPECT_EQ(BandFieldCode(kSystemPage, 0, BandField::Type), -1);
}

TEST(AddressMapMaster, FaderSlotsAndValues) {
    struct Case {
        int fader;
        int level, high, low;
    };
    // Each of faders 0 … 3 owns a level slot plus a high and a low marker slot.
    for (const Case& c : {Case{0, 26, 900, 901}, Case{1, 24, 896, 897}, Case{2, 25, 898, 899},
                          Case{3, 27, 902, 903}}) {
        const auto slots = MasterFaderSlotsOf(c.fader);
        ASSERT_TRUE(slots.has_value()) << c.fader;
        EXPECT_EQ(slots->level, c.level);
        EXPECT_EQ(slots->highMarker, c.high);
        EXPECT_EQ(slots->lowMarker, c.low);
    }
    // Faders past 3, and negative indices, have no slots and return an empty optional.
    EXPECT_FALSE(MasterFaderSlotsOf(4).has_value());  // EffectB
    EXPECT_FALSE(MasterFaderSlotsOf(-1).has_value());
    // Reading accepts both 530 and 30 as level 30, and 600 gives 100. Writing level 30 gives 530,
    // and 30.9 gives 530 as well, so the fraction is dropped, not rounded.
    EXPECT_EQ(FaderLevelFromSlot(530), 30);
    EXPECT_EQ(FaderLevelFromSlot(30), 30);
    EXPECT_EQ(FaderLevelFromSlot(600), 100);
    EXPECT_EQ(FaderSlotValue(30.0), 530);
    EXPECT_EQ(FaderSlotValue(30.9), 530);
}

TEST(AddressMapMaster, MusicInputListAndSlotValues) {
    // The list index and the stored value differ: indices 0 … 4 store 1, 2, 3, 5, 6, skipping 4,
    // and each pair must convert both ways.
    const std::pair<int, int> pairs[] = {{0, 1}, {1, 2}, {2, 3}, {3, 5}, {4, 6}};
    for (auto [index, value] : pairs) {
        EXPECT_EQ(MusicInputValueOf(index), value);
        EXPECT_EQ(MusicInputIndexOf(value), index);
    }
    // 0, 4, 7 and 65535 are values no index maps to; -1 and 5 lie outside the five-entry list.
    for (int value : {0, 4, 7, 65535})
        EXPECT_FALSE(MusicInputIndexOf(value).has_value()) << value;
    for (int index : {-1, 5})
        EXPECT_FALSE(MusicInputValueOf(index).has_value()) << index;
}

// Modes 0 and 1 select the Sing bank and modes 2 and 3 the Dance bank, and only 3 is Auto. This is
// why the BandRecords contexts {1, A} and {3, B} land in the same slots as the plain Sing and
// Dance contexts.
TEST(AddressMapMode, BankAndAutoBits) {
    EXPECT_EQ(BankOfMode(0), OutputBank::Sing);
    EXPECT_EQ(BankOfMode(1), OutputBank::Sing);
    EXPECT_EQ(BankOfMode(2), OutputBank::Dance);
    EXPECT_EQ(BankOfMode(3), OutputBank::Dance);
    EXPECT_FALSE(IsAutoMode(2));
    EXPECT_TRUE(IsAutoMode(3));
}

}  // namespace
}  // namespace velto
