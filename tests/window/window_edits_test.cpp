// Undo, redo, A/B compare and scene files on the main window, against the simulated processor,
// through real input: after every undo and redo the processor holds what it held after that
// step, a switch writes exactly the slots where the scenes differ, and a faulty scene file
// changes nothing.

#include <QFile>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/core/address_map.h"
#include "app/core/scene_changes.h"
#include "app/core/scene_file.h"
#include "app/core/scene_parameters.h"
#include "app/main_window_messages.h"
#include "link/frame.h"
#include "pages/core/page_frequencies.h"
#include "pages/eq_page.h"
#include "system/cwin_system.h"
#include "tests/ui/ui_test_support.h"
#include "tests/window/window_fixture.h"

namespace velto::test {
namespace {

constexpr uint8_t kWriteParams = static_cast<uint8_t>(Command::WriteParams);
constexpr int kMusicFader = 0;
constexpr int kMicAFader = 1;

// What the user can see and the processor holds.
struct Shown {
    std::map<int, int32_t> device;  // every slot but the link's own bookkeeping
    std::array<int, 4> faders{};
    std::array<int, 4> highMarkers{};
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* out) {
    *out << "faders";
    for (int f : s.faders)
        *out << ' ' << f;
    *out << ", mode " << s.device.at(kModeBitsSlot) << ", slots 24-27";
    for (int slot = 24; slot <= 27; ++slot)
        *out << ' ' << s.device.at(slot);
}

class WindowEditsTest : public MainWindowFixture {
  protected:
    EditControls& Edits() { return window_->Edits(); }
    EditSession& Session() { return Edits().Session(); }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window_.get(), key, modifiers);
        Drain();
    }
    // Waits until what the last action stored has been written and a reload it caused is
    // done.
    void Settle() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->Modes().ReloadPending(); }, 10000));
        ASSERT_TRUE(AwaitQuietLink());
        ASSERT_TRUE(AwaitFullRead());
    }
    Shown Now() const {
        Shown s;
        const auto values = device_.Values();
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (slot != kKeepAliveSlot && slot != kPresetControlSlot) s.device[slot] = values[slot];
        for (int f = 0; f < 4; ++f) {
            s.faders[f] = window_->Master().Fader(f)->Value();
            s.highMarkers[f] = window_->Master().Fader(f)->HighMarker();
        }
        return s;
    }
    QPoint FaderAt(int fader, int value) const {
        const CEQ_G_2& f = *window_->Master().Fader(fader);
        return QPoint(f.ThumbRect().center().toPoint().x(), static_cast<int>(f.PositionOf(value)));
    }
    // The slots written to the processor since its record was cleared, with their last values.
    std::map<int, int32_t> Written() const {
        std::map<int, int32_t> written;
        for (const sim::ReceivedFrame& frame : device_.ReceivedWith(kWriteParams))
            for (size_t i = 0; i + 4 <= frame.payload.size(); i += 4) {
                const int slot = frame.payload[i] * 256 + frame.payload[i + 1];
                if (slot != kKeepAliveSlot)
                    written[slot] = frame.payload[i + 2] * 256 + frame.payload[i + 3];
            }
        return written;
    }
    // The file the user chooses in the next file dialog.
    void ChooseFile(const QString& path) {
        Edits().Scenes().chooseFile = [this, path](SceneTransfer::Purpose purpose) {
            ++fileDialogs_[purpose];
            return path;
        };
    }
    std::map<SceneTransfer::Purpose, int> fileDialogs_;
    void ClickEdit(EditButton which) { Click(&Edits().Button(which)); }
    QString ScenePath(const char* name) const {
        return settingsDir_.path() + QLatin1Char('/') + QLatin1String(name);
    }
};

