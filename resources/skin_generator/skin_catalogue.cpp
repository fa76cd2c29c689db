/*
 * Names every embedded skin and defers its drawing. AllSkins returns file names paired with
 * functions that build a SkinDrawing only when called: the icon, the two progress bitmaps, the
 * main window in two sizes and each numbered PNG skin. PngSkin maps a skin number to its drawing.
 * Numbers it does not list get a general key. The generator renders each drawing and saves it
 * under its name, so nothing is drawn while the list is built.
 */
#include "resources/skin_generator/skin_catalogue.h"

#include "controls/skin_atlas.h"
#include "resources/skin_generator/backdrop_skins.h"
#include "resources/skin_generator/button_skins.h"
#include "resources/skin_generator/control_skins.h"

namespace velto::skin {
namespace {

// Skin 146, for example, is written as png_146.png.
QString PngName(int id) {
    return QStringLiteral("png_%1.png").arg(id);
}

SkinDrawing PngSkin(int id) {
    switch (id) {
        case 136:
            return WindowButtonDrawing(WindowGlyph::Close);
        case 137:
            return WindowButtonDrawing(WindowGlyph::Maximise);
        case 138:
            return WindowButtonDrawing(WindowGlyph::Hide);
        case band_strip::kPng:
            return BandStripDrawing();
        case slider::kPng:
            return SliderDrawing();
        case list::kPagePng:
            // Page list: 136 by 19 design units, with its arrow button starting at design x 119.
            return ListDrawing(136, 19, 119);
        case 146:
            return KeyDrawing(75, 22, KeyLook::Silver);
        case 147:
            return KeyDrawing(85, 17, KeyLook::Led);
        case 157:
            return KeyDrawing(66, 22, KeyLook::Dark);
        case 158:
            return TabDrawing(TabIcon::Center);
        case 159:
            return TabDrawing(TabIcon::Echo);
        case 160:
            return TabDrawing(TabIcon::Reverb);
        case 161:
            return TabDrawing(TabIcon::Main);
        case 162:
            return TabDrawing(TabIcon::Mic);
        case 163:
            return TabDrawing(TabIcon::Music);
        case 164:
            return TabDrawing(TabIcon::Rear);
        case 165:
            return TabDrawing(TabIcon::System);
        case 166:
            return TabDrawing(TabIcon::Sub);
        case list::kMainPng:
            // Main window list: 129 by 22 design units, with the arrow button from design x 118.
            return ListDrawing(129, 22, 118);
        case fader::kPng:
            return FaderDrawing();
        default:
            // Numbers without a fixed user get a general-purpose key.
            return KeyDrawing(100, 24, KeyLook::Dark);
    }
}

}  // namespace

std::vector<SkinFile> AllSkins() {
    std::vector<SkinFile> files;
    files.push_back({QStringLiteral("icon_128.png"), [] { return WholeImage(AppIconImage()); }});
    files.push_back(
        {QStringLiteral("bmp_132.png"), [] { return WholeImage(ProgressSkin(false)); }});
    files.push_back({QStringLiteral("bmp_133.png"), [] { return WholeImage(ProgressSkin(true)); }});
    files.push_back({QStringLiteral("bmp_134.png"), [] { return WholeImage(MainWindowSkin(1)); }});
    // The @2x file is the main window drawn with argument 2, not a scaled copy of the 1x file.
    files.push_back(
        {QStringLiteral("bmp_134@2x.png"), [] { return WholeImage(MainWindowSkin(2)); }});
    // The range is inclusive. Each lambda captures its own id by value, so it still draws the
    // right skin long after the loop has ended.
    for (int id = kPngFirst; id <= kPngLast; ++id) {
        files.push_back({PngName(id), [id] { return PngSkin(id); }});
    }
    return files;
}

}  // namespace velto::skin
