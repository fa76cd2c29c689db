// Room EQ files on the main window against the simulated processor, through real input: the
// page's "Import EQ file…" button and a file dropped on its response display open the preview;
// OK writes exactly what the import puts on the page, in the bank or for the microphone the
// window shows, as one undo step; Cancel and a refused file write nothing.  The preview in the
// three languages is saved as a picture for a person to judge.

#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QUrl>
#include <fstream>

#include "app/core/address_map.h"
#include "link/param_table.h"
#include "pages/cwin_in.h"
#include "pages/eq_import/core/eq_import.h"
#include "pages/eq_import/eq_curve_view.h"
#include "pages/eq_import/eq_import_dialog.h"
#include "pages/eq_page.h"
#include "tests/eq_import/eq_file_samples.h"
#include "tests/window/window_fixture.h"

namespace velto::test {
namespace {

using Slots = std::map<int, int32_t>;

class EqWindowTest : public MainWindowFixture {
  protected:
    EqPage& Page(int page) { return *static_cast<EqPage*>(window_->PageAt(page)); }

    QString WriteFile(const QString& name, const std::string& text) {
        const QString path = settingsDir_.path() + QLatin1Char('/') + name;
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        return path;
    }

    // What the import of `text` changes on the device: it starts from what the page shows and
    // writes the controls whose values it changes, to the slots of the page as the window
    // shows it (the bank, the microphone).
    Slots Expected(const std::string& text, int page, const BindingContext& context) {
        const EqPageRanges& ranges = *EqPageRangesOf(page);
        auto slotOf = [&](int code) { return ResolvePageCode(page, code, context).slot; };
        auto shown = [&](int code) { return Page(page).GetCodeValue(code); };
        const EqImportResult result =
            ImportEqFile(*ReadEqFile(text).file, ranges, ReadPageEq(ranges, shown));
        Slots expected;
        for (const CodeValue& v : ImportCodeValues(ranges, result))
            if (shown(v.code) != v.value && device_.Value(slotOf(v.code)) != v.value)
                expected[slotOf(v.code)] = v.value;
        return expected;
    }

    // Once the preview opens: hand it to `look`, then press OK (or Cancel).
    void AnswerPreview(bool ok, std::function<void(EqImportDialog&)> look = {}) {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [this, timer, ok, look] {
            auto* dialog = qobject_cast<EqImportDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            timer->stop();
            timer->deleteLater();
            ++previews_;
            if (look) look(*dialog);
            dialog->Buttons().button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        timer->start(10);
        boxWatchers_.emplace_back(timer);
    }

    void ShowPage(int page) {
        Click(&window_->TabAt(page));
        ASSERT_TRUE(Page(page).isVisible());
    }

    int previews_ = 0;
};

TEST_F(EqWindowTest, TheButtonsImportIsOneUndoStepOfExactlyItsSlots) {
    OpenConnected();
    const std::string text = test::AutoEqTenFilters();
    const QString path = WriteFile(QStringLiteral("autoeq.txt"), text);
    const auto before = device_.Values();
    const Slots expected = Expected(text, kMainPage, window_->Binding().Context());
    ASSERT_FALSE(expected.empty());

    ShowPage(kMainPage);
    window_->EqImport().chooseFile = [&] { return path; };
    int rows = 0;
    AnswerPreview(true, [&](EqImportDialog& dialog) { rows = dialog.Report().rowCount(); });
    Click(Page(kMainPage).ImportButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return previews_ == 1; }, 5000));
    // Eight bands, two crossovers, two filters merged into the fit, the preamp.
    EXPECT_EQ(rows, 8 + 2 + 2 + 1);
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_EQ(ChangedSlots(before), expected);
    // The page shows what the device holds.
    for (const auto& [slot, value] : expected) {
        const SlotTarget target = ResolveSlot(slot, window_->Binding().Context());
        EXPECT_EQ(Page(kMainPage).GetCodeValue(target.code), value) << slot;
    }

