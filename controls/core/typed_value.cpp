/*
 * Reads what a user types into a control as numbers with units, then checks those numbers against
 * the control's range and steps. QuantityReader moves a cursor over the text, one quantity at a
 * time. Each quantity is an optional prefix, a number and an optional unit word, and the cursor
 * advances only when the whole quantity is read. ParseQuantities reads every quantity and refuses
 * the whole text at the first bad one. ShownQuantity reads only the first quantity of a control's
 * own caption, in a mode that stops at a joining dash. CheckQuantity, NearestShownValue and
 * ParseBandEntry turn quantities into control values, and each refusal carries a sentence for the
 * user.
 */
#include "controls/core/typed_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace velto {

namespace {

// Appended to the refusals for unreadable or empty text, so the user sees what the reader accepts.
constexpr std::string_view kExamples = "for example 2.5k, 2500 Hz, -3 dB or Q 1.4";

// Only blanks separate a number from its unit word, so "2500,Hz" is read as two quantities and the
// second one fails.
bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == ';';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Lowers ASCII letters only, whatever the locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string LowerCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}
std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Each name reads after "This takes" or "not", hence "a Q" and "a plain number".
std::string_view UnitName(ValueUnit unit) {
    switch (unit) {
        case ValueUnit::Hz:
            return "Hz";
        case ValueUnit::Db:
            return "dB";
        case ValueUnit::Dbu:
            return "dBu";
        case ValueUnit::Q:
            return "a Q";
        case ValueUnit::Ms:
            return "ms";
        case ValueUnit::Percent:
            return "%";
        case ValueUnit::None:
            break;
    }
    return "a plain number";
}

// A level typed in dB is taken on a control that shows dBu.
bool UnitFits(ValueUnit typed, ValueUnit wanted) {
    // A unitless number fits any control. The dB-to-dBu case works one way only: typing "3 dBu" on
    // a dB control is refused.
    return typed == ValueUnit::None || typed == wanted ||
           (typed == ValueUnit::Db && wanted == ValueUnit::Dbu);
}

// For example, "500 Hz" on a dB control gives "This takes dB, not Hz."
std::string WrongUnit(ValueUnit typed, ValueUnit wanted) {
    return "This takes " + std::string(UnitName(wanted)) + ", not " + std::string(UnitName(typed)) +
           ".";
}

// Reads the text as one quantity after another.
class QuantityReader {
  public:
    // The reader keeps a view, so `text` must outlive it.
    explicit QuantityReader(std::string_view text) : s_(text) {}

    // The first quantity.
    std::optional<Quantity> ReadFirst() {
        SkipSeparators();
        std::string error;
        leading_ = true;
        return ReadOne(error);
    }

    // Example: "1k -3dB Q2" gives 1000 Hz, -3 dB and 2 Q. A failed quantity is reported by its own
    // sentence, or else as the token up to the next separator. Text that is empty or holds only
    // separators gets the "Type a value" refusal.
    Checked<std::vector<Quantity>> ReadAll() {
        std::vector<Quantity> out;
        for (SkipSeparators(); i_ < s_.size(); SkipSeparators()) {
            const size_t start = i_;
            std::string error;
            const std::optional<Quantity> q = ReadOne(error);
            if (!q) {
                const std::string_view token = s_.substr(start, TokenEnd(start) - start);
                return Checked<std::vector<Quantity>>::Refused(
                    error.empty() ? Quoted(token) + " is not a value: type a number, " +
                                        std::string(kExamples) + "."
                                  : error);
            }
            out.push_back(*q);
        }
        if (out.empty())
            return Checked<std::vector<Quantity>>::Refused("Type a value, " +
                                                           std::string(kExamples) + ".");
        return {out, {}};
    }

