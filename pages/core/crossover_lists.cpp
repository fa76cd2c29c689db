/*
 * Finds crossover type codes in kCrossoverItems by a linear scan over the page's first items
 * entries. When no entry matches, the page's fallback rule picks the selection.
 */
#include "pages/core/crossover_lists.h"

namespace velto {

int CrossoverCode(CrossoverSide side, int index) {
    if (index < 0 || index >= static_cast<int>(kCrossoverItems.size())) return 0;
    const CrossoverItem& item = kCrossoverItems[index];
    return side == CrossoverSide::HighPass ? item.hpfCode : item.lpfCode;
}

int CrossoverItemOf(CrossoverSide side, int code, int items) {
    // items is also held to the table's size. For example, high-pass code 32 with six items finds
    // nothing, since USER 12db is item 6.
    for (int i = 0; i < items && i < static_cast<int>(kCrossoverItems.size()); ++i) {
        if (CrossoverCode(side, i) == code) return i;
    }
    return -1;
}

int CrossoverSelection(CrossoverSide side, int code, int items, UnknownTypeCode rule) {
    const int item = CrossoverItemOf(side, code, items);
    if (item >= 0) return item;
    return rule == UnknownTypeCode::CodeAsIndex ? code : 0;
}

}  // namespace velto
