#pragma once
// Skins of the value controls: slider 142, fader 169, band strip 141 and the lists 143 / 168.

#include "resources/skin_generator/skin_drawing.h"

namespace velto::skin {

SkinDrawing SliderDrawing();
SkinDrawing FaderDrawing();
SkinDrawing BandStripDrawing();
// Two frames side by side (normal, focused); sizes in design units; the arrow button starts at
// design x `arrowLeft`.
SkinDrawing ListDrawing(int width, int height, int arrowLeft);

}  // namespace velto::skin