// Five steps, each made the way a person makes it, then undone and redone through every
// control that does it: after each undo and redo the processor and the faders are exactly
// where they were after that step.
TEST_F(WindowEditsTest, UndoAndRedoReturnTheProcessorToEachStep) {
    OpenConnected();
    EXPECT_FALSE(Session().CanUndo()) << "the full read is no step";
    EXPECT_FALSE(Edits().Button(kUndoButton).IsEnabledFlag());
    std::vector<Shown> after{Now()};
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"Q three times (a key burst)",
         [&] {
             for (int i = 0; i < 3; ++i)
                 Key(Qt::Key_Q);
         }},
        {"a drag of the Music fader",
         [&] {
             CEQ_G_2* fader = window_->Master().Fader(kMusicFader);
             const int from = fader->Value();
             QTest::mousePress(fader, Qt::LeftButton, Qt::NoModifier, FaderAt(kMusicFader, from));
             for (int v = from - 2; v >= from - 12; v -= 2) {
                 QTest::mouseMove(fader, FaderAt(kMusicFader, v));
                 Drain();
             }
             QTest::mouseRelease(fader, Qt::LeftButton, Qt::NoModifier,
                                 FaderAt(kMusicFader, from - 12));
             Drain();
         }},
        {"a wheel burst on MicA",
         [&] {
             CEQ_G_2* fader = window_->Master().Fader(kMicAFader);
             for (int i = 0; i < 4; ++i) {
                 Wheel(fader, 120, fader->ThumbRect().center().toPoint());
                 Drain();
             }
         }},
        {"Dance", [&] { Click(&window_->WindowButtonAt(kDanceButton)); }},
        {"R", [&] { Key(Qt::Key_R); }},
    };
    for (const Step& step : steps) {
        step.act();
        Settle();
        after.push_back(Now());
        EXPECT_NE(after.back(), after[after.size() - 2]) << step.what << " changed nothing";
        EXPECT_EQ(Session().History().UndoCount(), after.size() - 1) << step.what;
    }
    ASSERT_EQ(after.back().device.at(kModeBitsSlot), kDanceModeBit);

    // Undo all five, by the shortcut and the button in turn.
    for (size_t k = after.size() - 1; k > 0; --k) {
        if (k % 2)
            Key(Qt::Key_Z, Qt::ControlModifier);
        else
            ClickEdit(kUndoButton);
        Settle();
        EXPECT_EQ(Now(), after[k - 1]) << "undoing step " << k;
    }
    EXPECT_FALSE(Session().CanUndo());
    EXPECT_FALSE(Edits().Button(kUndoButton).IsEnabledFlag());
    Key(Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Now(), after[0]) << "nothing left to undo";

    // Redo all five: Ctrl+Shift+Z, Ctrl+Y and the button.
    for (size_t k = 1; k < after.size(); ++k) {
        switch (k % 3) {
            case 0:
                Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            case 1:
                Key(Qt::Key_Y, Qt::ControlModifier);
                break;
            default:
                ClickEdit(kRedoButton);
                break;
        }
        Settle();
        EXPECT_EQ(Now(), after[k]) << "redoing step " << k;
    }
    EXPECT_FALSE(Session().CanRedo());

    // Two undone, then a new step: the undone ones are gone for good.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Now(), after[3]);
    Key(Qt::Key_E);
    Settle();
    EXPECT_FALSE(Session().CanRedo());
    EXPECT_FALSE(Edits().Button(kRedoButton).IsEnabledFlag());
    const Shown withE = Now();
    Key(Qt::Key_Y, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Now(), withE);
}

