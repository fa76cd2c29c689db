// The Input page's texts in the three languages, character for character.

#include "app/core/language.h"
#include "input_page_fixture.h"

namespace velto::test {
namespace {

// One knob text check: applying value to code on the given page must leave texts[language] on the
// knob, with languages 0, 1 and 2 indexed as SetLanguageIndex takes them.
struct KnobTextCase {
    int page;
    int code;
    int value;
    int knob;
    const char* texts[3];  // languages 0, 1, 2
};

// The expected texts trace the scales. An HPF value of 32768 reads OFF, and values above it carry
// tenths of a hertz, so 32768 + 197 = 32965 shows 19.7Hz. Values below 32768 are whole hertz, and
// 101 and 303 get one more space of padding than the tenths or four- and five-digit texts. The LPF
// reads OFF at 20600. Key shift counts from 8, so 2 is 6b and 14 is 6#. The threshold shows value
// − 100 dBu, and attack and ratio are in tenths.
const KnobTextCase kKnobTexts[] = {
    {kMusicPage, 78, 32768, 14, {"高通:   OFF", "高通:   OFF", "HPF Freq:   OFF"}},
    {kMusicPage, 78, 32965, 14, {"高通:   19.7Hz", "高通:   19.7Hz", "HPF Freq:   19.7Hz"}},
    {kMusicPage, 78, 32768 + 506, 14, {"高通:   50.6Hz", "高通:   50.6Hz", "HPF Freq:   50.6Hz"}},
    {kMusicPage, 78, 303, 14, {"高通:    303Hz", "高通:    303Hz", "HPF Freq:    303Hz"}},
    {kMusicPage, 78, 101, 14, {"高通:    101Hz", "高通:    101Hz", "HPF Freq:    101Hz"}},
    {kMusicPage, 80, 20600, 15, {"低通:   OFF", "低通:   OFF", "LPF Freq:   OFF"}},
    {kMusicPage, 80, 5990, 15, {"低通:   5990Hz", "低通:   5990Hz", "LPF Freq:   5990Hz"}},
    {kMusicPage, 80, 20200, 15, {"低通:   20200Hz", "低通:   20200Hz", "LPF Freq:   20200Hz"}},
    {kMusicPage, 83, 2, 16, {"变调:   6b", "變調:   6b", "Shift:   6b"}},
    {kMusicPage, 83, 5, 16, {"变调:   3b", "變調:   3b", "Shift:   3b"}},
    {kMusicPage, 83, 8, 16, {"变调:   0 ", "變調:   0 ", "Shift:   0 "}},
    {kMusicPage, 83, 14, 16, {"变调:   6#", "變調:   6#", "Shift:   6#"}},
    {kMicPage, 73, 80, 9, {"启动电平:   -20dBu", "啟動電平:   -20dBu", "Threshold:   -20dBu"}},
    {kMicPage, 73, 114, 9, {"启动电平:    14dBu", "啟動電平:    14dBu", "Threshold:    14dBu"}},
    {kMicPage, 74, 5, 10, {"启动时间:   0.5ms", "啟動時間:   0.5ms", "Attack:   0.5ms"}},
    {kMicPage, 74, 900, 10, {"启动时间:   90.0ms", "啟動時間:   90.0ms", "Attack:   90.0ms"}},
    {kMicPage, 75, 32, 11, {"释放时间:   Atkx32ms", "釋放時間:   Atkx32ms", "Release:   Atkx32ms"}},
    {kMicPage, 75, 2, 11, {"释放时间:   Atkx 2ms", "釋放時間:   Atkx 2ms", "Release:   Atkx 2ms"}},
    {kMicPage, 76, 1000, 12, {"压限比例:   100.0", "壓限比例:   100.0", "Ratio:   100.0"}},
    {kMicPage, 76, 10, 12, {"压限比例:   1.0", "壓限比例:   1.0", "Ratio:   1.0"}},
    {kMicPage, 78, 32768, 14, {"高通:   OFF", "高通:   OFF", "HPF Freq:   OFF"}},
    {kMicPage, 80, 20600, 15, {"低通:   OFF", "低通:   OFF", "LPF Freq:   OFF"}},
};

class InputTextsTest : public InputPageTest {
  protected:
    // Every test here switches languages, so the fixture resets to English on teardown and later
    // tests never start in whatever language was set last.
    ~InputTextsTest() override { SetLanguageIndex(kEnglish); }
};

TEST_F(InputTextsTest, KnobTextsInEveryLanguage) {
    for (int pageNumber : {kMusicPage, kMicPage}) {
        Build(pageNumber);
        for (const KnobTextCase& c : kKnobTexts) {
            // The table mixes both pages, so a case runs only on the page just built; codes 78 and
            // 80 are checked on both pages, code 83 only on Music.
            if (c.page != pageNumber) continue;
            for (int language = 0; language < 3; ++language) {
                SCOPED_TRACE(testing::Message() << "code " << c.code << " <- " << c.value
                                                << ", language " << language);
                // The language is set before the code is applied because applying a value rebuilds
                // the knob text in the current language; switching the language alone leaves the
                // old text, as the last test shows.
                SetLanguageIndex(language);
                page->ApplyCodeValue(c.code, c.value);
                EXPECT_EQ(page->Knob(c.knob)->Text(), QString::fromUtf8(c.texts[language]));
            }
        }
    }
}

struct CaptionSet {
    const char* rows[4];
    const char* hpfSlope;
    const char* lpfSlope;
};

// Indexed like SetLanguageIndex; rows go to RowLabel 0 to 3, the two slope captions to Label 3 and
// 4.
const CaptionSet kCaptions[3] = {
    {{"增益:\n(db)", "类型:", "频率:\n(Hz)", "Q值:"}, "高通滤波器斜率:", "低通滤波器斜率:"},
    {{"增益:\n(db)", "類型:", "頻率:\n(Hz)", "Q值:"}, "高通濾波器斜率:", "低通濾波器斜率:"},
    {{"Gain:\n(db)", "Type:", "Freq:\n(Hz)", "Q/HL:"}, "HPF Slope:", "LPF Slope:"},
};

// Code 94 rebuilds every caption; the list items are the same in every language.
TEST_F(InputTextsTest, CaptionsInEveryLanguage) {
    Build(kMicPage);
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        SetLanguageIndex(language);
        // Refreshing after each switch rebuilds the captions in that language, while Label 5 and
        // buttons 3 to 6 are expected identical in all three.
        page->RefreshCodeText(CWinIn::kTextsCode);
        const CaptionSet& captions = kCaptions[language];
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(page->RowLabel(j)->Text(), QString::fromUtf8(captions.rows[j]));
        EXPECT_EQ(page->Label(3)->Text(), QString::fromUtf8(captions.hpfSlope));
        EXPECT_EQ(page->Label(4)->Text(), QString::fromUtf8(captions.lpfSlope));
        EXPECT_EQ(page->Label(5)->Text(), QStringLiteral(" MIC_FBE:"));
        EXPECT_EQ(page->Button(3)->WindowText(), QStringLiteral("REST"));
        EXPECT_EQ(page->Button(4)->WindowText(), QStringLiteral("EQ PASS"));
        EXPECT_EQ(page->Button(5)->WindowText(), QStringLiteral("MICA"));
        EXPECT_EQ(page->Button(6)->WindowText(), QStringLiteral("MICB"));
    }
    // The lists are checked once, after the loop, since their items do not depend on the language:
    // lists 0 and 1 hold the same six slope types, list 2 four items.
    const QStringList hpfItems{"Bessel 24db",      "Bessel 48db",     "Butterworth 24db",
                               "Butterworth 48db", "Link Riley 24db", "Link Riley 48db"};
    for (int list : {0, 1}) {
        ASSERT_EQ(page->List(list)->count(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(page->List(list)->itemText(i), hpfItems[i]);
    }
    const QStringList fbeItems{"OFF", "1", "2", "3"};
    ASSERT_EQ(page->List(2)->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(page->List(2)->itemText(i), fbeItems[i]);
}

// Only the codes with a text rebuild one: after a change of language the knobs keep the old
// texts until their own codes come.
TEST_F(InputTextsTest, OnlyCodesWithATextRebuildIt) {
    Build(kMicPage);
    // Build has already done this in English; repeating it makes the English baseline explicit
    // just before the knob texts are captured.
    SetLanguageIndex(kEnglish);
    for (int code = 0; code <= CWinIn::kLastTextCode; ++code)
        page->RefreshCodeText(code);
    const int knobs[] = {9, 10, 11, 12, 14, 15};
    std::vector<QString> english;
    for (int knob : knobs)
        english.push_back(page->Knob(knob)->Text());
    SetLanguageIndex(kSimplifiedChinese);
    // The skipped codes are the ones whose texts the test watches: 73 to 76, 78 and 80 for knobs 9
    // to 12, 14 and 15, 83 for the key shift, 94 for the captions.
    for (int code = 0; code <= CWinIn::kLastTextCode; ++code) {
        if (code == 73 || code == 74 || code == 75 || code == 76 || code == 78 || code == 80 ||
            code == 83 || code == 94)
            continue;
        page->RefreshCodeText(code);
    }
    for (size_t i = 0; i < std::size(knobs); ++i)
        EXPECT_EQ(page->Knob(knobs[i])->Text(), english[i]) << knobs[i];
    EXPECT_EQ(page->Label(3)->Text(), QStringLiteral("HPF Slope:"));
    // 83 is left out here; two knobs and one caption are sampled to show the rebuilt texts are now
    // Simplified Chinese.
    for (int code : {73, 74, 75, 76, 78, 80, 94})
        page->RefreshCodeText(code);
    EXPECT_TRUE(page->Knob(9)->Text().startsWith(QStringLiteral("启动电平:")));
    EXPECT_TRUE(page->Knob(14)->Text().startsWith(QStringLiteral("高通:")));
    EXPECT_EQ(page->Label(3)->Text(), QStringLiteral("高通滤波器斜率:"));
}

}  // namespace
}  // namespace velto::test
