#pragma once
// Room EQ files as measurement programs write them: REW's "Filter Settings file" and the
// EqualizerAPO / AutoEq ParametricEQ.txt, which share the filter lines
//     Filter  1: ON  PK       Fc   321.0 Hz  Gain  -1.90 dB  Q  1.554
// A file is read whole or refused whole: a refusal names the line and what is wrong with it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto {

inline constexpr std::size_t kEqFileMaxBytes = 1 << 20;
inline constexpr int kEqFileMaxFilters = 200;

enum class EqFileFormat { Rew, EqualizerApo };

enum class EqFilterKind { Peak, LowShelf, HighShelf, LowPass, HighPass };

struct EqFileFilter {
    int line = 0;      // 1-based line of the file
    int number = 0;    // the number after "Filter"; 0 when the line has none
    std::string type;  // as the file names it: "PK", "LSC 6dB", "HPQ"
    EqFilterKind kind = EqFilterKind::Peak;
    double freq = 0;    // Fc in Hz as written
    double gainDb = 0;  // peaks and shelves
    // The section's Q: as written, from a bandwidth or a slope, or the type's own.
    double q = 0;
    int order = 2;            // low-pass and high-pass: 1 (6 dB per octave) or 2
    bool cornerFreq = false;  // shelves: Fc is where the shelf begins (LS, HS), not its midpoint

    bool IsCrossover() const {
        return kind == EqFilterKind::LowPass || kind == EqFilterKind::HighPass;
    }
};

struct EqFile {
    EqFileFormat format = EqFileFormat::EqualizerApo;
    std::vector<EqFileFilter> filters;  // the filters switched on, in file order
    int switchedOff = 0;                // OFF filters, left out
    std::optional<double> preampDb;     // the sum of the Preamp lines
    std::string equaliser;              // REW's "Equaliser:" line
};

enum class EqFileFault {
    CannotOpen,  // detail: why
    TooLarge,
    NotText,  // line
    NoFilter,
    TooManyFilters,
    Unreadable,    // line, detail: the line
    NotReadLine,   // line, detail: the directive ("GraphicEQ")
    UnknownType,   // line, detail: the type
    MissingValue,  // line, detail: "Fc", "Gain" or "Q"
    BadNumber,     // line, detail: the text
    WrongUnit,     // line, detail: the value with its unit
    OutOfRange,    // line, detail: the value
};

struct EqFileError {
    EqFileFault fault = EqFileFault::Unreadable;
    int line = 0;        // 0 when the fault is the whole file's
    std::string detail;  // UTF-8, shortened to a readable length
};

struct EqFileRead {
    std::optional<EqFile> file;
    std::optional<EqFileError> error;  // set exactly when file is not
};

// Reads the bytes of a file: UTF-8 (with or without a byte-order mark) or UTF-16 with a
// byte-order mark, any line ends.
EqFileRead ReadEqFile(std::string_view bytes);
// Reads the file at path; a file that cannot be opened, or is larger than 1 MiB, is refused.
EqFileRead ReadEqFileAt(const std::string& path);

// The refusal as one sentence in a language (0 Simplified Chinese, 1 Traditional, 2 English).
std::string EqFileErrorText(const EqFileError& error, int language);

}  // namespace velto