  private:
    void SkipSeparators() {
        while (i_ < s_.size() && IsSeparator(s_[i_]))
            ++i_;
    }
    void SkipBlanks(size_t& j) const {
        while (j < s_.size() && (s_[j] == ' ' || s_[j] == '\t'))
            ++j;
    }
    // Used only to quote the offending token in a refusal.
    size_t TokenEnd(size_t from) const {
        size_t j = from;
        while (j < s_.size() && !IsSeparator(s_[j]))
            ++j;
        return j;
    }
    // Accepts "5", "+5", "-.5" and ".5", but not a lone sign or point.
    bool NumberStartsAt(size_t j) const {
        if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
        if (j < s_.size() && s_[j] == '.') ++j;
        return j < s_.size() && IsDigit(s_[j]);
    }
    // "Q", "F:" or "G:" (also with '=') in front of a number, ending where the number starts.
    std::optional<ValueUnit> PrefixAt(size_t& j) const {
        if (j >= s_.size()) return std::nullopt;
        const char c = Lower(s_[j]);
        if (c != 'q' && c != 'f' && c != 'g') return std::nullopt;
        size_t k = j + 1;
        SkipBlanks(k);
        const bool marked = k < s_.size() && (s_[k] == ':' || s_[k] == '=');
        if (marked) ++k;
        SkipBlanks(k);
        if (!NumberStartsAt(k) || (c != 'q' && !marked)) return std::nullopt;
        j = k;
        return c == 'q' ? ValueUnit::Q : c == 'f' ? ValueUnit::Hz : ValueUnit::Db;
    }

    // Reads from i_ and advances i_ only on success. The error is left empty when the text is just
    // not a quantity, and the caller then quotes the token.
    std::optional<Quantity> ReadOne(std::string& error) {
        size_t j = i_;
        const std::optional<ValueUnit> prefix = PrefixAt(j);
        double value = 0;
        if (!ReadNumber(j, value)) return std::nullopt;
        // The word after the number: a thousand, a unit, both, or the next quantity's prefix.
        size_t k = j;
        SkipBlanks(k);
        size_t wordEnd = k;
        while (wordEnd < s_.size() && (IsLetter(s_[wordEnd]) || s_[wordEnd] == '%'))
            ++wordEnd;
        std::string word = LowerCase(s_.substr(k, wordEnd - k));
        // In "1000Q2" the word "q" is the next quantity's prefix, so 1000 keeps no unit and "Q2"
        // is read next.
        if (size_t next = k; !word.empty() && PrefixAt(next)) word.clear();
        ValueUnit unit = ValueUnit::None;
        if (!word.empty()) {
            bool thousand = false;
            // Any word starting with "k" other than "k" and "khz" is refused. For example, "2kdB"
            // is quoted from the start of the quantity, prefix included.
            if (word.size() > 1 && word.front() == 'k' && word != "khz") {
                error =
                    Quoted(s_.substr(i_, wordEnd - i_)) + ": \"k\" (a thousand) goes with Hz only.";
                return std::nullopt;
            }
            // A unit word after a lone "k" that is none of those listed is not consumed, so it is
            // read as the next quantity.
            if (word == "k") {
                // "2.5 k Hz" is a frequency; "2k dB" a thousand of something else.
                size_t unitStart = wordEnd;
                SkipBlanks(unitStart);
                size_t unitEnd = unitStart;
                while (unitEnd < s_.size() && (IsLetter(s_[unitEnd]) || s_[unitEnd] == '%'))
                    ++unitEnd;
                const std::string next = LowerCase(s_.substr(unitStart, unitEnd - unitStart));
                if (next == "hz") wordEnd = unitEnd;
                if (next == "db" || next == "dbu" || next == "ms" || next == "%") {
                    error = Quoted(s_.substr(i_, unitEnd - i_)) +
                            ": \"k\" (a thousand) goes with Hz only.";
                    return std::nullopt;
                }
            }
            if (word == "k" || word == "khz") thousand = true;
            if (word == "k" || word == "khz" || word == "hz") {
                unit = ValueUnit::Hz;
            } else if (word == "db") {
                unit = ValueUnit::Db;
            } else if (word == "dbu") {
                unit = ValueUnit::Dbu;
            } else if (word == "ms") {
                unit = ValueUnit::Ms;
            } else if (word == "%") {
                unit = ValueUnit::Percent;
            } else if (word == "q") {
                unit = ValueUnit::Q;
            } else {
                error = Quoted(s_.substr(k, wordEnd - k)) +
                        " is not a unit here: use Hz, kHz, dB, Q, ms or %.";
                return std::nullopt;
            }
            // Scaled only after the unit is known: "2.5khz" and "2.5 k" both give 2500 Hz.
            if (thousand) value *= 1000;
            j = wordEnd;
        }
        // "F: 2 kHz" passes because both parts mean Hz. "G: 3 Hz" and "G: 3 dBu" are refused.
        if (prefix && unit != ValueUnit::None && unit != *prefix) {
            error = Quoted(s_.substr(i_, j - i_)) + " mixes two units.";
            return std::nullopt;
        }
        // A quantity ends at a separator, the end of the text or the next quantity's prefix; in
        // a control's text also at a dash that joins a second reading ("50ms-17.30M").
        const bool joined = leading_ && j < s_.size() && s_[j] == '-';
        // In leading mode, anything other than a separator, the dash or the end fails the
        // quantity, even a prefix. In list mode a prefix may follow directly, as in "1000Q2".
        if (size_t next = j;
            !joined && j < s_.size() && !IsSeparator(s_[j]) && (leading_ || !PrefixAt(next)))
            return std::nullopt;
        i_ = j;
        // A prefix decides the unit; a bare "F: 1000" is therefore Hz.
        return Quantity{value, prefix ? *prefix : unit};
    }

