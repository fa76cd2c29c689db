// Reading the two formats.  Both write one filter per line: "Filter", an optional number and a
// colon, ON or OFF, the type, then keys with their values and optional units (Fc 27 Hz, Gain
// 6.4 dB, Q 0.82, BW/60 12, BW Oct 0.5).  REW starts with "Filter Settings file" and a free
// header up to the first filter; EqualizerAPO has comments (#) and "Preamp:" lines.  A decimal
// comma ("Gain -1,90 dB", as some locales write it) is read as a point: neither format writes
// thousands separators.

#include <cmath>
#include <map>

#include "pages/eq_import/core/eq_file.h"
#include "pages/eq_import/core/eq_file_text.h"
#include "platform/whole_file.h"

namespace velto {
namespace {

// Fc must lie strictly between 0 and this, so exactly 24000 Hz is refused as out of range.
constexpr double kMaxFreqHz = 24000;  // half the 48 kHz the filters run at
// Bounds both a filter's Gain and a Preamp value in either direction: 60 dB passes, anything with
// a larger magnitude is refused.
constexpr double kMaxGainDb = 60;
// Q must lie in [kMinQ, kMaxQ], inclusive at both ends.
constexpr double kMinQ = 0.01;
constexpr double kMaxQ = 200;
// Applies after BW and BW/60 are both turned into octaves, so BW/60 700 (about 11.7 octaves) is
// refused.
constexpr double kMaxBandwidthOctaves = 10;
// A shelf slope must be above 0 and at most 12 dB; the same 12 is the divisor that turns a slope
// into the cookbook S.
constexpr double kMaxShelfSlopeDb = 12;
// 1/sqrt(2), given to any filter that needs no Q and whose line sets neither Q, bandwidth nor
// slope (LP, HP, LP1, HP1, and shelves without a slope).
constexpr double kButterworthQ = 0.70710678118654752;

// Only ASCII letters are raised, so bytes of other scripts compare as they are.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Case-insensitive over ASCII only: SameWord("fc", "FC") holds.
bool SameWord(std::string_view a, std::string_view b) {
    return Upper(a) == Upper(b);
}

// Strips spaces and tabs only, from both ends; text of nothing but blanks gives an empty view.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Splits on runs of spaces and tabs; the views point into `text`, which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t", i);
        if (start == std::string_view::npos) break;
        const std::size_t end = text.find_first_of(" \t", start);
        words.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        i = end == std::string_view::npos ? text.size() : end;
    }
    return words;
}

// A number at the start of a word: sign, digits with one decimal point or comma, an exponent.
// `rest` is what follows it (a unit written without a space: "27Hz").
struct NumberPrefix {
    double value = 0;
    std::string_view rest;
};

// Copies the number into `text` with a comma turned into a point, so strtod sees "-1.90" for
// "-1,90dB"; a second separator ends the number, so "1.2.3" reads 1.2 with rest ".3".
std::optional<NumberPrefix> ParseNumberPrefix(std::string_view word) {
    std::string text;
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) text += word[i++];
    bool digits = false, separator = false;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        if (c >= '0' && c <= '9') {
            text += c;
            digits = true;
        } else if ((c == '.' || c == ',') && !separator) {
            text += '.';
            separator = true;
        } else {
            break;
        }
    }
    // A bare sign or separator, as in "-" or ".", is no number; ".5" is one.
    if (!digits) return std::nullopt;
    // An exponent only when digits follow it: "5e" is a 5 followed by a unit "e".
    if (i + 1 < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (word[j] == '+' || word[j] == '-') exponent += word[j++];
        const std::size_t digitsStart = j;
        while (j < word.size() && word[j] >= '0' && word[j] <= '9')
            exponent += word[j++];
        // With no exponent digits ("5e+") the exponent is dropped and `i` stays on the "e", so
        // "e+" becomes the rest.
        if (j > digitsStart) {
            text += exponent;
            i = j;
        }
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Values strtod cannot hold, such as 1e999, come back infinite and are refused here.
    if (!std::isfinite(value)) return std::nullopt;
    return NumberPrefix{value, word.substr(i)};
}

enum class Key { Fc, Gain, Q, BandwidthOctaves, BandwidthSixtieths };

struct ParsedValue {
    double value;
    std::string written;  // key, value and unit as in the file, for messages
};

