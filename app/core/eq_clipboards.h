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

    // Copies the page's bands into its clipboard.  False for a page without a clipboard.
    bool Copy(int page, const GetCode& get);

    // Pastes the page's clipboard band by band, field by field (type, frequency, gain, Q):
    // the page takes the clipboard value, and its slot takes what the page then reports, so
    // the page's own snapping and limits apply.  A band the copied page did not have (bands
    // 6 … 8 after a copy on Echo or Reverb) is made flat: its gain goes to 0 dB and its type,
    // frequency and Q stay, so the pasted page's curve is the copied one.  False, with nothing
    // changed, while the clipboard is empty (or for a page without one).
    bool Paste(int page, const BindingContext& context, const GetCode& get, const ApplyCode& apply,
               const StoreSlot& store) const;

    bool Filled(int page) const;

  private:
    static constexpr int kWideBands = 15;
    struct Clipboard {
        std::array<std::array<int, kWideBands>, 4> rows{};  // by BandField
        int bands = 0;  // the copied page's bands; 0 while nothing was copied
    };
    Clipboard* For(int page);
    const Clipboard* For(int page) const;

    Clipboard mic_;     // 15 columns
    Clipboard shared_;  // the first 8 columns
};

}  // namespace velto