    // from_chars takes no leading '+', so it is skipped here. Numbers out of range such as
    // "1e999", and non-finite results, are refused. "1e3" reads as 1000.
    bool ReadNumber(size_t& j, double& value) const {
        if (!NumberStartsAt(j)) return false;
        size_t k = j;
        const bool plus = s_[k] == '+';
        if (plus) ++k;
        const char* first = s_.data() + k;
        const char* last = s_.data() + s_.size();
        const auto [end, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || !std::isfinite(value)) return false;
        j = static_cast<size_t>(end - s_.data());
        return true;
    }

    // A view of the text being read.
    std::string_view s_;
    // Start of the next unread quantity; moved only by separator skipping and by successful reads.
    size_t i_ = 0;
    bool leading_ = false;
};

// Decimals an entry shows for a value of each unit.
int Decimals(const Quantity& q) {
    switch (q.unit) {
        case ValueUnit::Hz:
            return std::abs(q.value) < 100 ? 1 : 0;
        case ValueUnit::Db:
        case ValueUnit::Ms:
            return 1;
        case ValueUnit::Q:
            return 2;
        case ValueUnit::Dbu:
        case ValueUnit::Percent:
            return 0;
        case ValueUnit::None:
            break;
    }
    return q.value == std::trunc(q.value) ? 0 : 2;
}

// Tolerance for comparing a typed value with a range end read from a table or a product.
bool Below(double v, double limit) {
    return v < limit - 1e-9 * std::max(1.0, std::abs(limit));
}

// n steps of `step`, divided where 1/step is whole (0.1 -> n / 10) so that -30 steps of 0.1
// give exactly -3.
double Steps(double n, double step) {
    // Examples: step 0.25 gives a perUnit of 4, so the result is n / 4. Step 0.3 gives a perUnit
    // of 3.33…, which is not whole, so the result is n * 0.3.
    const double perUnit = 1 / step;
    const double whole = std::round(perUnit);
    return std::abs(perUnit - whole) < 1e-9 ? n / whole : n * step;
}

}  // namespace

// List mode: a joining dash is not accepted here.
Checked<std::vector<Quantity>> ParseQuantities(std::string_view text) {
    return QuantityReader(text).ReadAll();
}

std::optional<Quantity> ShownQuantity(std::string_view text) {
    const size_t colon = text.find(':');
    // Only the first colon counts. In "Left-Delay:   50ms-17.30M" the reader starts at the blanks
    // and returns 50 ms.
    return QuantityReader(colon == std::string_view::npos ? text : text.substr(colon + 1))
        .ReadFirst();
}

std::string FormatQuantity(const Quantity& q) {
    char number[64];
    // For example, Q 1.4 becomes "Q 1.40", 80 % becomes "80 %", and -3 dB becomes "-3.0 dB".
    std::snprintf(number, sizeof number, "%.*f", Decimals(q), q.value);
    switch (q.unit) {
        case ValueUnit::Q:
            return std::string("Q ") + number;
        case ValueUnit::None:
            return number;
        default:
            return std::string(number) + " " + std::string(UnitName(q.unit));
    }
}

