/*
 * Builds the gallery's pages by name from a table. Each entry holds a page number, a presence
 * function, a factory, a list of band codes, a list of other codes and the last code whose text is
 * refreshed. MakeGalleryPage finds the entry and sets the language. It then creates a
 * PageHostWindow and constructs the page as the host's child with the host as owner. It sets the
 * page number and presence before Host, then applies the band values, then the other values
 * through ApplyCodeValue, and refreshes every text from code 0 up to the entry's last text code.
 * GalleryPageNames lists the entries' names in table order.
 */
#include "pages/gallery/page_gallery.h"

#include <span>

#include "app/core/address_map.h"
#include "app/core/language.h"
#include "pages/cwin_effect.h"
#include "pages/cwin_in.h"
#include "pages/cwin_out.h"

namespace velto {
namespace {

// One call of ApplyCodeValue: the code and the value it receives; an array of these is applied in
// its listed order.
struct CodeValue {
    int code, value;
};

// A curve with some character: a low shelf, boosts and cuts across the range, a high shelf.
constexpr CodeValue kInputBands[] = {
    {0, 6},     {1, 7},      {2, 7},      {3, 7},      {4, 7},      {5, 7},     {6, 7},
    {7, 7},     {8, 7},      {9, 7},      {10, 7},     {11, 7},     {12, 7},    {13, 7},
    {14, 5},    {15, 32973}, {16, 33087}, {17, 33274}, {18, 33590}, {19, 132},  {20, 214},
    {21, 340},  {22, 551},   {23, 891},   {24, 1440},  {25, 2290},  {26, 3700}, {27, 5990},
    {28, 9700}, {29, 15400}, {45, 560},   {46, 530},   {47, 470},   {48, 440},  {49, 500},
    {50, 530},  {51, 560},   {52, 500},   {53, 450},   {54, 480},   {55, 520},  {56, 560},
    {57, 530},  {58, 480},   {59, 540},   {30, 71},    {31, 100},   {32, 150},  {33, 200},
    {34, 150},  {35, 100},   {36, 250},   {37, 150},   {38, 300},   {39, 150},  {40, 120},
    {41, 200},  {42, 150},   {43, 100},   {44, 71},
};

constexpr CodeValue kMusicValues[] = {
    {60, 1}, {78, 32768 + 401}, {79, 20}, {80, 16000}, {81, 25}, {83, 10},
};

constexpr CodeValue kMicValues[] = {
    {60, 1},   {78, 32768 + 506}, {79, 22}, {80, 14000}, {81, 23},
    {73, 100}, {74, 40},          {75, 8},  {76, 40},    {82, 2},
};

// Eight bands from a low shelf to a high shelf.
constexpr CodeValue kOutputBands[] = {
    {0, 6},      {1, 7},    {2, 7},    {3, 7},    {4, 7},     {5, 7},     {6, 7},     {7, 5},
    {10, 33168}, {11, 120}, {12, 300}, {13, 800}, {14, 1800}, {15, 4200}, {16, 9000}, {17, 15000},
    {20, 71},    {21, 150}, {22, 200}, {23, 120}, {24, 250},  {25, 150},  {26, 100},  {27, 71},
    {30, 560},   {31, 470}, {32, 530}, {33, 440}, {34, 520},  {35, 560},  {36, 480},  {37, 540},
};

// Levels with the toggle box on and off, a short and a long delay, a limiter, and crossovers
// that suit the output: the Sub low-passed with USER filters, the others nearly full range.
constexpr CodeValue kStereoOutputValues[] = {
    {40, 1},  {41, 0},           {43, 1},   {44, 80},    {48, 100}, {49, 650},
    {50, 60}, {54, 123},         {60, 600}, {56, 100},   {57, 57},  {58, 8},
    {59, 40}, {61, 32768 + 401}, {62, 24},  {63, 18000}, {64, 25},
};
constexpr CodeValue kCenterValues[] = {
    {40, 1},  {42, 0}, {44, 90}, {48, 580}, {49, 50}, {50, 40},    {55, 87}, {56, 94},
    {57, 28}, {58, 4}, {59, 20}, {61, 120}, {62, 20}, {63, 12000}, {64, 21},
};
constexpr CodeValue kSubValues[] = {
    {40, 1},  {42, 1},  {44, 320},         {48, 60},  {55, 500}, {56, 110}, {57, 160}, {58, 16},
    {59, 60}, {62, 36}, {61, 32768 + 250}, {51, 120}, {64, 33},  {63, 120}, {52, 90},
};

// Five bands from a low shelf to a high shelf.
constexpr CodeValue kEffectBands[] = {
    {0, 6},    {1, 7},     {2, 7},     {3, 7},    {4, 5},    {10, 33168}, {11, 150},
    {12, 500}, {13, 2000}, {14, 8000}, {20, 71},  {21, 150}, {22, 200},   {23, 120},
    {24, 71},  {30, 540},  {31, 470},  {32, 530}, {33, 440}, {34, 520},
};

// An echo of 200 ms repeated at 55 %, its right channel a little later; a reverb of 2.6 s.
constexpr CodeValue kEchoValues[] = {
    {40, 1},    {41, 100}, {42, 580},  {45, 20}, {43, 109}, {46, 21},
    {44, 7700}, {49, 800}, {50, 2000}, {51, 20}, {52, 60},  {53, 55},
};
constexpr CodeValue kReverbValues[] = {
    {40, 1}, {41, 60}, {42, 75}, {45, 22}, {43, 200}, {46, 23}, {44, 14500}, {54, 380}, {55, 2625},
};

// One page the gallery can show; the name is what MakeGalleryPage matches and GalleryPageNames
// lists.
struct GalleryPage {
    const char* name;
    int page;
    // Called once per page made; its result goes to SetPresence before the page is hosted, so
    // absent controls answer 0 and take no values from the arrays.
    PagePresence (*presence)();
    // Builds the page with the host as owner and parent.
    PageWindow* (*make)(PageOwner& owner, const ParamTable& table, QWidget* parent);
    // Applied before values, so the values' codes see the bands already set.
    std::span<const CodeValue> bands;
    std::span<const CodeValue> values;
    // RefreshCodeText runs for every code from 0 to this one inclusive.
    int lastTextCode;
};

// Only the input pages read the table; they get the host's table, in which the default image is
// loaded.
PageWindow* MakeInputPage(PageOwner& owner, const ParamTable& table, QWidget* parent) {
    return new CWinIn(owner, table, parent);
}

// The output and effect factories ignore the table; the entries that share one factory differ only
// in page number, presence and values.
PageWindow* MakeOutputPage(PageOwner& owner, const ParamTable&, QWidget* parent) {
    return new CWinOut(owner, parent);
}

PageWindow* MakeEffectPage(PageOwner& owner, const ParamTable&, QWidget* parent) {
    return new CWinEffect(owner, parent);
}

// Its order is the order of GalleryPageNames; "main" and "rear" share the same values, "music" and
// "mic" share the same bands.
const GalleryPage kGalleryPages[] = {
    {"music", kMusicPage, CWinIn::MusicPresence, MakeInputPage, kInputBands, kMusicValues,
     CWinIn::kLastTextCode},
    {"mic", kMicPage, CWinIn::MicPresence, MakeInputPage, kInputBands, kMicValues,
     CWinIn::kLastTextCode},
    {"echo", kEchoPage, CWinEffect::EchoPresence, MakeEffectPage, kEffectBands, kEchoValues,
     CWinEffect::kLastTextCode},
    {"reverb", kReverbPage, CWinEffect::ReverbPresence, MakeEffectPage, kEffectBands, kReverbValues,
     CWinEffect::kLastTextCode},
    {"main", kMainPage, CWinOut::MainPresence, MakeOutputPage, kOutputBands, kStereoOutputValues,
     CWinOut::kLastTextCode},
    {"center", kCenterPage, CWinOut::CenterPresence, MakeOutputPage, kOutputBands, kCenterValues,
     CWinOut::kLastTextCode},
    {"sub", kSubPage, CWinOut::SubPresence, MakeOutputPage, kOutputBands, kSubValues,
     CWinOut::kLastTextCode},
    {"rear", kRearPage, CWinOut::RearPresence, MakeOutputPage, kOutputBands, kStereoOutputValues,
     CWinOut::kLastTextCode},
};

}  // namespace

QStringList GalleryPageNames() {
    QStringList names;
    for (const GalleryPage& page : kGalleryPages)
        names << QString::fromLatin1(page.name);
    return names;
}

std::unique_ptr<PageHostWindow> MakeGalleryPage(const QString& name, int language, QSize client) {
    for (const GalleryPage& entry : kGalleryPages) {
        // The comparison is exact and case-sensitive, so "Music" matches no entry.
        if (name != QLatin1String(entry.name)) continue;
        // Set before the page is created, so the captions it builds on creation and on refresh use
        // that language.
        SetLanguageIndex(language);
        auto host = std::make_unique<PageHostWindow>(client);
        PageWindow* page = entry.make(*host, host->Table(), host.get());
        // Number and presence are in place before Host gives the page the skin and places it.
        page->SetPageNumber(entry.page);
        page->SetPresence(entry.presence());
        host->Host(*page);
        for (const CodeValue& v : entry.bands)
            page->ApplyCodeValue(v.code, v.value);
        for (const CodeValue& v : entry.values)
            page->ApplyCodeValue(v.code, v.value);
        // Runs after every value is applied, so each text reflects the final values.
        for (int code = 0; code <= entry.lastTextCode; ++code)
            page->RefreshCodeText(code);
        return host;
    }
    // An unknown name creates no window and leaves the language index unchanged.
    return nullptr;
}

}  // namespace velto