// State builds up across Read (file_, line_, the header flags), so each file needs a fresh reader,
// as ReadEqFile makes; line_ counts blank lines too, so errors carry the file's own 1-based line
// numbers.
class FileReader {
  public:
    EqFileRead Read(const std::vector<std::string>& lines);

  private:
    using Fault = std::optional<EqFileError>;
    Fault ReadLine(std::string_view line);
    Fault ReadFilter(std::string_view afterWord, std::string_view whole);
    Fault ReadPreamp(std::string_view value, std::string_view whole);
    // Every refusal carries the current line_ and a detail cut down to quotable size.
    Fault Refuse(EqFileFault fault, std::string_view detail = {}) const {
        return EqFileError{fault, line_, QuotableText(detail)};
    }

    EqFile file_;
    int line_ = 0;
    // False until the first non-blank line, the only line that may be the REW title.
    bool seenText_ = false;
    // True from the REW title until the first Filter line; header lines in between are read only
    // for the equaliser's name.
    bool rewHeader_ = false;
};

bool StartsWithWord(std::string_view line, std::string_view word) {
    return line.size() >= word.size() && SameWord(line.substr(0, word.size()), word);
}

// "Filter", optional blanks and digits, a colon: the part after the colon and the number.
std::optional<std::pair<std::string_view, int>> FilterPrefix(std::string_view line) {
    // For "Filter 12: ON PK ..." this gives (" ON PK ...", 12); with no digits the number is 0,
    // and digits beyond six places stop adding, so the int cannot overflow.
    if (!StartsWithWord(line, "Filter")) return std::nullopt;
    std::string_view rest = Trim(line.substr(6));
    int number = 0;
    std::size_t i = 0;
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') {
        if (number < 100000) number = number * 10 + (rest[i] - '0');
        ++i;
    }
    rest = Trim(rest.substr(i));
    if (rest.empty() || rest.front() != ':') return std::nullopt;
    return std::pair{rest.substr(1), number};
}

EqFileRead FileReader::Read(const std::vector<std::string>& lines) {
    for (const std::string& text : lines) {
        ++line_;
        const std::string_view line = Trim(text);
        if (line.empty()) continue;
        const bool first = !seenText_;
        seenText_ = true;
        // Only the first non-blank line can be the REW title; the same words on a later line get
        // no special treatment here.
        if (first && SameWord(line, "Filter Settings file")) {
            file_.format = EqFileFormat::Rew;
            rewHeader_ = true;
            continue;
        }
        // The first refused line ends the read; nothing read so far is returned with it.
        if (Fault fault = ReadLine(line)) return {std::nullopt, std::move(fault)};
        // Checked after each line, so the refusal comes as soon as one filter beyond
        // kEqFileMaxFilters is kept; it names no line (0).
        if (static_cast<int>(file_.filters.size()) > kEqFileMaxFilters)
            return {std::nullopt, EqFileError{EqFileFault::TooManyFilters, 0, {}}};
    }
    // A file of only comments, header lines, None or OFF filters ends here, since none of those
    // adds a filter.
    if (file_.filters.empty()) return {std::nullopt, EqFileError{EqFileFault::NoFilter, 0, {}}};
    return {std::move(file_), std::nullopt};
}

FileReader::Fault FileReader::ReadLine(std::string_view line) {
    // The line is never empty here: Read skips blank lines before calling.
    if (line.front() == '#') return std::nullopt;  // a comment
    if (const auto filter = FilterPrefix(line)) {
        rewHeader_ = false;
        const Fault fault = ReadFilter(filter->first, line);
        // The number is attached only when this line added a filter; OFF and None lines add none,
        // and the last filter then belongs to an earlier line.
        if (!fault && !file_.filters.empty() && file_.filters.back().line == line_)
            file_.filters.back().number = filter->second;
        return fault;
    }
    if (rewHeader_) {
        // REW's header is free text; only the equaliser it was made for is kept.
        for (std::string_view name : {"Equaliser:", "Equalizer:"})
            if (StartsWithWord(line, name))
                file_.equaliser = QuotableText(Trim(line.substr(name.size())));
        return std::nullopt;
    }
    // A line with a colon that is neither a filter nor Preamp: if the part before the colon is
    // only letters, digits and spaces it reads as a command and is refused by that name; anything
    // else is just unreadable.
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        const std::string_view directive = Trim(line.substr(0, colon));
        if (SameWord(directive, "Preamp")) return ReadPreamp(line.substr(colon + 1), line);
        // EqualizerAPO's other commands (Device:, Channel:, GraphicEQ:, Include: ...) change what
        // the filters mean or add others; they are refused rather than silently left out.
        const bool name = !directive.empty() &&
                          directive.find_first_not_of(
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                              "abcdefghijklmnopqrstuvwxyz0123456789 ") == std::string_view::npos;
        if (name) return Refuse(EqFileFault::NotReadLine, directive);
    }
    return Refuse(EqFileFault::Unreadable, line);
}

