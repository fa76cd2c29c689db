#pragma once
// The channel maxima the master faders are held under: the System page's Max sliders for
// Music, MicA, MicB and Effect.  The System page implements this; until it is there, the table
// supplies the same values, since those sliders follow the maximum-volume slots.

#include <optional>

#include "app/core/address_map.h"
#include "link/param_table.h"

namespace velto {

class MasterMaxima {
  public:
    virtual ~MasterMaxima() = default;
    // The maximum level of fader 0 … 3; nullopt for a fader without one (EffectB).
    virtual std::optional<double> MaxLevel(int fader) const = 0;
};

// The maxima as the processor last reported them (slots 900, 896, 898, 902).
class TableMasterMaxima final : public MasterMaxima {
  public:
    explicit TableMasterMaxima(const ParamTable& table) : table_(table) {}
    std::optional<double> MaxLevel(int fader) const override {
        const std::optional<MasterFaderSlots> faderSlots = MasterFaderSlotsOf(fader);
        if (!faderSlots) return std::nullopt;
        return FaderLevelFromSlot(table_.Value(faderSlots->highMarker));
    }

  private:
    const ParamTable& table_;
};

}  // namespace velto
