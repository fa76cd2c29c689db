// The Output page's texts in the three languages, character for character.

#include "app/core/language.h"
#include "hosted_page_fixture.h"
#include "pages/cwin_out.h"

namespace velto::test {
namespace {

// Each row gives a page, a text code, a raw knob position and a knob index, then the expected text
// in Simplified Chinese, Traditional Chinese and English. The texts are compared character for
// character, so the run of spaces after each colon, which varies from row to row, is checked too.
// Delay positions are tenths of a millisecond: 123 reads 12.3ms, and 12.3 × 0.346 = 4.2558 shows
// as 4.26M. On the crossover rows, a position above 32768 shows the excess in tenths of a hertz
// (32768 + 506 reads 50.6Hz), and exactly 32768 on the HPF reads OFF.
const KnobTextCase kKnobTexts[] = {
    // Levels without the toggle box's 500; the Sub's music level reaches 400.
    {kMainPage, 44, 80, 0, {"音乐音量:    80%", "音樂音量:    80%", "Music Vol:    80%"}},
    {kMainPage, 44, 620, 0, {"音乐音量:   120%", "音樂音量:   120%", "Music Vol:   120%"}},
    {kSubPage, 44, 400, 0, {"音乐音量:   400%", "音樂音量:   400%", "Music Vol:   400%"}},
    {kMainPage,
     48,
     650,
     16,
     {"麦克风直达声:   150%", "麥克風直達聲:   150%", "MIC Dir Vol:   150%"}},
    {kCenterPage,
     49,
     30,
     17,
     {"麦克风回声效果:   30%", "麥克風回聲效果:   30%", "MIC Echo Vol:    30%"}},
    {kRearPage,
     50,
     5,
     18,
     {"麦克风混响效果:     5%", "麥克風混響效果:     5%", "MIC Reverb Vol:     5%"}},
    // The Sub's user-Q knobs: Q = p / 10 + 0.4.
    {kSubPage, 51, 150, 1, {"高通Q值:   1.5", "高通Q值:   1.5", "HPF Q:   1.5"}},
    {kSubPage, 52, 40, 2, {"低通Q值:   0.4", "低通Q值:   0.4", "LPF Q:   0.4"}},
    // Delays: one decimal below 50 ms, none from 50 ms, then the distance at 0.346 m/ms.
    {kMainPage,
     54,
     0,
     4,
     {"左声道延时:   0.0ms-0.00M", "左聲道延時:   0.0ms-0.00M", "Left-Delay:   0.0ms-0.00M"}},
    {kMainPage,
     54,
     100,
     4,
     {"左声道延时:   10.0ms-3.46M", "左聲道延時:   10.0ms-3.46M", "Left-Delay:   10.0ms-3.46M"}},
    {kMainPage,
     54,
     123,
     4,
     {"左声道延时:   12.3ms-4.26M", "左聲道延時:   12.3ms-4.26M", "Left-Delay:   12.3ms-4.26M"}},
    {kMainPage,
     54,
     500,
     4,
     {"左声道延时:    50ms-17.30M", "左聲道延時:    50ms-17.30M", "Left-Delay:    50ms-17.30M"}},
    {kMainPage,
     54,
     1000,
     4,
     {"左声道延时:   100ms-34.60M", "左聲道延時:   100ms-34.60M", "Left-Delay:   100ms-34.60M"}},
    {kCenterPage,
     55,
     499,
     5,
     {"延时:   49.9ms-17.27M", "延時:   49.9ms-17.27M", "Delay:   49.9ms-17.27M"}},
    {kSubPage,
     55,
     1000,
     5,
     {"延时:   100ms-34.60M", "延時:   100ms-34.60M", "Delay:   100ms-34.60M"}},
    {kRearPage,
     60,
     100,
     10,
     {"右声道延时:   10.0ms-3.46M", "右聲道延時:   10.0ms-3.46M", "Right-Delay:   10.0ms-3.46M"}},
    {kRearPage,
     60,
     600,
     10,
     {"右声道延时:    60ms-20.76M", "右聲道延時:    60ms-20.76M", "Right-Delay:   60ms-20.76M"}},
    // The limiter, as on the Mic page.
    {kMainPage, 56, 80, 6, {"启动电平:   -20dBu", "啟動電平:   -20dBu", "Threshold:   -20dBu"}},
    {kSubPage, 57, 5, 7, {"启动时间:   0.5ms", "啟動時間:   0.5ms", "Attack:   0.5ms"}},
    {kCenterPage,
     58,
     32,
     8,
     {"释放时间:   Atkx32ms", "釋放時間:   Atkx32ms", "Release:   Atkx32ms"}},
    {kRearPage, 59, 1000, 9, {"压限比例:   100.0", "壓限比例:   100.0", "Ratio:   100.0"}},
    // Crossovers over the full table: the HPF has OFF, the LPF none at its top.
    {kMainPage, 61, 32768, 11, {"高通:   OFF", "高通:   OFF", "HPF Freq:   OFF"}},
    {kMainPage, 61, 32965, 11, {"高通:   19.7Hz", "高通:   19.7Hz", "HPF Freq:   19.7Hz"}},
    {kMainPage, 61, 303, 11, {"高通:    303Hz", "高通:    303Hz", "HPF Freq:    303Hz"}},
    {kSubPage, 63, 20600, 12, {"低通:   20600Hz", "低通:   20600Hz", "LPF Freq:   20600Hz"}},
    {kSubPage, 63, 32768 + 506, 12, {"低通:   50.6Hz", "低通:   50.6Hz", "LPF Freq:   50.6Hz"}},
    {kSubPage, 63, 120, 12, {"低通:   120Hz", "低通:   120Hz", "LPF Freq:   120Hz"}},
};

// SetLanguageIndex changes the language for the whole process, so the destructor restores English.
// The next test, which reads its English texts right after building, then starts from English.
class OutputTextsTest : public HostedPageTest<CWinOut> {
  protected:
    ~OutputTextsTest() override { SetLanguageIndex(kEnglish); }
};

TEST_F(OutputTextsTest, KnobTextsInEveryLanguage) {
    // Each row names its own page, so this one table covers all four output instances.
    CheckKnobTexts({kMainPage, kCenterPage, kSubPage, kRearPage}, kKnobTexts);
}

// Indexed [language][button]. Buttons 0 to 2 are Left Mute, Mute and Right Mute.
const char* const kMuteCaptions[3][3] = {
    {"左声道静音", "声道静音", "右声道静音"},
    {"左聲道靜音", "聲道靜音", "右聲道靜音"},
    {"Left Mute", "Mute", "Right Mute"},
};

// Code 68 rebuilds every caption; "REST", "EQ PASS" and the list items are the same in every
// language.
TEST_F(OutputTextsTest, CaptionsInEveryLanguage) {
    // On the Sub instance only Mute is present, yet all three captions are checked, so the texts
    // code rewrites the captions of absent buttons as well.
    Build(kSubPage);
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        SetLanguageIndex(language);
        // Setting the language alone changes no caption. Only this refresh rebuilds them, as the
        // last test shows for Left Mute.
        page->RefreshCodeText(CWinOut::kTextsCode);
        CheckSharedCaptions(language, 3, 4);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(page->Button(i)->WindowText(), QString::fromUtf8(kMuteCaptions[language][i]));
    }
    // These items are checked once, after the loop has left the language on English, because they
    // do not depend on the language.
    const QStringList items{"Bessel 24db",      "Bessel 48db",     "Butterworth 24db",
                            "Butterworth 48db", "Link Riley 24db", "Link Riley 48db",
                            "USER 12db",        "USER 24db"};
    for (int list : {0, 1}) {
        ASSERT_EQ(page->List(list)->count(), 8);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(page->List(list)->itemText(i), items[i]);
    }
}

// Only the codes with a text rebuild one.
TEST_F(OutputTextsTest, OnlyCodesWithATextRebuildIt) {
    Build(kMainPage);
    // The knobs pair with the codes as in the table: 44 with knob 0, 48 to 50 with knobs 16 to 18,
    // 54 with 4, 56 to 59 with 6 to 9, 60 with 10, and 61 and 63 with 11 and 12.
    const int knobs[] = {0, 4, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18};
    const int textCodes[] = {44, 48, 49, 50, 54, 56, 57, 58, 59, 60, 61, 63, CWinOut::kTextsCode};
    std::vector<QString> english;
    for (int knob : knobs)
        english.push_back(page->Knob(knob)->Text());
    // A changed language leaves every text as it was until that text's code is refreshed.
    SetLanguageIndex(kSimplifiedChinese);
    for (int code = 0; code <= CWinOut::kLastTextCode; ++code) {
        // Every other code is refreshed here, including codes for knobs that Main lacks, such as
        // 55. None of them may rewrite these knobs or the Left Mute caption.
        if (std::find(std::begin(textCodes), std::end(textCodes), code) == std::end(textCodes))
            page->RefreshCodeText(code);
    }
    for (size_t i = 0; i < std::size(knobs); ++i)
        EXPECT_EQ(page->Knob(knobs[i])->Text(), english[i]) << knobs[i];
    EXPECT_EQ(page->Button(0)->WindowText(), QStringLiteral("Left Mute"));
    // Refreshing the listed codes now rewrites each text. The EXPECT_NE check works because every
    // one of these texts differs between English and Simplified Chinese.
    for (int code : textCodes)
        page->RefreshCodeText(code);
    for (size_t i = 0; i < std::size(knobs); ++i)
        EXPECT_NE(page->Knob(knobs[i])->Text(), english[i]) << knobs[i];
    EXPECT_EQ(page->Button(0)->WindowText(), QStringLiteral("左声道静音"));
}

}  // namespace
}  // namespace velto::test