// On a page: a wheel burst on one band and "REST" over every band are one step each.
TEST_F(WindowEditsTest, APagesWheelBurstAndRestAreOneStepEach) {
    constexpr int kMusicPeq = 250;
    // Bands the page shows exactly, so that what it shows can be compared with the processor.
    for (int k = 0; k < 15; ++k) {
        device_.SetValue(BandFieldSlot(kMusicPeq, k, BandField::Type), 0);
        device_.SetValue(BandFieldSlot(kMusicPeq, k, BandField::Freq), TableFreqCode(20 + 10 * k));
        device_.SetValue(BandFieldSlot(kMusicPeq, k, BandField::Gain), 450 + 7 * k);
        device_.SetValue(BandFieldSlot(kMusicPeq, k, BandField::Q), 150);
    }
    OpenConnected();
    auto& music = *static_cast<EqPage*>(window_->PageAt(kMusicPage));
    auto expectPageShowsDevice = [&](const char* when) {
        for (int k = 0; k < 15; ++k)
            for (const BandField field : kBandFields)
                EXPECT_EQ(music.GetCodeValue(BandFieldCode(kMusicPage, k, field)),
                          device_.Value(BandFieldSlot(kMusicPeq, k, field)))
                    << when << ": band " << k;
    };
    Click(&window_->TabAt(kMusicPage));
    ASSERT_TRUE(music.isVisible());
    std::vector<Shown> after{Now()};
    CEQ_Kel0* band = music.Editor(2);
    for (int i = 0; i < 3; ++i) {
        Wheel(band, 120, band->ThumbRect().center().toPoint());
        Drain();
    }
    Settle();
    after.push_back(Now());
    EXPECT_EQ(Session().History().UndoCount(), 1u);
    Click(music.Button(EqPage::kRestButton));
    Settle();
    after.push_back(Now());
    EXPECT_EQ(Session().History().UndoCount(), 2u);
    size_t restChanged = 0;
    for (const auto& [slot, value] : after[2].device)
        restChanged += value != after[1].device.at(slot) ? 1 : 0;
    EXPECT_GT(restChanged, 10u) << "REST changes every band";

    for (size_t k = after.size() - 1; k > 0; --k) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(Now(), after[k - 1]) << "undoing step " << k;
        expectPageShowsDevice("undone");
    }
    for (size_t k = 1; k < after.size(); ++k) {
        Key(Qt::Key_Y, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(Now(), after[k]) << "redoing step " << k;
        expectPageShowsDevice("redone");
    }
}

// The System page's Max and Start sliders are the master faders' markers too: undoing a slider
// step puts both back.  Arrow keys held on one slider are one step; on the next, another.
TEST_F(WindowEditsTest, TheSystemPagesSlidersAreUndoneOnTheSliderAndTheMarkers) {
    OpenConnected();  // MicA's markers at 5 and 90
    Click(&window_->TabAt(kSystemPage));
    CWinSystem& system = *window_->SystemPage();
    std::vector<Shown> after{Now()};
    std::vector<std::array<double, 2>> sliders{
        {system.Slider(2)->Value(), system.Slider(3)->Value()}};
    const std::pair<int, int> moves[] = {{3, -20}, {2, 15}};  // MicA Max 90 → 70, Start 5 → 20
    for (const auto& [slider, count] : moves) {
        system.Slider(slider)->setFocus();
        for (int i = 0; i < std::abs(count); ++i)
            QTest::keyClick(system.Slider(slider), count > 0 ? Qt::Key_Right : Qt::Key_Left);
        Settle();
        after.push_back(Now());
        sliders.push_back({system.Slider(2)->Value(), system.Slider(3)->Value()});
    }
    ASSERT_EQ(Session().History().UndoCount(), 2u);
    ASSERT_EQ(after[2].highMarkers[kMicAFader], 70);
    ASSERT_EQ(after[2].device.at(897), 20);
    for (size_t k = after.size() - 1; k > 0; --k) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(Now(), after[k - 1]) << "undoing step " << k;
        EXPECT_EQ((std::array<double, 2>{system.Slider(2)->Value(), system.Slider(3)->Value()}),
                  sliders[k - 1]);
    }
}

TEST_F(WindowEditsTest, ARecallForgetsTheStepsAndProcessorValuesAreNoSteps) {
    OpenConnected();
    Key(Qt::Key_Q);
    Settle();
    ASSERT_TRUE(Session().CanUndo());
    const size_t dumps = device_.ReceivedWith(static_cast<uint8_t>(Command::DumpAll)).size();
    device_.SetValue(27, 540);  // what the recall brings: only the full read shows it
    ASSERT_TRUE(window_->Link().State().RaiseRecall(2));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return device_.ReceivedWith(static_cast<uint8_t>(Command::DumpAll)).size() > dumps; },
        10000));
    Settle();
    EXPECT_FALSE(Session().CanUndo());
    EXPECT_FALSE(Edits().Button(kUndoButton).IsEnabledFlag());
    const Shown recalled = Now();
    Key(Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Now(), recalled);
}