FileReader::Fault FileReader::ReadPreamp(std::string_view value, std::string_view whole) {
    const std::vector<std::string_view> words = Words(value);
    // Accepts "-6 dB", "-6dB" or "-6"; a unit written both glued and apart ("-6dB dB") or a third
    // word is refused.
    if (words.empty() || words.size() > 2) return Refuse(EqFileFault::Unreadable, whole);
    const auto number = ParseNumberPrefix(words[0]);
    if (!number) return Refuse(EqFileFault::BadNumber, words[0]);
    std::string_view unit = number->rest;
    if (words.size() == 2) {
        if (!unit.empty()) return Refuse(EqFileFault::Unreadable, whole);
        unit = words[1];
    }
    // A missing unit is taken as dB; the unit is compared case-insensitively.
    if (!unit.empty() && !SameWord(unit, "dB")) return Refuse(EqFileFault::WrongUnit, Trim(value));
    if (std::fabs(number->value) > kMaxGainDb) return Refuse(EqFileFault::OutOfRange, Trim(value));
    // Several Preamp lines add up: "Preamp: -3 dB" twice gives -6.
    file_.preampDb = file_.preampDb.value_or(0) + number->value;
    return std::nullopt;
}

// The filter types, and what their Fc and Q mean.
struct TypeInfo {
    const char* name;
    EqFilterKind kind;
    bool cornerFreq;
    bool takesSlope;  // shelves: "LS 6dB", "LSC 9 dB"
    int order;        // passes
    bool needsQ;
};

constexpr TypeInfo kTypes[] = {
    {"PK", EqFilterKind::Peak, false, false, 2, true},
    {"LS", EqFilterKind::LowShelf, true, true, 2, false},
    {"HS", EqFilterKind::HighShelf, true, true, 2, false},
    {"LSC", EqFilterKind::LowShelf, false, true, 2, false},
    {"HSC", EqFilterKind::HighShelf, false, true, 2, false},
    {"LSQ", EqFilterKind::LowShelf, false, false, 2, true},
    {"HSQ", EqFilterKind::HighShelf, false, false, 2, true},
    {"LP", EqFilterKind::LowPass, false, false, 2, false},
    {"HP", EqFilterKind::HighPass, false, false, 2, false},
    {"LPQ", EqFilterKind::LowPass, false, false, 2, true},
    {"HPQ", EqFilterKind::HighPass, false, false, 2, true},
    {"LP1", EqFilterKind::LowPass, false, false, 1, false},
    {"HP1", EqFilterKind::HighPass, false, false, 1, false},
};

const TypeInfo* TypeNamed(std::string_view word) {
    for (const TypeInfo& type : kTypes)
        if (SameWord(word, type.name)) return &type;
    return nullptr;
}

std::optional<Key> KeyNamed(std::string_view word) {
    if (SameWord(word, "Fc")) return Key::Fc;
    if (SameWord(word, "Gain")) return Key::Gain;
    if (SameWord(word, "Q")) return Key::Q;
    if (SameWord(word, "BW")) return Key::BandwidthOctaves;
    if (SameWord(word, "BW/60")) return Key::BandwidthSixtieths;
    return std::nullopt;
}

// Units a value may carry, by key; `scale` turns the value into the key's own unit.
struct Unit {
    const char* name;
    Key key;
    double scale;
};
// No unit belongs to Q, so any unit written after a Q value is refused.
constexpr Unit kUnits[] = {
    {"Hz", Key::Fc, 1},
    {"kHz", Key::Fc, 1000},
    {"dB", Key::Gain, 1},
    {"oct", Key::BandwidthOctaves, 1},
    {"octave", Key::BandwidthOctaves, 1},
    {"octaves", Key::BandwidthOctaves, 1},
};

bool IsUnitWord(std::string_view word) {
    for (const Unit& unit : kUnits)
        if (SameWord(word, unit.name)) return true;
    return false;
}

