/*
 * Holds every text of the room EQ import as constant triples, each with the same text in three
 * renderings that In(language) chooses between. The refusals take "{line}" and "{detail}", the
 * report texts take "{a}" and "{b}", and FillText, declared at the end, does the replacement.
 * Column and window labels take no fields.
 */
#pragma once
// The texts of the room EQ import: why a file is refused, the report of what was put on the
// page, and the window's action and preview.  "{line}", "{detail}", "{a}" and "{b}" are filled
// in when a text is shown (FillText).
// clang-format off

#include <initializer_list>
#include <string>
#include <string_view>

#include "app/core/text_triple.h"

namespace velto::texts::eq_import {

// ---- Refusals ----
inline constexpr TextTriple kCannotOpen{"无法打开文件（{detail}）。", "無法開啟檔案（{detail}）。", "The file cannot be opened ({detail})."};
// Takes no field: the size is written into each rendering, so changing it means editing all three.
inline constexpr TextTriple kTooLarge{"文件大于 1 MiB；均衡文件只有几 KB。", "檔案大於 1 MiB；等化檔案只有幾 KB。", "The file is larger than 1 MiB; an EQ file is a few kilobytes."};
inline constexpr TextTriple kNotText{"第 {line} 行含有不是文字的字节；这不是均衡文件。", "第 {line} 行含有不是文字的位元組；這不是等化檔案。", "Line {line} holds bytes that are not text; this is not an EQ file."};
inline constexpr TextTriple kNoFilter{"文件中没有开启的滤波器。", "檔案中沒有開啟的濾波器。", "The file holds no filter that is switched on."};
// The count of 200 is likewise fixed in every rendering.
inline constexpr TextTriple kTooManyFilters{"文件中的滤波器超过 200 个。", "檔案中的濾波器超過 200 個。", "The file holds more than 200 filters."};
inline constexpr TextTriple kUnreadable{"第 {line} 行无法读取：“{detail}”。", "第 {line} 行無法讀取：「{detail}」。", "Line {line} cannot be read: \"{detail}\"."};
// Each rendering puts the colon after {detail} itself, so the filled-in label comes without one.
inline constexpr TextTriple kNotReadLine{"第 {line} 行：不读取 “{detail}:” 行；只读取 Preamp 和 Filter 行。", "第 {line} 行：不讀取「{detail}:」行；只讀取 Preamp 和 Filter 行。", "Line {line}: \"{detail}:\" lines are not read; only Preamp and Filter lines are."};
// The accepted type names are listed inside each rendering.
inline constexpr TextTriple kUnknownType{"第 {line} 行：{detail} 滤波器无法放到均衡页上（可用 PK、LS、HS、LSC、HSC、LP、HP）。", "第 {line} 行：{detail} 濾波器無法放到等化頁上（可用 PK、LS、HS、LSC、HSC、LP、HP）。", "Line {line}: a {detail} filter cannot be put on an EQ page (PK, LS, HS, LSC, HSC, LP and HP can)."};
inline constexpr TextTriple kMissingValue{"第 {line} 行：滤波器缺少 {detail}。", "第 {line} 行：濾波器缺少 {detail}。", "Line {line}: the filter has no {detail}."};
inline constexpr TextTriple kBadNumber{"第 {line} 行：“{detail}” 不是数字。", "第 {line} 行：「{detail}」不是數字。", "Line {line}: \"{detail}\" is not a number."};
inline constexpr TextTriple kWrongUnit{"第 {line} 行：“{detail}” 的单位不对。", "第 {line} 行：「{detail}」的單位不對。", "Line {line}: the unit of \"{detail}\" does not fit."};
inline constexpr TextTriple kOutOfRange{"第 {line} 行：“{detail}” 超出滤波器的范围。", "第 {line} 行：「{detail}」超出濾波器的範圍。", "Line {line}: \"{detail}\" is beyond what a filter can have."};

// ---- The report ----
inline constexpr TextTriple kBand{"频段 {a}", "頻段 {a}", "Band {a}"};
inline constexpr TextTriple kHighPass{"高通", "高通", "HPF"};
inline constexpr TextTriple kLowPass{"低通", "低通", "LPF"};
inline constexpr TextTriple kPreamp{"前级增益", "前級增益", "Preamp"};
// The report uses this only for a peaking band at the flat gain code; a shelf at 0 dB is still
// written out in full.
inline constexpr TextTriple kFlat{"平直（峰值, 0 dB）", "平直（峰值, 0 dB）", "flat (peak, 0 dB)"};
inline constexpr TextTriple kLeftAsIs{"不变", "不變", "left as it is"};
inline constexpr TextTriple kNotApplied{"未套用：均衡页没有自己的电平", "未套用：等化頁沒有自己的電平", "not applied: an EQ page has no level of its own"};
// {a} is filled with kHighPass or kLowPass in the same language.
inline constexpr TextTriple kNotPlaced{"未放置：页面只有一个{a}", "未放置：頁面只有一個{a}", "not placed: the page has one {a}"};
// The English rendering begins with a space because it is appended straight after the page value;
// the other two open with full-width parentheses instead.
inline constexpr TextTriple kClamped{"（超出范围，取极限值）", "（超出範圍，取極限值）", " (beyond the page's range: held at its end)"};
// {a} is the count of the file's peaks and shelves and {b} the page's band count; kMapped below
// takes the same fields.
inline constexpr TextTriple kFitted{"已拟合：文件的 {a} 个滤波器放到 {b} 个频段上", "已擬合：檔案的 {a} 個濾波器放到 {b} 個頻段上", "fitted: the file's {a} filters on the page's {b} bands"};
inline constexpr TextTriple kMapped{"逐个对应：文件的 {a} 个滤波器放到 {b} 个频段上", "逐個對應：檔案的 {a} 個濾波器放到 {b} 個頻段上", "mapped one to one: the file's {a} filters on the page's {b} bands"};
// The report fills {a} with one decimal and {b} with two.
inline constexpr TextTriple kDeviation{"与文件曲线的偏差（20 Hz … 20 kHz）：最大 {a} dB，均方根 {b} dB", "與檔案曲線的偏差（20 Hz … 20 kHz）：最大 {a} dB，均方根 {b} dB", "deviation from the file's curve (20 Hz … 20 kHz): largest {a} dB, RMS {b} dB"};
inline constexpr TextTriple kSwitchedOff{"文件中关闭的 {a} 个滤波器未计入", "檔案中關閉的 {a} 個濾波器未計入", "{a} filters switched off in the file were left out"};
inline constexpr TextTriple kMergedInto{"并入拟合", "併入擬合", "merged into the fit"};
inline constexpr TextTriple kPeakName{"峰值", "峰值", "peak"};
inline constexpr TextTriple kLowShelfName{"低架", "低架", "low shelf"};
inline constexpr TextTriple kHighShelfName{"高架", "高架", "high shelf"};
inline constexpr TextTriple kColumnWhat{"项目", "項目", "What"};
inline constexpr TextTriple kColumnFile{"文件", "檔案", "File"};
inline constexpr TextTriple kColumnPage{"处理器", "處理器", "Processor"};

// ---- The window ----
inline constexpr TextTriple kImportAction{"导入均衡文件…", "匯入等化檔案…", "Import EQ file…"};
// The line break is there for where the action needs two lines.
inline constexpr TextTriple kImportActionTwoLines{"导入\n均衡文件…", "匯入\n等化檔案…", "Import\nEQ file…"};
inline constexpr TextTriple kChooseTitle{"导入均衡文件", "匯入等化檔案", "Import EQ file"};
inline constexpr TextTriple kFileFilter{"均衡文件 (*.txt)", "等化檔案 (*.txt)", "EQ files (*.txt)"};
inline constexpr TextTriple kPreviewTitle{"导入均衡文件：{a}", "匯入等化檔案：{a}", "Import EQ file: {a}"};
inline constexpr TextTriple kPreviewFileCurve{"文件的曲线", "檔案的曲線", "the file's curve"};
inline constexpr TextTriple kPreviewResult{"页面的结果", "頁面的結果", "the page's result"};
// Only a question: writing and undo are left to whoever shows it.
inline constexpr TextTriple kPreviewQuestion{"确定后写入处理器（可撤销）；取消则不写入任何内容。", "確定後寫入處理器（可復原）；取消則不寫入任何內容。", "OK writes this to the processor (one step to undo); Cancel writes nothing."};
inline constexpr TextTriple kRefusedTitle{"均衡文件未导入", "等化檔案未匯入", "The EQ file was not imported"};
inline constexpr TextTriple kNothingWritten{"没有写入任何内容。", "沒有寫入任何內容。", "Nothing was written."};
inline constexpr TextTriple kOk{"确定", "確定", "OK"};
inline constexpr TextTriple kCancel{"取消", "取消", "Cancel"};

}  // namespace velto::texts::eq_import

namespace velto {

// The text with its placeholders ("{a}") replaced by their values.
struct TextField {
    // The name includes its braces and is matched byte for byte.
    std::string_view name;
    // Owned by the field, so the value may be built on the spot, as the report does with numbers.
    std::string value;
};
std::string FillText(std::string_view text, std::initializer_list<TextField> fields);

}  // namespace velto
