// The Effect page's texts in the three languages, character for character.

#include "app/core/language.h"
#include "hosted_page_fixture.h"
#include "pages/cwin_effect.h"

namespace velto::test {
namespace {

const KnobTextCase kKnobTexts[] = {
    // Levels without the toggle box's 500; the effect level's caption follows the instance.
    {kEchoPage, 41, 100, 1, {"直达声音量:   100%", "直達聲音量:   100%", "Dir Vol:   100%"}},
    {kReverbPage, 41, 605, 1, {"直达声音量:   105%", "直達聲音量:   105%", "Dir Vol:   105%"}},
    {kEchoPage, 42, 100, 0, {"回声效果音量:  100%", "回聲效果音量:  100%", "Echo Vol:   100%"}},
    {kReverbPage,
     42,
     100,
     0,
     {"混响效果音量:   100%", "混響效果音量:   100%", "Reverb Vol:   100%"}},
    // Crossovers: the HPF up to 1000 Hz, the LPF over the upper range.
    {kEchoPage, 43, 32768, 2, {"高通:   OFF", "高通:   OFF", "HPF Freq:   OFF"}},
    {kEchoPage, 43, 1000, 2, {"高通:   1000Hz", "高通:   1000Hz", "HPF Freq:   1000Hz"}},
    {kReverbPage, 43, 32965, 2, {"高通:   19.7Hz", "高通:   19.7Hz", "HPF Freq:   19.7Hz"}},
    {kEchoPage, 44, 20600, 3, {"低通:   20600Hz", "低通:   20600Hz", "LPF Freq:   20600Hz"}},
    {kReverbPage, 44, 5990, 3, {"低通:   5990Hz", "低通:   5990Hz", "LPF Freq:   5990Hz"}},
    // The echo's own knobs, with field widths that differ between the languages.
    {kEchoPage,
     49,
     2000,
     4,
     {"回声预延时:    200ms", "回聲預延時:    200ms", "Echo PreDelay: 200ms"}},
    {kEchoPage,
     50,
     5000,
     5,
     {"回声延时时间:  500ms", "回聲延時時間:  500ms", "Echo DelayTime:500ms"}},
    {kEchoPage, 53, 55, 6, {"回声重复比率:   55%", "回聲重複比率:   55%", "Echo RepeatRatio:55%"}},
    {kEchoPage, 51, 20, 7, {"回声右通道预延时:20%", "回声右通道預延時:20%", "Echo RPreDelay: 20%"}},
    {kEchoPage, 52, 0, 8, {"回声右通道延时:-50%", "回声右通道延時:-50%", "Echo RDelay:  -50%"}},
    {kEchoPage, 52, 50, 8, {"回声右通道延时:  0%", "回声右通道延時:  0%", "Echo RDelay:    0%"}},
    {kEchoPage, 52, 100, 8, {"回声右通道延时: 50%", "回声右通道延時: 50%", "Echo RDelay:   50%"}},
    // The reverb's.
    {kReverbPage,
     54,
     380,
     9,
     {"混响预延时:    38ms", "混響預延時:    38ms", "Reverb PreDelay:38ms"}},
    {kReverbPage,
     55,
     1000,
     10,
     {"混响时间:    1000ms", "混響時間:    1000ms", "Reverb Time: 1000ms"}},
    {kReverbPage,
     55,
     5000,
     10,
     {"混响时间:    5000ms", "混響時間:    5000ms", "Reverb Time: 5000ms"}},
    {kReverbPage, 55, 0, 10, {"混响时间:       0ms", "混響時間:       0ms", "Reverb Time:    0ms"}},
};

using EffectTextsTest = HostedPageTest<CWinEffect>;

TEST_F(EffectTextsTest, KnobTextsInEveryLanguage) {
    CheckKnobTexts({kEchoPage, kReverbPage}, kKnobTexts);
}

// Code 59 rebuilds every caption; "REST", "EQ PASS" and the list items are the same in every
// language.
TEST_F(EffectTextsTest, CaptionsInEveryLanguage) {
    Build(kReverbPage);
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        SetLanguageIndex(language);
        page->RefreshCodeText(CWinEffect::kTextsCode);
        CheckSharedCaptions(language, 0, 1);
    }
    SetLanguageIndex(kEnglish);
    const QStringList items{"Bessel 24db",      "Bessel 48db",     "Butterworth 24db",
                            "Butterworth 48db", "Link Riley 24db", "Link Riley 48db"};
    for (int list : {0, 1}) {
        ASSERT_EQ(page->List(list)->count(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(page->List(list)->itemText(i), items[i]);
    }
}

// The language refresh of codes 0 … 61 rebuilds every knob's text and caption.
TEST_F(EffectTextsTest, TheLanguageRefreshRebuildsEveryText) {
    Build(kEchoPage);
    SetLanguageIndex(kSimplifiedChinese);
    for (int code = 0; code <= CWinEffect::kLastTextCode; ++code)
        page->RefreshCodeText(code);
    SetLanguageIndex(kEnglish);
    const char* const starts[] = {"回声效果音量:", "直达声音量:",       "高通:",
                                  "低通:",         "回声预延时:",       "回声延时时间:",
                                  "回声重复比率:", "回声右通道预延时:", "回声右通道延时:"};
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(page->Knob(i)->Text().startsWith(QString::fromUtf8(starts[i])))
            << page->Knob(i)->Text().toStdString();
    EXPECT_EQ(page->Label(0)->Text(), QStringLiteral("高通滤波器斜率:"));
}

}  // namespace
}  // namespace velto::test
