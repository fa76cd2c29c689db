#include "pages/gallery/page_gallery.h"

#include <span>

#include "app/core/address_map.h"
#include "app/core/language.h"
#include "pages/cwin_in.h"

namespace velto {
namespace {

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

struct GalleryPage {
    const char* name;
    int page;
    PagePresence (*presence)();
    PageWindow* (*make)(PageOwner& owner, const ParamTable& table, QWidget* parent);
    std::span<const CodeValue> bands;
    std::span<const CodeValue> values;
    int lastTextCode;
};

PageWindow* MakeInputPage(PageOwner& owner, const ParamTable& table, QWidget* parent) {
    return new CWinIn(owner, table, parent);
}

const GalleryPage kGalleryPages[] = {
    {"music", kMusicPage, CWinIn::MusicPresence, MakeInputPage, kInputBands, kMusicValues,
     CWinIn::kLastTextCode},
    {"mic", kMicPage, CWinIn::MicPresence, MakeInputPage, kInputBands, kMicValues,
     CWinIn::kLastTextCode},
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
        if (name != QLatin1String(entry.name)) continue;
        SetLanguageIndex(language);
        auto host = std::make_unique<PageHostWindow>(client);
        PageWindow* page = entry.make(*host, host->Table(), host.get());
        page->SetPageNumber(entry.page);
        page->SetPresence(entry.presence());
        host->Host(*page);
        for (const CodeValue& v : entry.bands)
            page->ApplyCodeValue(v.code, v.value);
        for (const CodeValue& v : entry.values)
            page->ApplyCodeValue(v.code, v.value);
        for (int code = 0; code <= entry.lastTextCode; ++code)
            page->RefreshCodeText(code);
        return host;
    }
    return nullptr;
}

}  // namespace velto
