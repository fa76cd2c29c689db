/*
 * Returns the address of one of four shared range constants, so all pages with the same layout get
 * the same object.
 */
#include "pages/core/eq_page_ranges.h"

#include "app/core/address_map.h"

namespace velto {

const EqPageRanges* EqPageRangesOf(int page) {
    switch (page) {
        case kMusicPage:
        case kMicPage:
            return &kInputEqRanges;
        case kEchoPage:
        case kReverbPage:
            return &kEffectEqRanges;
        case kMainPage:
        case kCenterPage:
        case kRearPage:
            return &kOutputEqRanges;
        case kSubPage:
            return &kSubEqRanges;
        // Any number outside the eight pages gives null.
        default:
            return nullptr;
    }
}

}  // namespace velto
