#pragma once
// Every skin the program embeds, by file name: the bitmaps, the PNG skins 136 ... 171 and the
// icon.  The generator writes these files; the tests check their parts.

#include <QString>
#include <functional>
#include <vector>

#include "resources/skin_generator/skin_drawing.h"

namespace velto::skin {

struct SkinFile {
    QString name;
    std::function<SkinDrawing()> draw;
};

std::vector<SkinFile> AllSkins();

}  // namespace velto::skin