TEST_F(WindowEditsTest, ASwitchWritesExactlyTheSlotsWhereTheScenesDiffer) {
    OpenConnected();
    const Shown a = Now();
    EXPECT_EQ(Edits().Button(kSceneAButton).GetState(), kToggleOn);
    EXPECT_EQ(Edits().Button(kSceneBButton).GetState(), kToggleOff);

    device_.ClearReceived();
    ClickEdit(kSceneBButton);
    Settle();
    EXPECT_TRUE(Written().empty()) << "B starts as a copy of A";
    EXPECT_EQ(Edits().Button(kSceneAButton).GetState(), kToggleOff);
    EXPECT_EQ(Edits().Button(kSceneBButton).GetState(), kToggleOn);

    // B: Music up, MicA up twice.
    Key(Qt::Key_Q);
    Key(Qt::Key_W);
    Key(Qt::Key_W);
    Settle();
    const Shown b = Now();

    device_.ClearReceived();
    ClickEdit(kSceneAButton);
    Settle();
    EXPECT_EQ(Written(), (std::map<int, int32_t>{{24, a.device.at(24)}, {26, a.device.at(26)}}));
    EXPECT_EQ(Now(), a);

    // A: Effect up; B still has A's Effect.
    Key(Qt::Key_R);
    Settle();
    device_.ClearReceived();
    ClickEdit(kSceneBButton);
    Settle();
    EXPECT_EQ(Written(), (std::map<int, int32_t>{
                             {24, b.device.at(24)}, {26, b.device.at(26)}, {27, a.device.at(27)}}));
    EXPECT_EQ(Now(), b);

    // Each scene undoes its own steps: B's MicA, never A's Effect.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(device_.Value(24), a.device.at(24));
    EXPECT_EQ(device_.Value(26), b.device.at(26));
    EXPECT_EQ(device_.Value(27), a.device.at(27));

    // A click on the live scene's button keeps it and writes nothing.
    device_.ClearReceived();
    ClickEdit(kSceneBButton);
    Settle();
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(Edits().Button(kSceneBButton).GetState(), kToggleOn);
    EXPECT_EQ(Session().ActiveScene(), AbCompare::Scene::B);
}

class WindowSceneFileTest : public WindowEditsTest {
  protected:
    // Exports through the button and the file dialog; returns the file's JSON.
    nlohmann::ordered_json Export(const QString& path) {
        ChooseFile(path);
        ClickEdit(kExportButton);
        std::ifstream in(path.toStdString());
        EXPECT_TRUE(in.good()) << path.toStdString();
        return nlohmann::ordered_json::parse(in, nullptr, false);
    }
    void Save(const nlohmann::ordered_json& scene, const QString& path) {
        std::ofstream(path.toStdString()) << scene.dump(2);
    }
    static std::string KeyOf(int slot) { return SceneParameterOf(slot).key; }
};

