#pragma once
// The System page's texts that are not messages or captions of the text tables.
// clang-format off

#include "app/core/text_triple.h"

namespace velto::texts::system_files {

// The file dialog of the external data import: the description of its one filter.
inline constexpr TextTriple kImportFilter{"默认文件(*.PCE)", "默認文件(*.PCE)", "The default file(*.PCE)"};

}  // namespace velto::texts::system_files
// clang-format on