FileReader::Fault FileReader::ReadFilter(std::string_view afterColon, std::string_view whole) {
    std::vector<std::string_view> words = Words(afterColon);
    std::size_t i = 0;
    bool on = true;
    // ON or OFF may be left out, in which case the filter is on.
    if (i < words.size() && (SameWord(words[i], "ON") || SameWord(words[i], "OFF")))
        on = SameWord(words[i++], "ON");
    if (i >= words.size()) return Refuse(EqFileFault::Unreadable, whole);
    // REW lists the filters it did not use as "None".
    if (SameWord(words[i], "None")) return std::nullopt;
    const TypeInfo* type = TypeNamed(words[i]);
    if (!type) {
        // A key where the type belongs, as in "Filter 1: ON Fc 100 Hz", means the type is missing,
        // so the whole line is quoted rather than a type name.
        if (KeyNamed(words[i])) return Refuse(EqFileFault::Unreadable, whole);
        return Refuse(EqFileFault::UnknownType, words[i]);
    }
    std::string typeText(words[i++]);

    std::optional<double> slope;
    // A slope is looked for only after a shelf name and only when the next word is not a key: "LS
    // 6dB Fc ..." gives 6 and "LSC 9 dB Fc ..." gives 9, and the slope text joins typeText.
    if (type->takesSlope && i < words.size() && !KeyNamed(words[i])) {
        const auto number = ParseNumberPrefix(words[i]);
        // A word after a shelf name that is neither a key nor a number makes the line unreadable.
        if (!number) return Refuse(EqFileFault::Unreadable, whole);
        typeText += " " + std::string(words[i++]);
        std::string_view unit = number->rest;
        if (unit.empty() && i < words.size() && !KeyNamed(words[i])) {
            unit = words[i];
            typeText += " " + std::string(words[i++]);
        }
        if (!unit.empty() && !SameWord(unit, "dB")) return Refuse(EqFileFault::WrongUnit, typeText);
        if (!(number->value > 0 && number->value <= kMaxShelfSlopeDb))
            return Refuse(EqFileFault::OutOfRange, typeText);
        slope = number->value;
    }

    std::map<Key, ParsedValue> values;
    while (i < words.size()) {
        const std::optional<Key> key = KeyNamed(words[i]);
        // Keys may come in any order but each only once; a word that is not a key where a key
        // belongs refuses the whole line.
        if (!key || values.contains(*key)) return Refuse(EqFileFault::Unreadable, whole);
        std::string written(words[i++]);
        // "BW Oct 0.5": the bandwidth in octaves.
        if (*key == Key::BandwidthOctaves && i < words.size() && SameWord(words[i], "Oct"))
            written += " " + std::string(words[i++]);
        if (i >= words.size()) return Refuse(EqFileFault::MissingValue, written);
        const auto number = ParseNumberPrefix(words[i]);
        if (!number) return Refuse(EqFileFault::BadNumber, words[i]);
        written += " " + std::string(words[i++]);
        std::string_view unit = number->rest;
        // A following word is taken as the unit only if it is a known unit or no number, so in
        // "Gain 6 7" the "7" is left to be refused as a non-key, while "Fc 27 Hz" and "Fc 27
        // cycles" both take the word as the unit.
        if (unit.empty() && i < words.size() && !KeyNamed(words[i]) &&
            (IsUnitWord(words[i]) || ParseNumberPrefix(words[i]) == std::nullopt)) {
            unit = words[i++];
            written += " " + std::string(unit);
        }
        double value = number->value;
        if (!unit.empty()) {
            const Unit* fits = nullptr;
            // A unit counts only on its own key: "Gain 3 Hz" is a known unit on another key and
            // gives WrongUnit quoting "Gain 3 Hz", an unknown word gives Unreadable for the line,
            // and "Fc 1.2 kHz" becomes 1200.
            for (const Unit& u : kUnits)
                if (SameWord(unit, u.name) && u.key == *key) fits = &u;
            if (!fits) {
                const bool knownUnit = IsUnitWord(unit);
                return Refuse(knownUnit ? EqFileFault::WrongUnit : EqFileFault::Unreadable,
                              knownUnit ? std::string_view(written) : whole);
            }
            value *= fits->scale;
        }
        values[*key] = {value, written};
    }
    // A switched-off filter has passed the word checks above but is only counted: its missing or
    // out-of-range values are never checked and it adds no filter.
    if (!on) {
        ++file_.switchedOff;
        return std::nullopt;
    }

    EqFileFilter filter;
    filter.line = line_;
    filter.type = typeText;
    filter.kind = type->kind;
    filter.cornerFreq = type->cornerFreq;
    filter.order = type->order;
    const auto fc = values.find(Key::Fc);
    if (fc == values.end()) return Refuse(EqFileFault::MissingValue, "Fc");
    if (!(fc->second.value > 0 && fc->second.value < kMaxFreqHz))
        return Refuse(EqFileFault::OutOfRange, fc->second.written);
    filter.freq = fc->second.value;

    const auto gain = values.find(Key::Gain);
    // Filters that count as crossovers take no Gain at all; every other kind must have one.
    if (filter.IsCrossover()) {
        if (gain != values.end()) return Refuse(EqFileFault::Unreadable, whole);
    } else {
        if (gain == values.end()) return Refuse(EqFileFault::MissingValue, "Gain");
        if (std::fabs(gain->second.value) > kMaxGainDb)
            return Refuse(EqFileFault::OutOfRange, gain->second.written);
        filter.gainDb = gain->second.value;
    }

    const auto q = values.find(Key::Q);
    auto bandwidth = values.find(Key::BandwidthOctaves);
    double octaves = 0;
    if (bandwidth != values.end()) {
        octaves = bandwidth->second.value;
    } else if ((bandwidth = values.find(Key::BandwidthSixtieths)) != values.end()) {
        octaves = bandwidth->second.value / 60;
    }
    const bool hasBandwidth = bandwidth != values.end();
    // Q, bandwidth and slope each set the width, so a line giving Q with either of the others is
    // refused, and a bandwidth is taken only on a peak.
    if (q != values.end() && (hasBandwidth || slope)) return Refuse(EqFileFault::Unreadable, whole);
    if (hasBandwidth && filter.kind != EqFilterKind::Peak)
        return Refuse(EqFileFault::Unreadable, whole);
    if (q != values.end()) {
        if (!(q->second.value >= kMinQ && q->second.value <= kMaxQ))
            return Refuse(EqFileFault::OutOfRange, q->second.written);
        filter.q = q->second.value;
    } else if (hasBandwidth) {
        if (!(octaves > 0 && octaves <= kMaxBandwidthOctaves))
            return Refuse(EqFileFault::OutOfRange, bandwidth->second.written);
        // Q from a bandwidth of N octaves is sqrt(2^N)/(2^N - 1): one octave gives sqrt(2)/1,
        // about 1.414, and half an octave about 2.87.
        const double ratio = std::pow(2.0, octaves);
        filter.q = std::sqrt(ratio) / (ratio - 1);
    } else if (type->needsQ) {
        return Refuse(EqFileFault::MissingValue, "Q");
    } else if (slope) {
        // The cookbook's shelf slope S: 1 is as steep as a shelf gets without a bump (12 dB
        // per octave); the Q follows from S and the gain.
        const double s = *slope / kMaxShelfSlopeDb;
        const double a = std::pow(10.0, filter.gainDb / 40);
        // With a slope of 6 dB (S = 0.5) and Gain 0 (a = 1), (1 + 1)(2 - 1) + 2 = 4 and Q = 0.5; a
        // 12 dB slope gives S = 1 and Q = 1/sqrt(2) whatever the gain.
        filter.q = 1 / std::sqrt((a + 1 / a) * (1 / s - 1) + 2);
    } else {
        filter.q = kButterworthQ;
    }
    file_.filters.push_back(std::move(filter));
    return std::nullopt;
}

}  // namespace

// Errors from splitting the bytes into lines are returned before any line is read.
EqFileRead ReadEqFile(std::string_view bytes) {
    EqFileLines text = SplitEqFileText(bytes);
    if (text.error) return {std::nullopt, std::move(text.error)};
    return FileReader().Read(text.lines);
}

EqFileRead ReadEqFileAt(const std::string& path) {
    std::vector<uint8_t> bytes;
    switch (ReadWholeFile(path, bytes, kEqFileMaxBytes)) {
        case WholeFileRead::Missing:
            return {std::nullopt, EqFileError{EqFileFault::CannotOpen, 0, "no such file"}};
        case WholeFileRead::Unreadable:
            return {std::nullopt, EqFileError{EqFileFault::CannotOpen, 0, "it cannot be read"}};
        case WholeFileRead::TooLarge:
            return {std::nullopt, EqFileError{EqFileFault::TooLarge, 0, {}}};
        case WholeFileRead::Read:
            break;
    }
    return ReadEqFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace velto
