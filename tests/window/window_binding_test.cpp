// The pages hosted by the main window against the simulated processor, through real input:
// after a full read every bound control shows the processor's value, the user's actions write
// exactly their slots, a recall and a change of bank show on the pages, the EQ clipboard
// carries a curve from Reverb to Rear, Auto mode locks the Output pages, and a change of
// language on the System page re-texts every page.

#include <QAbstractItemView>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "app/core/address_map.h"
#include "app/core/language.h"
#include "app/core/text_vocabulary.h"
#include "app/main_window_messages.h"
#include "controls/cea_kel2.h"
#include "controls/ceq_kel0.h"
#include "controls/ckel_scope.h"
#include "controls/core/peq_types.h"
#include "link/frame.h"
#include "pages/core/page_frequencies.h"
#include "pages/cwin_effect.h"
#include "pages/cwin_in.h"
#include "pages/cwin_out.h"
#include "tests/ui/ui_test_support.h"
#include "tests/window/window_fixture.h"

namespace velto::test {
namespace {

constexpr uint8_t kDumpAll = static_cast<uint8_t>(Command::DumpAll);

// A slot shown on a page control.
struct ShownSlot {
    int slot;
    int page;
    int code;
};

std::vector<ShownSlot> SlotsShownOnPages(const BindingContext& context) {
    std::vector<ShownSlot> shown;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotTarget target = ResolveSlot(slot, context);
        if (target.control == SlotControl::PageCode)
            shown.push_back({slot, target.page, target.code});
    }
    return shown;
}

bool IsDanceSlot(int slot) {
    return slot >= 518 && slot <= 725;
}

class WindowBindingTest : public MainWindowFixture {
  protected:
    EqPage& Eq(int page) { return *static_cast<EqPage*>(window_->PageAt(page)); }
    CWinIn& Mic() { return *static_cast<CWinIn*>(window_->PageAt(kMicPage)); }

    void ShowPage(int page) {
        Click(&window_->TabAt(page));
        ASSERT_TRUE(window_->PageAt(page)->isVisible());
    }
    void SelectMicB() {
        ShowPage(kMicPage);
        Click(Mic().Button(CWinIn::kMicBButton));
        ASSERT_TRUE(Mic().MicBSelected());
    }
    size_t Dumps() const { return device_.ReceivedWith(kDumpAll).size(); }
    // A click on a mode button, then the reload that follows it.
    void ClickModeAndAwaitReload(int button) {
        const size_t before = Dumps();
        Click(&window_->WindowButtonAt(button));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Dumps() > before; }, 10000));
        ASSERT_TRUE(AwaitFullRead());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->Modes().ReloadPending(); }));
    }
    // The controls of `shown` show the simulator's values.
    void ExpectPagesShow(const std::vector<ShownSlot>& shown) {
        int checked = 0;
        for (const ShownSlot& s : shown) {
            EXPECT_EQ(window_->PageAt(s.page)->GetCodeValue(s.code), device_.Value(s.slot))
                << "slot " << s.slot << " page " << s.page << " code " << s.code;
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
    // The value each shown slot's control makes of the simulator's (random) value becomes the
    // simulator's value, so that every control can show it exactly.
    void TakeWhatThePagesShow(const std::vector<ShownSlot>& shown) {
        for (const ShownSlot& s : shown)
            device_.SetValue(s.slot, window_->PageAt(s.page)->GetCodeValue(s.code));
    }
    // Right click on an EQ page's response display, then "Copy" or "Paste" in its menu.
    void ChooseFromDisplayMenu(int page, bool paste) {
        CKel_Scope* display = Eq(page).Display();
        QTest::mouseClick(display, Qt::RightButton, Qt::NoModifier, QPoint(300, 60));
        const IntRect item = paste ? display->Popup().PasteRect() : display->Popup().CopyRect();
        QTest::mouseClick(display, Qt::LeftButton, Qt::NoModifier,
                          QPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2));
        Drain();
    }
    // One wheel step up on band k's editor: its gain rises by 0.1 dB.
    void RaiseBandGain(int page, int band) {
        CEQ_Kel0* editor = Eq(page).Editor(band);
        Wheel(editor, 120, editor->ThumbRect().center().toPoint());
        Drain();
    }
    // A curve of five bands an Effect and an Output page both take as it is.
    void SetReverbCurve() {
        const int types[] = {kPeakingType, kHighShelfType, kLowShelfType, kPeakingType, 1};
        const int qs[] = {150, 100, 200, 300, 250};
        for (int k = 0; k < 5; ++k) {
            device_.SetValue(220 + 4 * k, types[k]);
            device_.SetValue(221 + 4 * k, TableFreqCode(30 + 40 * k));
            device_.SetValue(222 + 4 * k, 430 + 30 * k);
            device_.SetValue(223 + 4 * k, qs[k]);
        }
    }
};

