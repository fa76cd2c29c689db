#pragma once
// Button skins: four frames side by side (normal, selected, hover overlay, disabled overlay).

#include "resources/skin_generator/skin_drawing.h"

namespace velto::skin {

enum class WindowGlyph { Hide, Maximise, Close };
enum class KeyLook { Dark, Silver, Led };
enum class TabIcon { Music, Mic, Echo, Reverb, Main, Center, Sub, Rear, System };

// Sizes are design units; the images are drawn at kSkinDensity.
SkinDrawing WindowButtonDrawing(WindowGlyph glyph);
SkinDrawing KeyDrawing(int width, int height, KeyLook look);
SkinDrawing TabDrawing(TabIcon icon);

}  // namespace velto::skin