TEST_F(WindowSceneFileTest, AnEditedExportImportedThroughTheWindowReachesTheProcessor) {
    device_.SetValue(kModeBitsSlot, 0);
    OpenConnected();
    Key(Qt::Key_Q);
    Settle();
    const QString path = ScenePath("room.json");
    nlohmann::ordered_json scene = Export(path);
    ASSERT_FALSE(scene.is_discarded());
    {
        const SceneRead exported = ReadSceneFile(path.toStdString());
        ASSERT_TRUE(exported.errors.empty());
        const auto values = device_.Values();
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (SceneCarriesSlot(slot) && slot != kKeepAliveSlot && slot != kPresetControlSlot) {
                EXPECT_EQ(exported.scene.slots[slot], values[slot]) << "slot " << slot;
            }
        }
    }

    // Both output banks changed by their raw values, so that the import has many slots to
    // write before the new mode may reload them.
    for (int slot = 310; slot <= 725; ++slot) {
        if (!KeyOf(slot).empty()) scene["values"].erase(KeyOf(slot));
        scene["slots"][slot] = (scene["slots"][slot].get<int>() + 1) % 65536;
    }
    scene["values"][KeyOf(264)] = -3.0;  // Music band 4 gain
    scene["values"][KeyOf(24)] = 40;     // MicA's volume
    scene["values"]["mode"] = "dance";
    Save(scene, ScenePath("edited.json"));
    const SceneRead edited = ReadSceneFile(ScenePath("edited.json").toStdString());
    ASSERT_TRUE(edited.errors.empty()) << edited.errors.front();
    ASSERT_EQ(edited.scene.slots[264], 470);

    ChooseFile(ScenePath("edited.json"));
    ClickEdit(kImportButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Session().ModeHeld(); }, 10000));
    Settle();
    const auto values = device_.Values();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (SceneWritesSlot(slot)) {
            EXPECT_EQ(values[slot], edited.scene.slots[slot]) << "slot " << slot;
        }
    }
    EXPECT_EQ(values[kModeBitsSlot], kDanceModeBit);
    EXPECT_EQ(window_->Master().Fader(kMicAFader)->Value(), 40);
    EXPECT_FALSE(Session().CanUndo()) << "an import replaces the settings, as a recall does";
    EXPECT_EQ(fileDialogs_,
              (std::map<SceneTransfer::Purpose, int>{{SceneTransfer::Purpose::Save, 1},
                                                     {SceneTransfer::Purpose::Open, 1}}));
}

TEST_F(WindowSceneFileTest, AFaultySceneIsRefusedWithItsFaultsAndChangesNothing) {
    OpenConnected();
    Key(Qt::Key_Q);
    Settle();
    nlohmann::ordered_json scene = Export(ScenePath("room.json"));
    ASSERT_FALSE(scene.is_discarded());
    struct Case {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> spoil;
        const char* fault;
    };
    const Case cases[] = {
        {"unknown name", [](nlohmann::ordered_json& s) { s["values"]["music.peq[3].gain"] = -3.0; },
         "unknown name \"music.peq[3].gain\""},
        {"out of range", [&](nlohmann::ordered_json& s) { s["values"][KeyOf(264)] = 40; },
         "is not a number from -24 to 12"},
        {"not a scene", [](nlohmann::ordered_json& s) { s = nlohmann::ordered_json::array(); }, ""},
    };
    for (const Case& c : cases) {
        nlohmann::ordered_json spoilt = scene;
        spoilt["values"][KeyOf(24)] = 40;  // a sound change beside the fault
        c.spoil(spoilt);
        Save(spoilt, ScenePath("spoilt.json"));
        const Shown before = Now();
        device_.ClearReceived();
        BoxSeen seen;
        AnswerNextBox(seen, QStringLiteral("OK"));
        ChooseFile(ScenePath("spoilt.json"));
        ClickEdit(kImportButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen.count == 1; }, 5000)) << c.what;
        Settle();
        EXPECT_TRUE(seen.text.startsWith(
            QStringLiteral("The scene was not imported; nothing was changed:\n")))
            << c.what << ": " << seen.text.toStdString();
        EXPECT_TRUE(seen.text.contains(QString::fromUtf8(c.fault))) << seen.text.toStdString();
        EXPECT_EQ(seen.title, QStringLiteral("Import scene"));
        EXPECT_EQ(Now(), before) << c.what;
        EXPECT_TRUE(Written().empty()) << c.what;
        EXPECT_TRUE(Session().CanUndo()) << c.what << ": the steps are kept";
    }

    // A file that is not there at all.
    BoxSeen seen;
    AnswerNextBox(seen, QStringLiteral("OK"));
    EXPECT_FALSE(Edits().Scenes().ImportFrom(ScenePath("missing.json")));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("no such file"))) << seen.text.toStdString();
}

}  // namespace
}  // namespace velto::test