// Every control bound to a slot shows the slot's value after the full read: the Sing bank and
// MICA first, then MICB, then, after "Dance", the Dance bank.
TEST_F(WindowBindingTest, AfterTheFullReadEveryBoundControlShowsTheProcessorsValue) {
    const BindingContext sing{0, Microphone::A};
    const BindingContext micB{0, Microphone::B};
    const BindingContext dance{kDanceModeBit, Microphone::A};
    // The simulator's values are random words; first let the pages say how they show them.
    OpenConnected();
    TakeWhatThePagesShow(SlotsShownOnPages(sing));
    SelectMicB();
    TakeWhatThePagesShow(SlotsShownOnPages(micB));
    ClickModeAndAwaitReload(kDanceButton);
    TakeWhatThePagesShow(SlotsShownOnPages(dance));
    window_.reset();
    Drain();
    device_.SetValue(kModeBitsSlot, 0);

    // A new window reads them: every bound control shows exactly the simulator's value.
    OpenConnected();
    ExpectPagesShow(SlotsShownOnPages(sing));
    SelectMicB();
    ExpectPagesShow(SlotsShownOnPages(micB));
    ClickModeAndAwaitReload(kDanceButton);
    const std::vector<ShownSlot> danceSlots = SlotsShownOnPages(dance);
    ExpectPagesShow(danceSlots);
    // The Dance bank's values differ from the Sing bank's, so the pages did change.
    int inDanceBank = 0;
    int differing = 0;
    for (const ShownSlot& s : danceSlots) {
        if (!IsDanceSlot(s.slot)) continue;
        ++inDanceBank;
        if (device_.Value(s.slot) != device_.Value(s.slot - kOutputBankStride)) ++differing;
    }
    EXPECT_GT(differing, inDanceBank / 2);
}

TEST_F(WindowBindingTest, UserActionsOnThePagesWriteExactlyTheirSlots) {
    device_.SetValue(345, 500);  // Main band 3 gain, Sing
    device_.SetValue(553, 500);  // and Dance
    device_.SetValue(33, 1);     // MICA's EQ on
    device_.SetValue(34, 1);     // MICB's EQ on
    device_.SetValue(896, 30);   // MicA's maximum
    OpenConnected();
    CEQ_G_2& micA = *window_->Master().Fader(1);
    struct Action {
        const char* what;
        std::function<void()> act;
        std::map<int, int32_t> written;
    };
    const Action actions[] = {
        {"Main band 3 gain in the Sing bank",
         [&] {
             ShowPage(kMainPage);
             RaiseBandGain(kMainPage, 3);
         },
         {{345, 501}}},
        {"EQ PASS on MICB",
         [&] {
             SelectMicB();
             Click(Mic().Button(EqPage::kEqPassButton));
         },
         {{34, 0}}},
        {"Q raises Music", [&] { QTest::keyClick(window_.get(), Qt::Key_Q); }, {{26, 547}}},
        {"the music input list: BT",
         [&] {
             CKel_ComboBox& list = window_->MusicInput();
             list.showPopup();
             QAbstractItemView* view = list.view();
             const QRect item = view->visualRect(view->model()->index(3, 0));
             QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
         },
         {{kMusicInputSlot, 5}}},
        {"the MicA fader dragged to the top, above its maximum of 30",
         [&] {
             const QPoint thumb = micA.ThumbRect().center().toPoint();
             QTest::mousePress(&micA, Qt::LeftButton, Qt::NoModifier, thumb);
             QTest::mouseMove(&micA, QPoint(thumb.x(), thumb.y() / 2));
             QTest::mouseMove(&micA, QPoint(thumb.x(), 0));
             QTest::mouseRelease(&micA, Qt::LeftButton, Qt::NoModifier, QPoint(thumb.x(), 0));
         },
         {{24, 530}}},
        {"Dance: the mode slot",
         [&] { ClickModeAndAwaitReload(kDanceButton); },
         {{kModeBitsSlot, kDanceModeBit}}},
        {"Main band 3 gain in the Dance bank",
         [&] {
             ShowPage(kMainPage);
             RaiseBandGain(kMainPage, 3);
         },
         {{553, 501}}},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.what);
        const auto before = device_.Values();
        action.act();
        Drain();
        ASSERT_TRUE(AwaitQuietLink());
        EXPECT_EQ(ChangedSlots(before), action.written);
    }
    EXPECT_EQ(micA.Value(), 30);
    EXPECT_EQ(window_->MusicInput().GetCurSel(), 3);
}

