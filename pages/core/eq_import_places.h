#pragma once
// Where the EQ pages put their "Import EQ file…" button, in the pages' design rectangles: on
// the Input pages under the LPF knob, on the Effect pages beside "REST", on the outputs beside
// "REST" and "EQ PASS" (two lines high).

#include "pages/core/page_layout.h"

namespace velto {

inline constexpr PageRect kInputImportButton{553, 413, 723, 435};
inline constexpr PageRect kEffectImportButton{578, 553, 728, 575};
inline constexpr PageRect kOutputImportButton{833, 609, 908, 664};

}  // namespace velto
