#pragma once
// The drop-down lists of crossover filter types: item texts and the type code each item
// stands for (high-pass codes even, low-pass codes odd), and how a code picks an item.

#include <array>

namespace velto {

enum class CrossoverSide { HighPass, LowPass };

struct CrossoverItem {
    const char* text;  // the same in every language
    int hpfCode;
    int lpfCode;
};

inline constexpr std::array<CrossoverItem, 8> kCrossoverItems{{
    {"Bessel 24db", 22, 23},
    {"Bessel 48db", 28, 29},
    {"Butterworth 24db", 20, 21},
    {"Butterworth 48db", 26, 27},
    {"Link Riley 24db", 24, 25},
    {"Link Riley 48db", 30, 31},
    {"USER 12db", 32, 33},
    {"USER 24db", 36, 37},
}};
// Lists without the user-Q knob carry only the first six items.
inline constexpr int kCrossoverItemsWithoutUser = 6;
inline constexpr int kFirstUserItem = 6;

// The code of the selected item; 0 for an index outside 0..7.
int CrossoverCode(CrossoverSide side, int index);
// The item whose code `code` is among the first `items`; -1 when none has it.
int CrossoverItemOf(CrossoverSide side, int code, int items);

// What a page passes to the list's SetCurSel for a code: the item that has it; for a code no
// item has, the Input page passes the code itself (the list turns an index beyond its items
// into 0), the Output and Effect pages item 0.
enum class UnknownTypeCode { CodeAsIndex, FirstItem };
int CrossoverSelection(CrossoverSide side, int code, int items, UnknownTypeCode rule);

}  // namespace velto