    EditSession& session = window_->Edits().Session();
    EXPECT_EQ(session.History().UndoCount(), 1u);
    ASSERT_TRUE(session.Undo());
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_TRUE(ChangedSlots(before).empty());
    ASSERT_TRUE(session.Redo());
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_EQ(ChangedSlots(before), expected);
}

TEST_F(EqWindowTest, CancelWritesNothing) {
    OpenConnected();
    const auto before = device_.Values();
    ShowPage(kEchoPage);
    window_->EqImport().chooseFile = [&] {
        return WriteFile(QStringLiteral("rew.txt"), test::RewFifteenFilters());
    };
    AnswerPreview(false);
    Click(Page(kEchoPage).ImportButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return previews_ == 1; }, 5000));
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_TRUE(ChangedSlots(before).empty());
    EXPECT_EQ(window_->Edits().Session().History().UndoCount(), 0u);
}

TEST_F(EqWindowTest, AFileDroppedOnTheDisplayGoesToTheMicrophoneShown) {
    OpenConnected();
    ShowPage(kMicPage);
    auto& mic = static_cast<CWinIn&>(Page(kMicPage));
    Click(mic.Button(CWinIn::kMicBButton));
    ASSERT_TRUE(mic.MicBSelected());
    const std::string text =
        "Filter 1: ON PK Fc 321 Hz Gain -1.9 dB Q 1.554\n"
        "Filter 2: ON HP Fc 60 Hz\n";
    const QString path = WriteFile(QStringLiteral("dropped.TXT"), text);
    const auto before = device_.Values();
    const Slots expected = Expected(text, kMicPage, {device_.Value(kModeBitsSlot), Microphone::B});

    CKel_Scope* display = mic.Display();
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(settingsDir_.path() + QStringLiteral("/room.wav"))});
    QDragEnterEvent refused(display->rect().center(), Qt::CopyAction, &other, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(display, &refused);
    EXPECT_FALSE(refused.isAccepted()) << "only .txt files are taken";

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(display->rect().center(), Qt::CopyAction, &mime, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(display, &enter);
    EXPECT_TRUE(enter.isAccepted());
    AnswerPreview(true);
    QDropEvent drop(QPointF(display->rect().center()), Qt::CopyAction, &mime, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(display, &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return previews_ == 1; }, 5000));
    ASSERT_TRUE(AwaitQuietLink());
    const Slots changed = ChangedSlots(before);
    EXPECT_EQ(changed, expected);
    // MICB's PEQ (111 … 170) and its HPF record (43, 44) only.
    for (const auto& [slot, value] : changed)
        EXPECT_TRUE((slot >= 111 && slot <= 170) || slot == 43 || slot == 44) << slot;
}

TEST_F(EqWindowTest, ARefusedFileIsNamedAndWritesNothing) {
    OpenConnected();
    const auto before = device_.Values();
    const QString path = WriteFile(QStringLiteral("bad.txt"),
                                   "Preamp: -2 dB\nFilter 1: ON PK Fc 100 Hz Gain -3 Hz Q 1\n");
    BoxSeen seen;
    AnswerNextBox(seen, QStringLiteral("OK"));
    EXPECT_FALSE(window_->EqImport().ImportFrom(kMainPage, path));
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.text, QStringLiteral("The EQ file was not imported\n"
                                        "Line 2: the unit of \"Gain -3 Hz\" does not fit.\n"
                                        "Nothing was written."));
    EXPECT_EQ(previews_, 0);
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_TRUE(ChangedSlots(before).empty());
}

// The preview as the window opens it, in each language, saved for a person to judge.
class EqPreviewPictureTest : public EqWindowTest, public testing::WithParamInterface<int> {};

TEST_P(EqPreviewPictureTest, ShowsTheCurvesAndTheReport) {
    const int language = GetParam();
    OpenConnected(language);
    ShowPage(kMainPage);
    window_->EqImport().chooseFile = [&] {
        return WriteFile(QStringLiteral("ParametricEQ.txt"), test::AutoEqTenFilters());
    };
    QImage picture;
    double lowest = 0;
    AnswerPreview(false, [&](EqImportDialog& dialog) {
        Drain();
        picture = dialog.grab().toImage();
        lowest = dialog.Curves().LowestDb();
    });
    Click(Page(kMainPage).ImportButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return previews_ == 1; }, 5000));
    ASSERT_FALSE(picture.isNull());
    EXPECT_LE(lowest, -12);
    EXPECT_TRUE(
        picture.save(QStringLiteral(VELTO_EQ_PNG_DIR "/eq-import-preview-%1.png").arg(language)));
}

INSTANTIATE_TEST_SUITE_P(Languages, EqPreviewPictureTest, testing::Values(0, 1, 2));

}  // namespace
}  // namespace velto::test
