// The sentences with which a file is refused.

#include "pages/eq_import/core/eq_file.h"
#include "pages/eq_import/core/eq_import_texts.h"

namespace velto {
namespace {

namespace t = texts::eq_import;

// Maps each fault to its sentences in the text table; Unreadable, and any value the switch does
// not list, falls through to kUnreadable.
const TextTriple& TextOf(EqFileFault fault) {
    switch (fault) {
        case EqFileFault::CannotOpen:
            return t::kCannotOpen;
        case EqFileFault::TooLarge:
            return t::kTooLarge;
        case EqFileFault::NotText:
            return t::kNotText;
        case EqFileFault::NoFilter:
            return t::kNoFilter;
        case EqFileFault::TooManyFilters:
            return t::kTooManyFilters;
        case EqFileFault::NotReadLine:
            return t::kNotReadLine;
        case EqFileFault::UnknownType:
            return t::kUnknownType;
        case EqFileFault::MissingValue:
            return t::kMissingValue;
        case EqFileFault::BadNumber:
            return t::kBadNumber;
        case EqFileFault::WrongUnit:
            return t::kWrongUnit;
        case EqFileFault::OutOfRange:
            return t::kOutOfRange;
        case EqFileFault::Unreadable:
            break;
    }
    return t::kUnreadable;
}

}  // namespace

std::string EqFileErrorText(const EqFileError& error, int language) {
    return FillText(TextOf(error.fault).In(language),
                    {{"{line}", std::to_string(error.line)}, {"{detail}", error.detail}});
}

}  // namespace velto
