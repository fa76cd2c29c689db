#pragma once
// The main window's two EQ clipboards: 15 bands for the Mic page, 8 bands shared by Echo,
// Reverb and the outputs.  Each holds four rows (types, frequencies, gains, Qs) as the pages'
// GetCodeValue reports them.  Nothing is stored between runs.

#include <array>
#include <functional>

#include "app/core/address_map.h"

namespace velto {

class EqClipboards {
  public:
    using GetCode = std::function<int(int code)>;
    using ApplyCode = std::function<void(int code, int value)>;
    using StoreSlot = std::function<void(int slot, int value)>;

    // Copies the page's bands into its clipboard; the columns past a page's bands take what
    // the page answers for codes it does not know (0).  False for a page without a clipboard.
    bool Copy(int page, const GetCode& get);

    // Pastes the page's clipboard band by band, field by field (type, frequency, gain, Q):
    // the page takes the clipboard value, and its slot takes what the page then reports, so
    // the page's own snapping and limits apply.  False, with nothing changed, while the
    // clipboard is empty (or for a page without one).
    bool Paste(int page, const BindingContext& context, const GetCode& get, const ApplyCode& apply,
               const StoreSlot& store) const;

    bool Filled(int page) const;

  private:
    static constexpr int kWideBands = 15;
    struct Clipboard {
        std::array<std::array<int, kWideBands>, 4> rows{};  // by BandField
        bool filled = false;
    };
    Clipboard* For(int page);
    const Clipboard* For(int page) const;

    Clipboard mic_;     // 15 columns
    Clipboard shared_;  // the first 8 columns
};

}  // namespace velto
