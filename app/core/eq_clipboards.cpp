#include "app/core/eq_clipboards.h"

namespace velto {

EqClipboards::Clipboard* EqClipboards::For(int page) {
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
    const int width = EqClipboardWidth(page);
    for (int band = 0; band < width; ++band) {
        for (const BandField field : kBandFields) {
            clipboard->rows[static_cast<int>(field)][band] = get(BandFieldCode(page, band, field));
        }
    }
    clipboard->filled = true;
    return true;
}

bool EqClipboards::Paste(int page, const BindingContext& context, const GetCode& get,
                         const ApplyCode& apply, const StoreSlot& store) const {
    const Clipboard* clipboard = For(page);
    if (!clipboard || !clipboard->filled) return false;
    const int base = PeqBaseSlot(page, context);
    for (int band = 0; band < PeqBandCount(page); ++band) {
        for (const BandField field : kBandFields) {
            const int code = BandFieldCode(page, band, field);
            apply(code, clipboard->rows[static_cast<int>(field)][band]);
            store(BandFieldSlot(base, band, field), get(code));
        }
    }
    return true;
}

bool EqClipboards::Filled(int page) const {
    const Clipboard* clipboard = For(page);
    return clipboard && clipboard->filled;
}

}  // namespace velto
