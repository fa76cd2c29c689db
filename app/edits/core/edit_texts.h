#pragma once
// The texts of the undo, redo and A/B compare buttons.
// clang-format off

#include "app/core/text_triple.h"

namespace velto::texts::edits {

inline constexpr TextTriple kUndo{"撤销", "復原", "Undo"};
inline constexpr TextTriple kRedo{"重做", "重做", "Redo"};
inline constexpr TextTriple kUndoTip{"撤销上一步 (Ctrl+Z)", "復原上一步 (Ctrl+Z)", "Undo the last change (Ctrl+Z)"};
inline constexpr TextTriple kRedoTip{"重做 (Ctrl+Shift+Z, Ctrl+Y)", "重做 (Ctrl+Shift+Z, Ctrl+Y)", "Redo (Ctrl+Shift+Z, Ctrl+Y)"};
inline constexpr TextTriple kSceneATip{"A/B 比较: 切换到设置 A", "A/B 比較: 切換到設置 A", "A/B compare: switch to settings A"};
inline constexpr TextTriple kSceneBTip{"A/B 比较: 切换到设置 B", "A/B 比較: 切換到設置 B", "A/B compare: switch to settings B"};

}  // namespace velto::texts::edits
