/*
 * Holds the button captions, tooltips, dialog titles and message texts for undo, redo, A/B compare
 * and scene files. Each TextTriple carries one text in simplified Chinese, traditional Chinese and
 * English, in that order.
 */
#pragma once
// The texts of the undo, redo, A/B compare and scene file buttons and of their messages.
// clang-format off

#include "app/core/text_triple.h"

namespace velto::texts::edits {

inline constexpr TextTriple kUndo{"撤销", "復原", "Undo"};
inline constexpr TextTriple kRedo{"重做", "重做", "Redo"};
// The keys named here have to match the shortcuts that EditControls installs.
inline constexpr TextTriple kUndoTip{"撤销上一步 (Ctrl+Z)", "復原上一步 (Ctrl+Z)", "Undo the last change (Ctrl+Z)"};
// Both Ctrl+Shift+Z and Ctrl+Y are bound to Redo in EditControls.
inline constexpr TextTriple kRedoTip{"重做 (Ctrl+Shift+Z, Ctrl+Y)", "重做 (Ctrl+Shift+Z, Ctrl+Y)", "Redo (Ctrl+Shift+Z, Ctrl+Y)"};
inline constexpr TextTriple kSceneATip{"A/B 比较: 切换到设置 A", "A/B 比較: 切換到設置 A", "A/B compare: switch to settings A"};
inline constexpr TextTriple kSceneBTip{"A/B 比较: 切换到设置 B", "A/B 比較: 切換到設置 B", "A/B compare: switch to settings B"};

inline constexpr TextTriple kExport{"导出", "匯出", "Export"};
inline constexpr TextTriple kImport{"导入", "匯入", "Import"};
inline constexpr TextTriple kExportTip{"把全部设置存为可读的场景文件 (JSON)", "把全部設置存為可讀的場景檔案 (JSON)", "Save every setting to a readable scene file (JSON)"};
inline constexpr TextTriple kImportTip{"从场景文件载入全部设置", "從場景檔案載入全部設置", "Load every setting from a scene file"};
inline constexpr TextTriple kExportTitle{"导出场景", "匯出場景", "Export scene"};
inline constexpr TextTriple kImportTitle{"导入场景", "匯入場景", "Import scene"};
// The *.json pattern matches the suffix that the save dialog adds when the user gives a name
// without one.
inline constexpr TextTriple kSceneFilter{"Velto 场景 (*.json)", "Velto 場景 (*.json)", "Velto scenes (*.json)"};
// Shown by both scene transfer and EQ file import when the link is down, before any file is
// chosen.
inline constexpr TextTriple kNotConnected{"未连接处理器: 请先连接。", "未連接處理器: 請先連接。", "Not connected to the processor: connect first."};
// The scene transfer shows this above its list of the scene file's faults.
inline constexpr TextTriple kImportRefused{"场景未导入, 设置没有任何改变:", "場景未匯入, 設置沒有任何改變:", "The scene was not imported; nothing was changed:"};
// The writer's reason for the failure follows on the next line.
inline constexpr TextTriple kExportFailed{"场景未能保存:", "場景未能儲存:", "The scene could not be saved:"};

}  // namespace velto::texts::edits