Checked<double> CheckQuantity(const Quantity& q, const ValueSteps& steps) {
    // Order: unit, then range, then snapping. A dB number on a dBu control is taken unchanged.
    if (!UnitFits(q.unit, steps.unit))
        return Checked<double>::Refused(WrongUnit(q.unit, steps.unit));
    // Messages show values in the control's unit, even for a number typed without one.
    const auto shown = [&steps](double v) { return FormatQuantity({v, steps.unit}); };
    if (Below(q.value, steps.min))
        return Checked<double>::Refused(shown(q.value) + " is below the lowest value, " +
                                        shown(steps.min) + ".");
    if (Below(steps.max, q.value))
        return Checked<double>::Refused(shown(q.value) + " is above the highest value, " +
                                        shown(steps.max) + ".");
    double v = q.value;
    // Table {10, 20, 40}: a typed 25 becomes 40. A value past the last entry but within range gets
    // the last entry.
    if (!steps.table.empty()) {
        const auto at = std::find_if(steps.table.begin(), steps.table.end(),
                                     [v](double entry) { return !Below(entry, v); });
        v = at != steps.table.end() ? *at : steps.table.back();
    } else if (steps.step > 0) {
        // Step 0.5 and a typed 2.3: round(4.6) is 5, and 5 / 2 gives 2.5.
        v = Steps(std::round(v / steps.step), steps.step);
    }
    // The clamp catches snapping past a range end. With max 0.9 and step 0.5, a typed 0.9 snaps to
    // 1.0 and comes back as 0.9. It also pulls values that were inside the tolerance onto the
    // range end.
    return {std::clamp(v, steps.min, steps.max), {}};
}

// One pass over the values whose unit fits. Lowest, highest and nearest are taken among those
// only, and a tie keeps the earlier value. Example: shown 10, 20 and 40 ms with 27 typed gives the
// value that shows 20.
Checked<double> NearestShownValue(const Quantity& typed, std::span<const ShownValue> values) {
    const ShownValue* nearest = nullptr;
    const ShownValue* lowest = nullptr;
    const ShownValue* highest = nullptr;
    for (const ShownValue& v : values) {
        if (!UnitFits(typed.unit, v.shown.unit)) continue;
        if (!lowest || v.shown.value < lowest->shown.value) lowest = &v;
        if (!highest || v.shown.value > highest->shown.value) highest = &v;
        if (!nearest ||
            std::abs(v.shown.value - typed.value) < std::abs(nearest->shown.value - typed.value))
            nearest = &v;
    }
    if (!nearest) {
        if (values.empty()) return Checked<double>::Refused("This takes no typed value.");
        // When values of several units are present, the refusal names the first value's unit.
        return Checked<double>::Refused(WrongUnit(typed.unit, values.front().shown.unit));
    }
    const ValueUnit unit = nearest->shown.unit;
    if (Below(typed.value, lowest->shown.value))
        return Checked<double>::Refused(FormatQuantity({typed.value, unit}) +
                                        " is below the lowest value, " +
                                        FormatQuantity(lowest->shown) + ".");
    if (Below(highest->shown.value, typed.value))
        return Checked<double>::Refused(FormatQuantity({typed.value, unit}) +
                                        " is above the highest value, " +
                                        FormatQuantity(highest->shown) + ".");
    return {nearest->value, {}};
}

Checked<BandEntry> ParseBandEntry(std::string_view text, const BandEntryRules& rules) {
    // All or nothing: the first refusal from parsing or from any quantity refuses the whole entry.
    const Checked<std::vector<Quantity>> parsed = ParseQuantities(text);
    if (!parsed.value) return Checked<BandEntry>::Refused(parsed.error);
    BandEntry entry;
    for (const Quantity& q : *parsed.value) {
        const bool isGain = q.unit == ValueUnit::Db;
        const bool isQ = q.unit == ValueUnit::Q;
        // A unitless number is the frequency; dBu, ms and % fit none of the fields.
        const bool isFreq = q.unit == ValueUnit::None || q.unit == ValueUnit::Hz;
        if (!isGain && !isQ && !isFreq)
            return Checked<BandEntry>::Refused(rules.gain ? "A band takes Hz, dB and Q, not " +
                                                                std::string(UnitName(q.unit)) + "."
                                                          : WrongUnit(q.unit, ValueUnit::Hz));
        if ((isGain && !rules.gain) || (isQ && !rules.q))
            return Checked<BandEntry>::Refused("This marker takes a frequency only, not " +
                                               std::string(UnitName(q.unit)) + ".");
        // A gain or Q reaching here has its rules, since the test above refuses it otherwise.
        const ValueSteps& steps = isGain ? *rules.gain : isQ ? *rules.q : rules.freq;
        // A reference into entry, so assigning it below fills that field. A set field means the
        // same part was typed twice, as in "1000 2000".
        std::optional<double>& field = isGain ? entry.db : isQ ? entry.q : entry.hz;
        if (field)
            return Checked<BandEntry>::Refused(
                "Type each of the frequency, the gain and the Q once.");
        const Checked<double> checked = CheckQuantity(q, steps);
        if (!checked.value) return Checked<BandEntry>::Refused(checked.error);
        field = checked.value;
    }
    return {entry, {}};
}

}  // namespace velto
