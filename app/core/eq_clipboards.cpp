/*
 * Holds the two EQ clipboards and chooses between them by EqClipboardWidth. Copy reads each band
 * field through a callback into rows indexed by BandField. Paste pushes the rows back to the page
 * and then stores the page's reported values, writing into the PEQ slots of the current microphone
 * or bank. A paste fails until a Copy has filled the matching clipboard, which Filled reports.
 */
#include "app/core/eq_clipboards.h"

#include "pages/core/band_codes.h"

namespace velto {

EqClipboards::Clipboard* EqClipboards::For(int page) {
    // The const overload does the lookup. Casting the constness away is sound here because the
    // object this is called on is non-const.
    return const_cast<Clipboard*>(static_cast<const EqClipboards*>(this)->For(page));
}

const EqClipboards::Clipboard* EqClipboards::For(int page) const {
    switch (EqClipboardWidth(page)) {
        case kWideBands:
            return &mic_;
        case 0:
            return nullptr;
        default:
            return &shared_;
    }
}

bool EqClipboards::Copy(int page, const GetCode& get) {
    Clipboard* clipboard = For(page);
    if (!clipboard) return false;
    // The source page's band count is recorded (Echo 5, outputs 8, Mic 15), so Paste knows how
    // many columns hold data.
    clipboard->bands = PeqBandCount(page);
    for (int band = 0; band < clipboard->bands; ++band) {
        for (const BandField field : kBandFields) {
            // Rows are ordered by BandField (type, freq, gain, Q), while BandFieldCode turns each
            // field into the page's own code, whose order puts Q before gain.
            clipboard->rows[static_cast<int>(field)][band] = get(BandFieldCode(page, band, field));
        }
    }
    return true;
}

bool EqClipboards::Paste(int page, const BindingContext& context, const GetCode& get,
                         const ApplyCode& apply, const StoreSlot& store) const {
    const Clipboard* clipboard = For(page);
    // No callback runs when the call fails.
    if (!clipboard || clipboard->bands == 0) return false;
    const int base = PeqBaseSlot(page, context);
    auto paste = [&](int band, BandField field, int value) {
        const int code = BandFieldCode(page, band, field);
        apply(code, value);
        store(BandFieldSlot(base, band, field), get(code));
    };
    // The loop follows the target page's count. Copying from Echo (5) and pasting onto Main (8)
    // fills bands 0 … 4, while copying from Main and pasting onto Echo uses only the first 5.
    for (int band = 0; band < PeqBandCount(page); ++band) {
        if (band >= clipboard->bands) {
            // Only the gain is written here, so these bands keep their type, frequency and Q.
            paste(band, BandField::Gain, PeqGainValue(0.0));
            continue;
        }
        for (const BandField field : kBandFields)
            paste(band, field, clipboard->rows[static_cast<int>(field)][band]);
    }
    return true;
}

bool EqClipboards::Filled(int page) const {
    const Clipboard* clipboard = For(page);
    return clipboard && clipboard->bands > 0;
}

}  // namespace velto
