#pragma once
// How a scene file writes one parameter slot in its unit: a gain in dB, a frequency in Hz, a
// type by its name, a level with its toggle box.  Every conversion is the pages' own (value
// scales, knob and slider scales, item lists); a scale also knows which values its control can
// take, so that a scene asking for anything else is refused.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace velto {

// Objects keep their keys sorted: a scene of many keys parses in n log n.
using SceneJson = nlohmann::json;

class SceneScale {
  public:
    virtual ~SceneScale() = default;

    // The slot value in the scale's unit; nothing when the value has no such form (a frequency
    // code no frequency has, an on/off slot holding 7).  Values outside the control's range
    // keep their form, so that a scene carries whatever the processor holds.
    virtual std::optional<SceneJson> ToUnit(int32_t value) const = 0;
    // The slot value for a unit value within the control's range and steps; nothing otherwise.
    virtual std::optional<int32_t> FromUnit(const SceneJson& unit) const = 0;
    // What FromUnit takes, for messages: "a number from -24 to 12 (dB) in steps of 0.1".
    virtual std::string Expected() const = 0;

    // The value as a list of changes shows it: "-3.0 dB", "peaking", "60 %, toggle on";
    // "raw 50000" when it has no unit form.
    std::string Text(int32_t value) const;
    // What the slot's name is followed by in a scene: "_db", "_hz", "_ms", ... or nothing.
    const char* Suffix() const { return suffix_; }

  protected:
    SceneScale(const char* suffix, const char* unit) : suffix_(suffix), unit_(unit) {}
    // A unit value as text; numbers are followed by the unit.
    virtual std::string UnitText(const SceneJson& unit) const;
    const char* Unit() const { return unit_; }

  private:
    const char* suffix_;
    const char* unit_;
};

// A number the shortest way that reads back as the same double ("19.7", "-3.0"); whole
// numbers without a point when asked ("20600").
std::string SceneNumberText(double number, bool whole = false);

// A value carried on a slot's own resolution: the page's conversion of a parameter value and
// its truncating inverse.  Any value of the resolution within [min, max] is taken.
struct LinearSpec {
    const char* suffix;
    const char* unit;
    double (*fromCode)(int);
    int (*toCode)(double);
    double min;
    double max;
    const char* steps;      // "0.1", "0.1 below 100 Hz, 1 from 100 Hz"
    bool wholeAsInteger;    // whole values written without a point (frequencies)
    bool offCode = false;   // the frequency code 32768 reads "off" (the crossover knobs)
    bool offTaken = false;  // and a scene may ask for it (high-pass knobs)
};

class LinearScale final : public SceneScale {
  public:
    explicit LinearScale(const LinearSpec& spec)
        : SceneScale(spec.suffix, spec.unit), spec_(spec) {}
    std::optional<SceneJson> ToUnit(int32_t value) const override;
    std::optional<int32_t> FromUnit(const SceneJson& unit) const override;
    std::string Expected() const override;

  private:
    // The code whose value is exactly x: the page's truncating conversion can land one below.
    std::optional<int32_t> CodeOf(double x) const;
    LinearSpec spec_;
};

// A knob or slider with whole positions first … last: each position has its parameter value
// and the number its text shows.  A scene may name the number of any position.
struct PositionSpec {
    const char* suffix;
    const char* unit;
    int first;
    int last;
    std::function<int32_t(int)> codeAt;
    std::function<double(int)> unitAt;
    std::function<std::optional<int>(int32_t)> positionOf;
    bool listed;  // tables: the messages list every value
};

class PositionScale final : public SceneScale {
  public:
    explicit PositionScale(PositionSpec spec)
        : SceneScale(spec.suffix, spec.unit), spec_(std::move(spec)) {}
    std::optional<SceneJson> ToUnit(int32_t value) const override;
    std::optional<int32_t> FromUnit(const SceneJson& unit) const override;
    std::string Expected() const override;

  private:
    SceneJson UnitAt(int position) const;
    PositionSpec spec_;
};

// A list of named choices (types, the music input, the mode).  With numbersForOthers a value
// no item has is written as its number, and only a scene that gives the same number for the
// slot as the processor holds keeps it.
struct SceneItem {
    const char* name;
    int32_t code;
};

class ItemScale final : public SceneScale {
  public:
    ItemScale(std::span<const SceneItem> items, bool numbersForOthers)
        : SceneScale("", ""), items_(items), numbersForOthers_(numbersForOthers) {}
    std::optional<SceneJson> ToUnit(int32_t value) const override;
    std::optional<int32_t> FromUnit(const SceneJson& unit) const override;
    std::string Expected() const override;

  protected:
    std::string UnitText(const SceneJson& unit) const override;

  private:
    std::span<const SceneItem> items_;
    bool numbersForOthers_;
};

// 1 on, 0 off, as true and false.
class OnOffScale final : public SceneScale {
  public:
    OnOffScale() : SceneScale("", "") {}
    std::optional<SceneJson> ToUnit(int32_t value) const override;
    std::optional<int32_t> FromUnit(const SceneJson& unit) const override;
    std::string Expected() const override;
};

// A dual-mode level knob: {"pct": level, "toggle": whether the toggle box is on}.
class LevelScale final : public SceneScale {
  public:
    explicit LevelScale(int maxPercent) : SceneScale("", "%"), max_(maxPercent) {}
    std::optional<SceneJson> ToUnit(int32_t value) const override;
    std::optional<int32_t> FromUnit(const SceneJson& unit) const override;
    std::string Expected() const override;

  protected:
    std::string UnitText(const SceneJson& unit) const override;

  private:
    int max_;
};

}  // namespace velto
