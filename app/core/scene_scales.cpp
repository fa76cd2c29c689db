/*
 * Converts 32-bit parameter slot values to the JSON form a scene file writes, and back, through
 * one SceneScale subclass per kind of control. ToUnit gives the written form and FromUnit the slot
 * value for a written form. Expected words what FromUnit accepts. Text and UnitText turn ToUnit's
 * result into readable text. Each scale refuses any value that does not survive the round trip to
 * its unit and back. Numbers pass through NumberJson, which writes whole values as JSON integers
 * when asked, so 20600.0 is written 20600.
 */
#include "app/core/scene_scales.h"

#include <cmath>

#include "pages/core/page_frequencies.h"
#include "pages/core/time_scales.h"

namespace velto {
namespace {

// Doubles this large are whole, and their text would not be a plain integer.
constexpr double kLargestPlainWhole = 1e15;

// Whole and within ±1e15, so the int64_t cast in NumberJson cannot overflow; NaN fails the first
// test and the infinities fail the second.
bool IsWhole(double x) {
    return x == std::trunc(x) && std::fabs(x) < kLargestPlainWhole;
}

// Whole values become JSON integers only when wholeAsInteger is set: 20600.0 then dumps as 20600.
// A value such as 19.7, or any value with the flag off, stays a double and dumps with a point.
SceneJson NumberJson(double x, bool wholeAsInteger) {
    if (wholeAsInteger && IsWhole(x)) return static_cast<int64_t>(x);
    return x;
}

// An empty unit adds nothing: with "dB", 5 gives "5 dB"; with "", just "5", with no trailing
// space.
std::string WithUnit(const std::string& text, const char* unit) {
    return *unit != '\0' ? text + " " + unit : text;
}

std::string InUnit(const char* unit) {
    return *unit != '\0' ? std::string(" (") + unit + ")" : std::string();
}

}  // namespace

std::string SceneNumberText(double number, bool whole) {
    return NumberJson(number, whole).dump();
}

std::string SceneScale::Text(int32_t value) const {
    const auto unit = ToUnit(value);
    // Falls back to the raw slot value whenever ToUnit finds no form, so an on/off slot holding 7
    // reads "raw 7".
    return unit ? UnitText(*unit) : "raw " + std::to_string(value);
}

std::string SceneScale::UnitText(const SceneJson& unit) const {
    // Strings such as "off" or an item name stand alone and numbers get the unit. Other JSON, such
    // as booleans and objects, is written as its JSON text, so true reads "true".
    if (unit.is_string()) return unit.get<std::string>();
    if (unit.is_number()) return WithUnit(unit.dump(), unit_);
    return unit.dump();
}

// ---- LinearScale ----

std::optional<int32_t> LinearScale::CodeOf(double x) const {
    // Tries the truncated code first, then one above, then one below, and takes the first whose
    // value equals x exactly. A value between two steps matches none of them and is refused.
    const int code = spec_.toCode(x);
    for (const int step : {0, 1, -1})
        if (spec_.fromCode(code + step) == x) return code + step;
    return std::nullopt;
}

std::optional<SceneJson> LinearScale::ToUnit(int32_t value) const {
    // Checked before any conversion, so on the knobs with offCode this code reads "off" whatever
    // fromCode would give it.
    if (spec_.offCode && value == kTenthHzCodeBase) return SceneJson("off");
    const double x = spec_.fromCode(value);
    // The round trip refuses codes that have no exact value of their own. There is no range check
    // here, so a code outside [min, max] still gets its number.
    if (CodeOf(x) != value) return std::nullopt;
    return NumberJson(x, spec_.wholeAsInteger);
}

std::optional<int32_t> LinearScale::FromUnit(const SceneJson& unit) const {
    // "off" is taken only where offTaken is set; elsewhere it falls to the number check below and
    // is refused.
    if (spec_.offTaken && unit == "off") return kTenthHzCodeBase;
    if (!unit.is_number()) return std::nullopt;
    const double x = unit.get<double>();
    // Inclusive at both ends; the negated form also refuses a NaN.
    if (!(x >= spec_.min && x <= spec_.max)) return std::nullopt;
    return CodeOf(x);
}

std::string LinearScale::Expected() const {
    return "a number from " + SceneNumberText(spec_.min, true) + " to " +
           SceneNumberText(spec_.max, true) + InUnit(Unit()) + " in steps of " + spec_.steps +
           (spec_.offTaken ? ", or \"off\"" : "");
}

// ---- PositionScale ----

SceneJson PositionScale::UnitAt(int position) const {
    return NumberJson(spec_.unitAt(position), true);
}

std::optional<SceneJson> PositionScale::ToUnit(int32_t value) const {
    const auto position = spec_.positionOf(value);
    // positionOf may give a position whose code is not exactly value; comparing against codeAt
    // refuses such in-between codes.
    if (!position || spec_.codeAt(*position) != value) return std::nullopt;
    return UnitAt(*position);
}

std::optional<int32_t> PositionScale::FromUnit(const SceneJson& unit) const {
    if (!unit.is_number()) return std::nullopt;
    const double x = unit.get<double>();
    // Linear scan in position order with exact double equality: the first position showing x wins,
    // and a number no position shows is refused.
    for (int p = spec_.first; p <= spec_.last; ++p)
        if (spec_.unitAt(p) == x) return spec_.codeAt(p);
    return std::nullopt;
}

std::string PositionScale::Expected() const {
    // Unlisted scales name only the two ends; listed ones name every position, as in "one of 1, 2,
    // 4 (ms)".
    if (!spec_.listed)
        return "a whole number from " + UnitAt(spec_.first).dump() + " to " +
               UnitAt(spec_.last).dump() + InUnit(Unit());
    std::string list;
    for (int p = spec_.first; p <= spec_.last; ++p)
        list += (list.empty() ? "" : ", ") + UnitAt(p).dump();
    return "one of " + list + InUnit(Unit());
}

// ---- ItemScale ----

std::optional<SceneJson> ItemScale::ToUnit(int32_t value) const {
    // Names are tried first, so a code that has an item is never written as a number. When two
    // items share a code, the first name is used.
    for (const SceneItem& item : items_)
        if (item.code == value) return SceneJson(item.name);
    if (numbersForOthers_) return SceneJson(value);
    return std::nullopt;
}

std::optional<int32_t> ItemScale::FromUnit(const SceneJson& unit) const {
    // Only names are taken: a bare number is refused here, even one that ToUnit wrote.
    if (!unit.is_string()) return std::nullopt;
    for (const SceneItem& item : items_)
        if (unit == item.name) return item.code;
    return std::nullopt;
}

std::string ItemScale::Expected() const {
    std::string list;
    for (const SceneItem& item : items_)
        list += (list.empty() ? "" : ", ") + SceneJson(item.name).dump();
    return "one of " + list;
}

std::string ItemScale::UnitText(const SceneJson& unit) const {
    return unit.is_number() ? "code " + unit.dump() : SceneScale::UnitText(unit);
}

// ---- OnOffScale ----

std::optional<SceneJson> OnOffScale::ToUnit(int32_t value) const {
    // Any other value, such as 7, has no form, and Text shows it raw.
    if (value != 0 && value != 1) return std::nullopt;
    return SceneJson(value == 1);
}

std::optional<int32_t> OnOffScale::FromUnit(const SceneJson& unit) const {
    if (!unit.is_boolean()) return std::nullopt;
    return unit.get<bool>() ? 1 : 0;
}

std::string OnOffScale::Expected() const {
    return "true or false";
}

// ---- LevelScale ----

std::optional<SceneJson> LevelScale::ToUnit(int32_t value) const {
    // Values from kLevelToggle up carry the toggle. The round trip through LevelShown and
    // LevelValue refuses values that no pair of percent and toggle produces.
    const bool toggle = value >= kLevelToggle;
    const int percent = LevelShown(value);
    if (LevelValue(percent + (toggle ? kLevelToggle : 0)) != value) return std::nullopt;
    return SceneJson{{"pct", percent}, {"toggle", toggle}};
}

std::optional<int32_t> LevelScale::FromUnit(const SceneJson& unit) const {
    // Exactly these two keys: an object with any extra member is refused.
    if (!unit.is_object() || unit.size() != 2 || !unit.contains("pct") || !unit.contains("toggle"))
        return std::nullopt;
    const SceneJson& percent = unit["pct"];
    const SceneJson& toggle = unit["toggle"];
    if (!percent.is_number() || !toggle.is_boolean()) return std::nullopt;
    const double level = percent.get<double>();
    // Whole and from 0 to max_ inclusive, so a pct of 60.5 is refused; {"pct": 60, "toggle": true}
    // becomes LevelValue(60 + kLevelToggle).
    if (!(level >= 0 && level <= max_) || !IsWhole(level)) return std::nullopt;
    return LevelValue(level + (toggle.get<bool>() ? kLevelToggle : 0));
}

std::string LevelScale::Expected() const {
    return "{\"pct\": a whole number from 0 to " + std::to_string(max_) +
           ", \"toggle\": true or false}";
}

std::string LevelScale::UnitText(const SceneJson& unit) const {
    // Indexes pct and toggle without checks, so it relies on receiving the object ToUnit builds,
    // which is all that Text passes it.
    return unit["pct"].dump() + " %, toggle " + (unit["toggle"].get<bool>() ? "on" : "off");
}

}  // namespace velto
