#pragma once
// Values the user types into a control: a number with an optional unit ("2.5k", "2500 Hz",
// "-3 dB", "Q 1.4", "12.5 ms", "80%"), read without Qt, then checked against the control's
// range and put on its steps.  Every refusal carries a sentence for the user.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velto {

enum class ValueUnit { None, Hz, Db, Dbu, Q, Ms, Percent };

struct Quantity {
    double value = 0;
    ValueUnit unit = ValueUnit::None;
    bool operator==(const Quantity&) const = default;
};

// A value, or why it was refused.
template <typename T>
struct Checked {
    std::optional<T> value;
    std::string error;

    static Checked Refused(std::string why) { return {std::nullopt, std::move(why)}; }
};

// One or more quantities, separated by blanks, commas or semicolons: "1k -3dB Q2".  A "k"
// after the number multiplies by 1000; "F:", "G:" and "Q" in front mean Hz, dB and Q (so the
// display's readout can be typed back as it reads).
Checked<std::vector<Quantity>> ParseQuantities(std::string_view text);

// The quantity a control's own text shows after its caption: the first one after the first
// ':' (or at the start when there is none), also when a second reading follows it after a dash
// ("Left-Delay:   50ms-17.30M" shows 50 ms); nullopt for a word such as "OFF" or a key ("2#").
std::optional<Quantity> ShownQuantity(std::string_view text);

// "2520 Hz", "-3.0 dB", "Q 1.40", "12.5 ms", "80 %", "4": how an entry shows a value.
std::string FormatQuantity(const Quantity& q);

// How a control takes values of one unit: its range, then its steps.
struct ValueSteps {
    ValueUnit unit = ValueUnit::None;
    double min = 0;
    double max = 0;
    // When not empty: the value becomes the first entry not below it (the tables ascend).
    std::span<const double> table;
    // Otherwise, when above 0: the value is rounded to the nearest multiple of `step`.
    double step = 0;
};

// The value on the control's steps, or a refusal for a value of another unit or outside the
// range (a value is never moved into the range: the user is told instead).
Checked<double> CheckQuantity(const Quantity& q, const ValueSteps& steps);

// A control whose values show as other quantities (a knob position shown as a frequency, a
// time or a level): each of its values with what it shows.
struct ShownValue {
    double value;
    Quantity shown;
};
// The value whose shown quantity lies nearest to `typed`; refused when `typed` has another
// unit or lies outside what the values show.  A number without a unit is taken in the shown
// unit.
Checked<double> NearestShownValue(const Quantity& typed, std::span<const ShownValue> values);

// What a band marker of the response display takes: a frequency, and for a PEQ band also a
// gain and a Q.  A number without a unit is the frequency.
struct BandEntryRules {
    ValueSteps freq;
    std::optional<ValueSteps> gain;
    std::optional<ValueSteps> q;
};
struct BandEntry {
    std::optional<double> hz;
    std::optional<double> db;
    std::optional<double> q;
    bool operator==(const BandEntry&) const = default;
};
// All of it, or nothing: one bad part refuses the whole entry.
Checked<BandEntry> ParseBandEntry(std::string_view text, const BandEntryRules& rules);

}  // namespace velto