TEST_F(WindowBindingTest, ARecallShowsThePresetsValuesOnThePages) {
    // Preset 3 holds these; the processor runs with others.
    const std::map<int, int32_t> preset = {{345, 520}, {264, 560}, {26, 560}};
    const std::map<int, int32_t> running = {{345, 470}, {264, 440}, {26, 520}};
    for (const auto& [slot, value] : preset)
        device_.SetValue(slot, value);
    OpenConnected();
    BoxSeen saved;
    AnswerNextBox(saved, QStringLiteral("OK"));
    ASSERT_TRUE(window_->Link().State().RaiseSavePreset(3, PresetName{}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.count == 1; }));
    ASSERT_EQ(device_.GetPreset(3).values[345], 520);
    for (const auto& [slot, value] : running)
        device_.SetValue(slot, value);
    window_->Link().State().Raise(kRequestReload);
    ASSERT_TRUE(AwaitFullRead());
    EXPECT_EQ(Eq(kMainPage).GetCodeValue(33), 470);
    EXPECT_EQ(window_->Master().Fader(0)->Value(), 20);

    // Recall through the System page.
    ShowPage(kSystemPage);
    auto* presets = window_->SystemPage()->findChild<CKel_ComboBox*>(QStringLiteral("presets"));
    ASSERT_NE(presets, nullptr);
    presets->showPopup();
    QAbstractItemView* view = presets->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(2, 0)).center());
    Drain();
    Click(window_->SystemPage()->SkinnedButton(CWinSystem::kRecall));
    ASSERT_TRUE(QTest::qWaitFor([&] { return device_.CurrentMode() == 3; }));
    ASSERT_TRUE(AwaitFullRead());
    EXPECT_EQ(Eq(kMainPage).GetCodeValue(33), 520);   // band 3 gain
    EXPECT_EQ(Eq(kMusicPage).GetCodeValue(48), 560);  // band 3 gain
    EXPECT_EQ(window_->Master().Fader(0)->Value(), 60);
}

// Copy on Reverb, paste on Rear: the Rear bank's PEQ slots and nothing else change; bands 1 … 5
// take the Reverb curve, bands 6 … 8 go flat (0 dB) and keep their type, frequency and Q.
TEST_F(WindowBindingTest, CopyOnReverbPasteOnRearWritesExactlyTheRearCurve) {
    SetReverbCurve();
    OpenConnected();
    BoxSeen empty;
    AnswerNextBox(empty, QStringLiteral("OK"));
    ShowPage(kRearPage);
    const auto untouched = device_.Values();
    ChooseFromDisplayMenu(kRearPage, true);  // nothing copied yet
    ASSERT_TRUE(QTest::qWaitFor([&] { return empty.count == 1; }));
    EXPECT_EQ(empty.text, QStringLiteral("No duplicate content!"));
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_TRUE(ChangedSlots(untouched).empty());

    ShowPage(kReverbPage);
    ChooseFromDisplayMenu(kReverbPage, false);
    ShowPage(kRearPage);
    const auto before = device_.Values();
    ChooseFromDisplayMenu(kRearPage, true);
    ASSERT_TRUE(AwaitQuietLink());

    constexpr int kRearPeq = 486;
    for (const auto& [slot, value] : ChangedSlots(before)) {
        EXPECT_GE(slot, kRearPeq) << slot;
        EXPECT_LE(slot, kRearPeq + 31) << slot;
    }
    EqPage& rear = Eq(kRearPage);
    for (int k = 0; k < 8; ++k) {
        for (const BandField field : kBandFields) {
            const int slot = BandFieldSlot(kRearPeq, k, field);
            if (k >= 5 && field != BandField::Gain) {
                EXPECT_EQ(device_.Value(slot), before[slot]) << slot;  // not written
                continue;
            }
            EXPECT_EQ(device_.Value(slot), rear.GetCodeValue(BandFieldCode(kRearPage, k, field)))
                << slot;
            if (k < 5) {
                EXPECT_EQ(device_.Value(slot), device_.Value(slot - kRearPeq + 220)) << slot;
            } else {
                EXPECT_EQ(device_.Value(slot), 500) << slot;
            }
        }
    }
}

TEST_F(WindowBindingTest, AutoDisablesTheOutputPagesAndTheModeButtons) {
    OpenConnected();
    ClickModeAndAwaitReload(kAutoHandButton);
    for (int page = kMainPage; page <= kRearPage; ++page) {
        ShowPage(page);
        EXPECT_FALSE(window_->PageAt(page)->isEnabled()) << page;
    }
    for (const int page : {kMusicPage, kMicPage, kEchoPage, kReverbPage, kSystemPage})
        EXPECT_TRUE(window_->PageAt(page)->isEnabled()) << page;
    EXPECT_FALSE(window_->WindowButtonAt(kSingButton).IsEnabledFlag());
    EXPECT_FALSE(window_->WindowButtonAt(kDanceButton).IsEnabledFlag());

    // A wheel on a disabled page's band editor writes nothing.
    ShowPage(kMainPage);
    const auto before = device_.Values();
    RaiseBandGain(kMainPage, 3);
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_TRUE(ChangedSlots(before).empty());
}

// A Max slider on the System page moved below its fader's level holds the fader there; the
// volume slot follows with the fader's next move.
TEST_F(WindowBindingTest, ALowerMaximumOnTheSystemPageHoldsItsFader) {
    OpenConnected();  // Music at 46, its maximum at 90
    ShowPage(kSystemPage);
    CEA_Kel2* musicMax = window_->SystemPage()->Slider(1);
    const auto before = device_.Values();
    musicMax->setFocus();
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(musicMax, Qt::Key_Left);
    Drain();
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_EQ(ChangedSlots(before), (std::map<int, int32_t>{{900, 40}}));
    EXPECT_EQ(window_->Master().Fader(0)->Value(), 40);
    EXPECT_EQ(window_->Master().ValueLabel(0)->Text().trimmed(), QStringLiteral("40%"));

    const auto held = device_.Values();
    QTest::keyClick(window_.get(), Qt::Key_Q);
    Drain();
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_EQ(ChangedSlots(held), (std::map<int, int32_t>{{26, 540}}));
    EXPECT_EQ(window_->Master().Fader(0)->Value(), 40);

    // A new start volume survives the fader's next move too.
    CEA_Kel2* musicStart = window_->SystemPage()->Slider(0);
    musicStart->setFocus();
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(musicStart, Qt::Key_Right);
    Drain();
    ASSERT_TRUE(AwaitQuietLink());
    const auto started = device_.Values();
    QTest::keyClick(window_.get(), Qt::Key_A);
    Drain();
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_EQ(ChangedSlots(started), (std::map<int, int32_t>{{26, 539}}));
    EXPECT_EQ(device_.Value(901), 15);
    EXPECT_EQ(window_->Master().Fader(0)->LowMarker(), 15);
}

// ---- Language ----

// English stems of the texts that read differently in Simplified Chinese: a text in the
// window that starts with one of them was not re-texted.
std::vector<QString> EnglishOnlyStems() {
    std::vector<QString> stems;
    auto add = [&](const auto& all) {
        for (const TextTriple* text : all) {
            if (text->english == text->simplified) continue;
            const std::string english(text->english.substr(0, text->english.find('%')));
            const QString stem = QString::fromStdString(english).trimmed();
            if (stem.size() >= 3) stems.push_back(stem);
        }
    };
    add(texts::main_window::kAll);
    add(texts::pages::kAll);
    add(texts::system_page::kAll);
    return stems;
}

// Every text a page shows on its labels, buttons and knobs.
QStringList TextsOf(QWidget* page) {
    QStringList shown;
    for (const Ckel_CStatic* label : page->findChildren<Ckel_CStatic*>())
        shown << label->Text();
    for (const CGDI_Button* button : page->findChildren<CGDI_Button*>())
        shown << button->WindowText();
    for (const CEA_Kel2* knob : page->findChildren<CEA_Kel2*>())
        shown << knob->Text();
    return shown;
}

QStringList EnglishTextsOf(QWidget* page) {
    static const std::vector<QString> stems = EnglishOnlyStems();
    QStringList english;
    for (const QString& text : TextsOf(page))
        for (const QString& stem : stems)
            if (text.trimmed().startsWith(stem)) english << text;
    return english;
}

TEST_F(WindowBindingTest, ChoosingALanguageOnTheSystemPageRetextsEveryPage) {
    OpenConnected(2);
    for (int page = 0; page < kTabCount; ++page)
        EXPECT_FALSE(EnglishTextsOf(window_->PageAt(page)).isEmpty()) << page;

    ShowPage(kSystemPage);
    auto* languages = window_->SystemPage()->findChild<CKel_ComboBox*>(QStringLiteral("languages"));
    ASSERT_NE(languages, nullptr);
    languages->showPopup();
    QAbstractItemView* view = languages->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(0, 0)).center());
    Drain();
    ASSERT_EQ(LanguageIndex(), 0);

    for (int page = 0; page < kTabCount; ++page)
        EXPECT_EQ(EnglishTextsOf(window_->PageAt(page)), QStringList()) << page;
    EXPECT_EQ(EnglishTextsOf(window_.get()), QStringList());
    EXPECT_EQ(window_->TabAt(kMainPage).WindowText(), QStringLiteral("主输出"));
    auto* main = static_cast<CWinOut*>(window_->PageAt(kMainPage));
    EXPECT_EQ(main->Button(CWinOut::kLeftMuteButton)->WindowText(), QStringLiteral("左声道静音"));
}

}  // namespace
}  // namespace velto::test
